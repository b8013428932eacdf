#!/bin/sh
# Processes the example survey with the tools, chained the way a survey is processed by hand:
#
#   1. make_survey.py writes the survey: ten minutes of three-component records of a seven-station
#      circular array (one sensor at the centre, six on a 30 m circle) on a site that resonates
#      at a planted frequency, as digitiser counts, the candidate windows and a noise-to-signal
#      ratio curve; mseedpack packs each station's counts into a miniSEED file (32-bit
#      integers), as a recorder delivers them, and mseed2rec turns each miniSEED file into the
#      station's record file;
#   2. arrayplan checks the array's control record (setup.txt); its driver fragment is run with
#      sh, which shows the array report and the analysis plan, or stops the run with its request;
#   3. gausspick screens the candidate windows of all stations for normality; the accepted ones
#      are listed;
#   4. lambdalim gives the longest usable wavelength per frequency from the noise-to-signal ratio;
#   5. hvratio computes the H/V spectral-ratio curve of the centre station st01 in each accepted
#      window, and runmean averages them, one pass per window, each pass reading the state that
#      the one before wrote;
#   6. gnuplot draws the records with their windows, the averaged curve with its confidence bands
#      and the wavelength limit (PNG files).
#
# Usage: examples/run.sh [BIN_DIR [OUT_DIR]]
#   BIN_DIR  where the programs are: a build tree (BIN_DIR/<tool>/<tool>) or an installed bin
#            directory (BIN_DIR/<tool>); default build/release of this repository
#   OUT_DIR  where everything is written; default out/ of this repository
# Environment: PYTHON (default python3), GNUPLOT (default gnuplot).
# Exit status: 0 when the chain ran to its end; 1 when arrayplan's fragment turned the array
# away; 2 when a program is missing or a step failed.
#
# The survey's settings and the fragment's flags come from sourced files; the lists of stations,
# windows and pictures are split into words on purpose.
# shellcheck disable=SC1091,SC2154,SC2086,SC2013
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
bin=${1:-$root/build/release}
out=${2:-$root/out}
python=${PYTHON:-python3}
gnuplot=${GNUPLOT:-gnuplot}

# Settings of the analysis (the survey's own settings come from survey/survey.sh).
alpha=0.05      # tolerated bias of the CCA wavenumber for lambdalim
log_flag=0      # runmean: 0 averages the ratios as they are (999 marks a missing value)
x_limit=20      # runmean: the averaged curve ends at 20 Hz
hv_station=st01 # hvratio: the centre station stands for the site (every station stands on the
                # same resonating layer; one curve per window keeps the picture readable)
hv_fmin=0.5     # hvratio: 100 frequencies from 0.5 to 20 Hz (the picture's range)
hv_fmax=20

fail() {
    echo "run.sh: $*" >&2
    exit 2
}

# The path of a program: BIN_DIR/<tool>/<tool> in a build tree (mseedpack beside mseed2rec),
# BIN_DIR/<tool> once installed.
tool() {
    if [ -f "$bin/$1/$1" ] && [ -x "$bin/$1/$1" ]; then
        echo "$bin/$1/$1"
    elif [ -f "$bin/mseed2rec/$1" ] && [ -x "$bin/mseed2rec/$1" ]; then
        echo "$bin/mseed2rec/$1"
    elif [ -f "$bin/$1" ] && [ -x "$bin/$1" ]; then
        echo "$bin/$1"
    else
        echo "run.sh: no program $1 under $bin (build it first, or give the bin directory)" >&2
        return 2
    fi
}

[ -d "$bin" ] || fail "no directory $bin (build with: cmake --preset release && cmake --build --preset release)"
bin=$(cd "$bin" && pwd)
arrayplan=$(tool arrayplan) || exit 2
gausspick=$(tool gausspick) || exit 2
lambdalim=$(tool lambdalim) || exit 2
runmean=$(tool runmean) || exit 2
mseedpack=$(tool mseedpack) || exit 2
mseed2rec=$(tool mseed2rec) || exit 2
hvratio=$(tool hvratio) || exit 2
mkdir -p "$out" || fail "cannot create $out"
out=$(cd "$out" && pwd)
cd "$out"

echo "== The example survey (make_survey.py), into $out/survey"
"$python" "$here/make_survey.py" survey || fail "make_survey.py failed"
# stations, ncomp, dt, rate, gain, twin, nwin, planted_accepted, radius_m, ncircle, resonance_hz
. ./survey/survey.sh
set -- $stations
nstation=$#
echo "stations: $stations; $nwin candidate windows of $twin s"

echo
echo "== mseedpack: each station's counts as a miniSEED file (32-bit integers, $gain counts per um/s)"
for s in $stations; do
    sta=$(echo "$s" | tr '[:lower:]' '[:upper:]')
    "$mseedpack" --net XX --sta "$sta" --loc 00 --channels HHZ,HHN,HHE --rate "$rate" \
        --encoding int32 --reclen 4096 "survey/$s.mseed" < "survey/$s.counts" \
        || fail "mseedpack failed for $s"
    rm -f "survey/$s.counts"
done
echo "== mseed2rec: the record files (time, Z, N, E in counts) from the miniSEED files"
for s in $stations; do
    "$mseed2rec" -o "survey/$s.txt" "survey/$s.mseed" 2> "survey/$s.mseed2rec.log" \
        || { cat "survey/$s.mseed2rec.log" >&2; fail "mseed2rec failed for $s"; }
    sed -n '$p' "survey/$s.mseed2rec.log" | sed "s/^mseed2rec: /  $s: /"
done

echo
echo "== arrayplan: the control record of setup.txt ($(cat "$here/setup.txt"))"
"$arrayplan" < "$here/setup.txt" > fragment.sh || fail "arrayplan failed"
echo "== the driver fragment, run by sh"
if ! sh fragment.sh; then
    echo "run.sh: the setup was turned away (see above); edit setup.txt and run again" >&2
    exit 1
fi
# The fragment's flags (its report was shown above).
. ./fragment.sh > /dev/null

echo
echo "== gausspick: screening $nwin windows of $twin s in ${ncomp}-component records of $nstation stations"
{
    echo "$nstation"
    echo "$ncomp"
    for s in $stations; do echo "$s.txt"; done
    echo "$nwin"
    echo "$twin"
    echo "$dt"
    cat survey/windows.txt
} > gausspick.in
# Run inside survey/ so that the station files go by their short names.
(cd survey && "$gausspick") < gausspick.in > gausspick.out || fail "gausspick failed"
# windows.txt: every candidate window with its verdict (number, start in s, 1 accepted, 0 not).
awk -v dt="$dt" '
    NR == FNR { if (FNR == 1) nkeep = $1; if (FNR >= 4) acc[FNR - 3] = $1 + 0; next }
    {
        v = 0
        for (i in acc) if (acc[i] - $1 < dt / 2 && $1 - acc[i] < dt / 2) v = 1
        printf "%d %.2f %d\n", FNR, $1, v
    }' gausspick.out survey/windows.txt > windows.txt
accepted=$(sed -n 1p gausspick.out | tr -d ' ')
awk -v tw="$twin" '{ printf "  window %2d  %7.2f - %7.2f s  %s\n", $1, $2, $2 + tw, $3 ? "accepted" : "rejected" }' windows.txt
echo "accepted: $accepted of $nwin (list in gausspick.out)"

echo
if [ "$idarray" -eq 1 ]; then
    echo "== lambdalim: longest usable wavelength, r = $radius_m m, $ncircle sensors, bias $alpha"
    {
        echo "$radius_m $ncircle"
        echo "$alpha"
        cat survey/nsr.txt
    } | "$lambdalim" > lambdalim.out || fail "lambdalim failed"
    if grep -q Error lambdalim.out; then
        fail "lambdalim stopped: $(grep Error lambdalim.out)"
    fi
    awk '{ printf "  f = %6.2f Hz  lambda-max = %7.1f m\n", $1, $2 / $1 }' lambdalim.out | sed -n '1p;$p'
else
    echo "== lambdalim left out: arrayplan plans no array analysis"
fi

echo
rm -rf hv runmean hv_mean.txt
if [ "$idhv" -eq 1 ] && [ "$accepted" -gt 0 ]; then
    echo "== hvratio: the H/V curves of $hv_station in the $accepted accepted windows"
    "$hvratio" --fmin "$hv_fmin" --fmax "$hv_fmax" -w gausspick.out -o hv "survey/$hv_station.txt" \
        || fail "hvratio failed"
    echo "  curves in hv/ (list in hv/windows.txt)"

    echo "== runmean: the H/V curves of the $accepted accepted windows, one pass each"
    mkdir runmean
    k=0
    prev=runmean/pass_00.txt    # not read by the first pass (runmean creates it empty)
    for f in $(awk '{ print $3 }' hv/windows.txt); do
        k=$((k + 1))
        state=$(printf 'runmean/pass_%02d.txt' "$k")
        data=hv/$f
        printf '%s\n' "$log_flag" "$k $accepted" "$x_limit" "$prev" "$data" "$state" \
            | "$runmean" || fail "runmean failed in pass $k"
        echo "  pass $k of $accepted: $data -> $state"
        prev=$state
    done
    cp "$prev" hv_mean.txt
else
    echo "== hvratio and runmean left out: no H/V analysis planned, or no window accepted"
fi

echo
plots=""
if command -v "$gnuplot" > /dev/null 2>&1; then
    echo "== gnuplot: the pictures"
    "$gnuplot" -e "stations='$stations'; twin=$twin; gain=$gain" "$here/plot_records.gp" || fail "plot of the records failed"
    plots="records.png"
    if [ -f lambdalim.out ]; then
        "$gnuplot" -e "radius=$radius_m; nsensor=$ncircle; alpha=$alpha" "$here/plot_lambdamax.gp" \
            || fail "plot of lambda-max failed"
        plots="$plots lambdamax.png"
    fi
    if [ -f hv_mean.txt ]; then
        files=$(awk '{ printf "hv/%s ", $3 }' hv/windows.txt)
        "$gnuplot" -e "files='$files'; planted=$resonance_hz; station='$hv_station'" \
            "$here/plot_average.gp" || fail "plot of the average failed"
        plots="$plots average.png"
    fi
    for p in $plots; do echo "  $p"; done
else
    echo "run.sh: no $gnuplot found: no pictures (Debian: apt-get install gnuplot-nox)" >&2
fi

echo
echo "== Summary (also in summary.txt)"
{
    echo "windows accepted: $accepted of $nwin (planted: $planted_accepted)"
    if [ -f lambdalim.out ]; then
        awk 'NR == 1 { f1 = $1 } { f2 = $1; l = $2 / $1; if (NR == 1 || l < lmin) lmin = l; if (NR == 1 || l > lmax) lmax = l }
             END { printf "frequency range: %g to %g Hz; lambda-max from %.0f to %.0f m\n", f1, f2, lmin, lmax }' lambdalim.out
    fi
    if [ -f hv_mean.txt ]; then
        awk -v f0="$resonance_hz" -v st="$hv_station" '$2 != 999 && (best == "" || $2 > best) { best = $2; f = $1 }
             END { printf "mean H/V peak of %s: %.2f at %.2f Hz; resonance planted at %g Hz (%+.1f %%)\n",
                          st, best, f, f0, 100 * (f / f0 - 1) }' hv_mean.txt
    fi
} > summary.txt
cat summary.txt
results=""
for f in gausspick.out windows.txt lambdalim.out hv_mean.txt summary.txt $plots; do
    [ -f "$f" ] && results="${results:+$results, }$f"
done
echo "results in $out: $results"
