#!/usr/bin/env bash
# Builds every target and passes every test, in this order:
#   0. the layout of every C++ file, checked against .clang-format;
#   1. the ci preset: a warnings-as-errors build and the whole suite;
#   2. the asan preset: a Debug build with AddressSanitizer and UndefinedBehaviorSanitizer, the
#      whole suite again;
#   3. the libcxx preset: clang with libc++ (the C++ library of macOS), the whole suite again,
#      GoogleTest built from its sources for that library;
#   4. a fuzzing build with clang (FUZZ=ON): each target over its seed corpus, then each one
#      fuzzing for 60 s (scripts/fuzz.sh; FUZZ_SECONDS sets another time);
#   5. the Windows cross build with mingw-w64 (cmake/mingw-w64.cmake) and its program cases
#      under wine.
# Any failure ends the script with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs=$(nproc)

echo "== format (at ${SECONDS} s)"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror --style=file

for preset in ci asan libcxx; do
  echo "== $preset (at ${SECONDS} s)"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

echo "== fuzz (at ${SECONDS} s)"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DFUZZ=ON >/dev/null
cmake --build build/fuzz --target fuzzers -j "$jobs"
ctest --test-dir build/fuzz --output-on-failure --no-tests=error
bash scripts/fuzz.sh build/fuzz "${FUZZ_SECONDS:-60}"

echo "== mingw-w64 cross build, cases under wine (at ${SECONDS} s)"
cmake -S . -B build/mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DWERROR=ON >/dev/null
cmake --build build/mingw -j "$jobs"
# A wine prefix of this run only, with one wine server kept running over the whole run (each
# program started under wine would otherwise start a server of its own). The first start of wine
# sets the prefix up, which is slow: it is done once, before the cases.
wine=$(sed -n 's/^WINE_PROGRAM:[A-Z]*=//p' build/mingw/CMakeCache.txt)
[ -x "$wine" ] || { echo "no wine found for the cross-built programs"; exit 1; }
wineserver=$(dirname "$wine")/wineserver64
[ -x "$wineserver" ] || wineserver=$(dirname "$wine")/wineserver
WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all
trap '"$wineserver" -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
"$wineserver" -p600
"$wine" wineboot -i >/dev/null 2>&1
ctest --test-dir build/mingw --output-on-failure --no-tests=error -j "$jobs"
echo "== all passed in ${SECONDS} s"
