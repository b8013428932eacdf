#!/bin/sh
# Installs the built programs into a scratch root, builds the Debian package and unpacks it into
# another, and runs each installed program's --version. Usage: package_test.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tools="arrayplan gausspick lambdalim runmean meancurve mseed2rec mseedpack hvratio hvpeak phasevel"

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

# mtsurvey: installed and packaged with the tools, its parts where it looks for them (relative to
# bin/), and the installed copy runs the example survey end to end; the package's relations.
for root in "$scratch/root" "$scratch/unpacked"; do
  "$root/usr/bin/mtsurvey" --version | grep -q "^mtsurvey " || { echo "mtsurvey in $root does not run"; exit 1; }
  for part in libexec/microtremor-tools/run.sh libexec/microtremor-tools/campaign.sh \
              libexec/microtremor-tools/example.sh libexec/microtremor-tools/mtsurvey-exchange \
              libexec/microtremor-tools/mtsurvey-conf libexec/microtremor-tools/mtsurvey-windows \
              libexec/microtremor-tools/mtsurvey-envelope libexec/microtremor-tools/mtsurvey-dispersion \
              libexec/microtremor-tools/mtsurvey-plan libexec/microtremor-tools/steps/common.sh \
              libexec/microtremor-tools/steps/place.sh \
              share/microtremor-tools/summary.awk share/microtremor-tools/plot_dispersion.gp \
              share/microtremor-tools/make_survey.py; do
    [ -f "$root/usr/$part" ] || { echo "no $part in $root/usr"; exit 1; }
  done
done
"$scratch/root/usr/bin/mtsurvey" example "$scratch/example" >/dev/null &&
  "$scratch/root/usr/bin/mtsurvey" run "$scratch/example" >/dev/null ||
  { echo "the installed mtsurvey does not run the example"; cat "$scratch/example/mtsurvey.log"; exit 1; }
grep -q "^windows accepted: 11 of 14" "$scratch/example/results/summary.txt" ||
  { echo "the installed mtsurvey's example summary is wrong"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q gnuplot || { echo "package does not depend on gnuplot"; exit 1; }
dpkg-deb -f "$deb" Recommends | grep -q parallel || { echo "package does not recommend parallel"; exit 1; }
dpkg-deb -f "$deb" Suggests | grep -q slurm-client || { echo "package does not suggest slurm-client"; exit 1; }
echo "installed and packaged: $tools mtsurvey"
