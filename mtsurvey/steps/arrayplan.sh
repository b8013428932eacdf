# shellcheck shell=sh disable=SC2154,SC2034  # variables shared by the steps: set in one, read in others
# steps/arrayplan.sh: arrayplan checks the array's control record, made from the settings; its
# fragment is read as a shell reads it, and a setup it turns away stops the run with the
# fragment's own words.
# Hands on: mts_idhv, mts_idarray (the fragment's flags, 0 or 1); results/arrayplan.in (the
# control record) and results/fragment.sh.

# arrayplan and its fragment. The control record: carry on, the stations at the centre
# and on the circle, the components, the radius in km, the skip flag. The fragment runs in a
# shell of its own, which prints its messages to WORK/plan and then the two flags it set; a
# setup it turns away leaves that shell with status 1 and its error text.
mts_arrayplan() {
    printf '1 %s %s %s %s %s\n' "$cf_ncenter" "$cf_ncircle" "$cf_components" "$cf_radius_km" \
        "$cf_skip" > results/arrayplan.in
    "$mts_arrayplan" < results/arrayplan.in > results/fragment.sh 2> "$mts_work/err" ||
        { mts_tool_err; mts_tool_fail "arrayplan failed on the control record $(cat results/arrayplan.in)"; }
    mts_tool_err
    # shellcheck disable=SC2016  # the fragment's variables, expanded by the shell that reads it
    if ! sh -c '. "$1" > "$2" 2>&1 && printf "%s\n" "${idhv-}" "${idarray-}"' sh \
        ./results/fragment.sh "$mts_work/plan" > "$mts_work/flags"; then
        sed 's/^/  /' "$mts_work/plan" >&3
        mts_die "arrayplan turned the array away (control record $(cat results/arrayplan.in)):
$(cat "$mts_work/plan")"
    fi
    cat "$mts_work/plan" >&3
    { read -r mts_idhv; read -r mts_idarray; } < "$mts_work/flags"
    case $mts_idhv$mts_idarray in
        [01][01]) ;;
        *) mts_die "arrayplan's fragment sets no idhv or idarray of 0 or 1 (idhv '$mts_idhv', idarray '$mts_idarray')" ;;
    esac
}

mts_step_arrayplan() {
    mts_arrayplan
    mts_step_done arrayplan
}
