# shellcheck shell=sh disable=SC2154  # the variables of mtsurvey.sh (mts_share, mts_libexec, ...)
# example.sh: `mtsurvey example DIR`, read in by mtsurvey (it defines functions only; mtsurvey.sh
# sets mts_share, mts_tools and mts_tools_nested before calling mts_example).
#
# The bundled example survey: make_survey.py (a fixed seed, so the same files on every machine)
# writes ten minutes of three-component records of a seven-station circular array as digitiser
# counts, the noise-to-signal curve of the array and the planted verdict of each candidate
# window. Each station's counts become one miniSEED file of 32-bit integers (4096-byte records),
# packed by mseedpack (the tools' miniSEED writer) as XX.STnn.00, channels HHZ, HHN, HHE, at
# 100 Hz from 2026-03-01T00:00:00Z. Then survey.conf, which names every setting of the survey.
#
# Files in DIR: st01.mseed ... st07.mseed, survey.conf, nsr.txt (f in Hz, noise-to-signal ratio)
# and planted.txt (the windows spoiled on purpose, for checking gausspick's verdicts).
# Everything is made in a temporary folder inside DIR and moved into place at the end; a DIR
# that already holds a survey.conf is left alone.

mts_example_fail() {
    echo "mtsurvey: example: $*" >&2
    exit 1
}

mts_example() {
    [ $# -eq 1 ] || mts_fail_usage "example takes one folder"
    mts_part "$mts_share/make_survey.py"
    # The packer is installed beside the tools; in a build tree it is beside mseed2rec.
    if [ "$mts_tools_nested" = 1 ]; then
        mts_packer=$mts_tools/mseed2rec/mseedpack
    else
        mts_packer=$mts_tools/mseedpack
    fi
    [ -x "$mts_packer" ] || { echo "mtsurvey: no program mseedpack at $mts_packer (an incomplete build or installation)" >&2; exit 2; }
    mts_python=$(command -v python3) || mts_example_fail "no python3 (Debian: apt-get install python3)"
    mts_exname=$1
    mkdir -p -- "$1" || mts_example_fail "cannot create '$1'"
    [ ! -e "$1/survey.conf" ] || mts_example_fail "'$1' already holds a survey.conf: choose an empty folder"
    mts_ex=$(cd -P -- "$1" && pwd -P) || exit 1
    mts_tmp=$(mktemp -d "$mts_ex/.mtsurvey-example.XXXXXX") || mts_example_fail "cannot write in '$1'"
    trap 'rm -rf "$mts_tmp"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM HUP

    "$mts_python" "$mts_share/make_survey.py" "$mts_tmp/gen" > "$mts_tmp/err" 2>&1 ||
        { cat "$mts_tmp/err" >&2; mts_example_fail "make_survey.py failed"; }
    mts_stations=
    while read -r mts_s mts_x mts_y; do
        mts_code=$(printf '%s' "$mts_s" | tr '[:lower:]' '[:upper:]')
        "$mts_packer" --channels HHZ,HHN,HHE --net XX --sta "$mts_code" --loc 00 \
            --start 2026-03-01T00:00:00Z --rate 100 --encoding int32 --reclen 4096 \
            "$mts_tmp/$mts_s.mseed" < "$mts_tmp/gen/$mts_s.counts" 2> "$mts_tmp/err" ||
            { cat "$mts_tmp/err" >&2; mts_example_fail "mseedpack failed for $mts_s"; }
        mts_stations="$mts_stations XX.$mts_code.00"
        : "$mts_x" "$mts_y"
    done < "$mts_tmp/gen/stations.txt"
    cp "$mts_tmp/gen/nsr.txt" "$mts_tmp/gen/planted.txt" "$mts_tmp/" || exit 1
    # The resonance planted in the records, as the generator states it (read as text).
    mts_resonance=$(sed -n 's/^resonance_hz=\([0-9.]*\)$/\1/p' "$mts_tmp/gen/survey.sh")
    [ -n "$mts_resonance" ] || mts_example_fail "make_survey.py states no resonance_hz"
    # shellcheck disable=SC2086  # the station names, split into words on purpose
    set -- $mts_stations
    mts_center=$1
    shift
    cat > "$mts_tmp/survey.conf" <<EOF
# The example survey: a circular array of seven stations, ten minutes of ambient noise at 100 Hz.
# key = value; the README lists every key with its default.

# The array: one station at the centre, six on a circle of 30 m radius (NET.STA.LOC each).
center = $mts_center
circle = $*
radius = 30
# arrayplan: all three components, the SPAC, H0, H1 and V estimates not skipped.
components = 3
skip = 0

# The records: every *.mseed file of this folder, the vertical, north and east channels.
channels = HHZ,HHN,HHE

# Candidate windows over the span common to all stations: 40.96 s (4096 samples), no overlap.
window = 40.96
overlap = 0

# H/V (hvratio): 100 frequencies from 0.5 to 20 Hz, Konno-Ohmachi smoothing with b = 40; the
# curves averaged per station by runmean as the ratios are (not their logarithms).
hv_fmin = 0.5
hv_fmax = 20
hv_nfreq = 100
hv_bandwidth = 40
runmean_log = 0
# The generator planted a site resonance in the records' horizontal motion at this frequency:
# the summary sets the stations' H/V peaks against it.
hv_expected_peak = $mts_resonance

# The longest usable wavelength (lambdalim): the array's noise-to-signal ratio, tolerated bias.
nsr = nsr.txt
bias = 0.05
EOF
    for mts_f in "$mts_tmp"/*.mseed "$mts_tmp/nsr.txt" "$mts_tmp/planted.txt" "$mts_tmp/survey.conf"; do
        mv -f "$mts_f" "$mts_ex/" || mts_example_fail "cannot move $(basename "$mts_f") into '$mts_exname'"
    done
    echo "example survey in $mts_exname: $(find "$mts_ex" -name '*.mseed' | wc -l | tr -d ' ') miniSEED files, survey.conf, nsr.txt, planted.txt"
    echo "next: mtsurvey run $mts_exname"
}
