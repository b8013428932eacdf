#!/usr/bin/env bash
# Builds the tools and runs mtsurvey on the bundled example survey: the survey's miniSEED files
# and survey.conf in out/example/, its results in out/example/results/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
rm -rf out/example
build/release/mtsurvey/mtsurvey example out/example
build/release/mtsurvey/mtsurvey run out/example
