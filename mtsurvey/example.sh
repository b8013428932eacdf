# example.sh: `mtsurvey example DIR`, read in by mtsurvey (it defines functions only).
mts_example() {
    [ $# -eq 1 ] || mts_fail_usage "example takes one folder"
    echo "mtsurvey: example: not yet available" >&2
    exit 2
}
