#!/usr/bin/env bash
# Builds the tools and runs them on the bundled example; the results go to out/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
bin=build/release
mkdir -p out

echo "== arrayplan: the setup of examples/setup.txt"
"$bin/arrayplan/arrayplan" < examples/setup.txt > out/fragment.sh
cat out/fragment.sh
echo "== the fragment, run by sh"
sh out/fragment.sh
