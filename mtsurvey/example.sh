# shellcheck shell=sh disable=SC2154  # the variables of mtsurvey.sh (mts_share, mts_libexec, ...)
# example.sh: `mtsurvey example DIR`, read in by mtsurvey (it defines functions only; mtsurvey.sh
# sets mts_share and mts_tool before calling mts_example).
#
# The bundled example survey: make_survey.py (a fixed seed, so the same files on every machine)
# writes twenty minutes of three-component records of a seven-station circular array as
# digitiser counts, packed into one miniSEED file per station by mseedpack (the tools' miniSEED
# writer), the survey.conf of the survey (from the same constants it made the records with), the
# dispersion curve planted in its Rayleigh waves and the planted verdict of each candidate window.
#
# Files in DIR: st01.mseed ... st07.mseed, survey.conf, planted_dispersion.txt (f in Hz, c in m/s)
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
    mts_packer=$(mts_tool mseedpack mseed2rec) || exit 2
    mts_python=$(command -v python3) || mts_example_fail "no python3 (Debian: apt-get install python3)"
    mts_exname=$1
    mkdir -p -- "$1" || mts_example_fail "cannot create '$1'"
    [ ! -e "$1/survey.conf" ] || mts_example_fail "'$1' already holds a survey.conf: choose an empty folder"
    mts_ex=$(cd -P -- "$1" && pwd -P) || exit 1
    mts_tmp=$(mktemp -d "$mts_ex/.mtsurvey-example.XXXXXX") || mts_example_fail "cannot write in '$1'"
    trap 'rm -rf "$mts_tmp"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM HUP

    "$mts_python" "$mts_share/make_survey.py" "$mts_tmp/gen" --mseedpack "$mts_packer" \
        > "$mts_tmp/err" 2>&1 || { cat "$mts_tmp/err" >&2; mts_example_fail "make_survey.py failed"; }
    for mts_f in "$mts_tmp"/gen/*.mseed "$mts_tmp/gen/planted_dispersion.txt" \
        "$mts_tmp/gen/planted.txt" "$mts_tmp/gen/survey.conf"; do
        mv -f "$mts_f" "$mts_ex/" || mts_example_fail "cannot move $(basename "$mts_f") into '$mts_exname'"
    done
    echo "example survey in $mts_exname: $(find "$mts_ex" -name '*.mseed' | wc -l | tr -d ' ') miniSEED files, survey.conf, planted_dispersion.txt, planted.txt"
    echo "next: mtsurvey run $mts_exname"
}
