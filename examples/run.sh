#!/bin/sh
# The example survey with mtsurvey: a thin wrapper of its two commands.
#   mtsurvey example OUT_DIR/example   the miniSEED files and survey.conf
#   mtsurvey run OUT_DIR/example       everything in OUT_DIR/example/results/
# Usage: examples/run.sh [BIN_DIR [OUT_DIR]]
#   BIN_DIR  a build tree (BIN_DIR/mtsurvey/mtsurvey) or an installed bin directory
#            (BIN_DIR/mtsurvey); default build/release of this repository
#   OUT_DIR  default out/ of this repository; OUT_DIR/example is made afresh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/release}
out=${2:-$root/out}
if [ -x "$bin/mtsurvey/mtsurvey" ]; then
    mtsurvey=$bin/mtsurvey/mtsurvey
elif [ -x "$bin/mtsurvey" ]; then
    mtsurvey=$bin/mtsurvey
else
    echo "run.sh: no mtsurvey under $bin (build it first, or give the bin directory)" >&2
    exit 2
fi
mkdir -p "$out"
rm -rf "$out/example"
"$mtsurvey" example "$out/example"
"$mtsurvey" run "$out/example"
