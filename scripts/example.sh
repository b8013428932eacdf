#!/usr/bin/env bash
# Builds the tools and runs the whole chain on the bundled example survey; results go to out/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
sh examples/run.sh build/release out
