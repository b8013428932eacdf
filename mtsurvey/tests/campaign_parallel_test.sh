#!/bin/sh
# shellcheck source-path=SCRIPTDIR
# A campaign on GNU parallel, end to end, against surveys run one by one:
#   1. three example surveys (two with settings of their own, so that their results differ) are
#      run alone with `mtsurvey run`: the reference results; the first once more on one CPU
#      (taskset), with the same results;
#   2. copies of them in other folders run as one campaign with -j 2: every survey complete,
#      every text result (hv_peaks.csv too) byte for byte the reference's, and campaign.csv the
#      three surveys' tables of peaks under one header;
#   3. one miniSEED file of the second survey removed, the campaign again, on the machines of an
#      sshloginfile naming only this one (':'): status 1, the broken survey named on standard
#      error and failed in the table and in campaign.csv (one row, no peaks: its previous results
#      are not this campaign's), its previous results untouched, the other two complete;
#   4. --resume runs only the broken survey (the others' logs untouched, "kept" in the table and
#      in campaign.csv); with its file back, a last --resume completes it with the reference's
#      results.
# Usage: campaign_parallel_test.sh MTSURVEY    (the driver of a build tree or an installation)
# Exit status: 0 when every check passes; 1 otherwise (the scratch folder is then kept); 77 when
# GNU parallel is missing.
set -u
mtsurvey=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v parallel > /dev/null 2>&1 || { echo "skipped: no GNU parallel (apt-get install parallel)"; exit 77; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/campaign_parallel.XXXXXX")
# shellcheck source=same_results.sh
. "$here/same_results.sh"

fail() {
    echo "FAIL: $*"
    echo "scratch folder kept: $tmp"
    exit 1
}

# The survey folders' names hold a blank and a quote: they go through every engine as data.
"$mtsurvey" example "$tmp/base" > "$tmp/example.log" 2>&1 || { cat "$tmp/example.log"; fail "mtsurvey example"; }
for i in 1 2 3; do
    cp -R "$tmp/base" "$tmp/alone $i"
done
set_key "$tmp/alone 2" overlap 50
set_key "$tmp/alone 3" window 20.48
for i in 1 2 3; do
    cp -R "$tmp/alone $i" "$tmp/it's survey $i"
    "$mtsurvey" run "$tmp/alone $i" > "$tmp/alone_$i.out" 2>&1 ||
        { cat "$tmp/alone_$i.out"; fail "mtsurvey run on survey $i alone"; }
done

cd "$tmp" || exit 1
# The number of CPUs a run may use (gausspick uses them all) changes nothing in the results.
if command -v taskset > /dev/null 2>&1; then
    echo "== survey 1 on one CPU"
    cp -R "base" "one cpu"
    taskset -c 0 "$mtsurvey" run "one cpu" > one_cpu.out 2>&1 || { cat one_cpu.out; fail "the run on one CPU"; }
    same_results "alone 1" "one cpu" || fail "survey 1: results on one CPU differ from those on every CPU"
fi
echo "== campaign of three surveys, -j 2"
"$mtsurvey" campaign -j 2 --log-dir logs1 "it's survey 1" "it's survey 2" "it's survey 3" \
    > c1.out 2> c1.err || { cat c1.out c1.err; fail "the campaign ended with status $?"; }
cat c1.out
for i in 1 2 3; do
    same_results "alone $i" "it's survey $i" || fail "survey $i: results differ from its run alone"
    grep -q "^it's survey $i  *complete  " logs1/table.txt || fail "survey $i not complete in the table"
done
[ "$(awk 'NR > 1' logs1/joblog | wc -l)" -eq 3 ] || fail "the job log does not hold three jobs"
campaign_csv "it's survey 1=complete" "it's survey 2=complete" "it's survey 3=complete" > want1.csv
cmp logs1/campaign.csv want1.csv || { diff want1.csv logs1/campaign.csv; fail "campaign.csv of the first campaign"; }
[ "$(wc -l < want1.csv)" -eq 22 ] || fail "campaign.csv does not hold a header and 3 x 7 stations"

echo "== one miniSEED file removed from survey 2, on the machines of an sshloginfile (':')"
mseed=$(cd "it's survey 2" && find . -name '*.mseed' | LC_ALL=C sort | sed -n 3p)
mv "it's survey 2/$mseed" removed.mseed || fail "no miniSEED file to remove"
cp -R "it's survey 2/results" results2.before
echo ":" > machines
"$mtsurvey" campaign -j 2 --sshloginfile machines --log-dir logs2 \
    "it's survey 1" "it's survey 2" "it's survey 3" > c2.out 2> c2.err
status=$?
cat c2.out c2.err
[ "$status" -eq 1 ] || fail "a campaign with a broken survey ended with status $status, not 1"
grep -q "^mtsurvey: campaign: survey it's survey 2 failed" c2.err || fail "the broken survey is not named"
[ "$(grep -c "^mtsurvey: campaign: survey " c2.err)" -eq 1 ] || fail "another survey is named as failed"
grep -q "^it's survey 2  *failed  " logs2/table.txt || fail "the table does not show survey 2 failed"
for i in 1 3; do
    grep -q "^it's survey $i  *complete  " logs2/table.txt || fail "survey $i not complete in the table"
    same_results "alone $i" "it's survey $i" || fail "survey $i: results differ after the broken campaign"
done
diff -r results2.before "it's survey 2/results" > /dev/null || fail "the failed run changed survey 2's previous results"
campaign_csv "it's survey 1=complete" "it's survey 2=failed" "it's survey 3=complete" > want2.csv
cmp logs2/campaign.csv want2.csv || { diff want2.csv logs2/campaign.csv; fail "campaign.csv with survey 2 failed"; }
[ -z "$(ls -d "it's survey 2"/.mtsurvey-run.* 2>/dev/null)" ] || fail "the failed run left its temporary folder"

echo "== --resume: only the broken survey runs"
cp "it's survey 1/mtsurvey.log" log1.before
cp "it's survey 3/mtsurvey.log" log3.before
"$mtsurvey" campaign --resume --log-dir logs3 "it's survey 1" "it's survey 2" "it's survey 3" \
    > c3.out 2> c3.err
status=$?
cat c3.out c3.err
[ "$status" -eq 1 ] || fail "--resume with survey 2 still broken ended with status $status, not 1"
[ "$(awk 'NR > 1' logs3/joblog | wc -l)" -eq 1 ] || fail "--resume ran more than the broken survey"
grep -q "survey 2'\$" logs3/joblog || fail "--resume did not run survey 2"
cmp -s log1.before "it's survey 1/mtsurvey.log" || fail "--resume ran survey 1 again"
cmp -s log3.before "it's survey 3/mtsurvey.log" || fail "--resume ran survey 3 again"
grep -q "^it's survey 1  *kept  " logs3/table.txt || fail "survey 1 not kept in the table"
campaign_csv "it's survey 1=kept" "it's survey 2=failed" "it's survey 3=kept" > want3.csv
cmp logs3/campaign.csv want3.csv || { diff want3.csv logs3/campaign.csv; fail "campaign.csv of --resume"; }
mv removed.mseed "it's survey 2/$mseed" || exit 1
"$mtsurvey" campaign --resume --log-dir logs4 "it's survey 1" "it's survey 2" "it's survey 3" \
    > c4.out 2> c4.err || { cat c4.out c4.err; fail "the last --resume ended with status $?"; }
cat c4.out
[ "$(awk 'NR > 1' logs4/joblog | wc -l)" -eq 1 ] || fail "the last --resume ran more than survey 2"
same_results "alone 2" "it's survey 2" || fail "survey 2: results differ from its run alone after --resume"

cd / && rm -rf "$tmp"
echo "campaign on GNU parallel: all checks passed"
