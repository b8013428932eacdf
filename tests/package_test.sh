#!/bin/sh
# Installs the built programs into a scratch root, builds the Debian package and unpacks it into
# another, and runs each installed program's --version. Usage: package_test.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tools="arrayplan gausspick lambdalim runmean mseed2rec mseedpack hvratio"

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
for t in $tools; do
  "$scratch/root/usr/bin/$t" --version | grep -q "^$t " || { echo "installed $t does not run"; exit 1; }
done

(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/pkg" >/dev/null)
deb=$(ls "$scratch"/pkg/*.deb)
dpkg-deb -f "$deb" Depends | grep -q octave || { echo "package does not depend on the AMOS library"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libmseed || { echo "package does not depend on the miniSEED library"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libfftw3-double3 || { echo "package does not depend on FFTW"; exit 1; }
dpkg-deb -x "$deb" "$scratch/unpacked"
for t in $tools; do
  "$scratch/unpacked/usr/bin/$t" --version | grep -q "^$t " || { echo "packaged $t does not run"; exit 1; }
done
echo "installed and packaged: $tools"
