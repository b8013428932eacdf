#!/usr/bin/env bash
# Builds every target and passes every test: a warnings-as-errors build, then a Debug build
# with AddressSanitizer and UndefinedBehaviorSanitizer running the whole suite again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

for preset in ci asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
  ctest --preset "$preset" -j "$(nproc)"
done
