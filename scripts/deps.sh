#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# Usage: deps.sh          what the build and the example need
#        deps.sh test     also what the whole test run needs (scripts/test.sh)
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libgtest-dev libfast-float-dev python3 octave gnuplot-nox
          libmseed-dev libfftw3-dev libboost-math-dev)
if [ "${1:-}" = test ]; then
  packages+=(
    # the check of the code's layout against .clang-format
    clang-format git
    # the fuzzing build: clang, its run-time libraries (libFuzzer, the sanitizers) and the
    # symbolizer that puts file and line into the sanitizers' reports
    clang libclang-rt-14-dev llvm-14
    # the build with libc++, the C++ library of macOS (GoogleTest is built from its sources)
    libc++-14-dev libc++abi-14-dev googletest
    # the Windows cross build and its tests: mingw-w64 (posix thread model) and wine
    g++-mingw-w64-x86-64-posix wine64
    # mount(8), for the test of a full disk (a small tmpfs in a private mount namespace)
    mount
    # NumPy, for the independent computation that hvratio's curves are compared with
    python3-numpy
    # mtsurvey's campaigns: GNU parallel, and a one-node Slurm cluster (munge for its keys); its
    # sh files checked by shellcheck
    parallel slurm-wlm munge shellcheck)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
