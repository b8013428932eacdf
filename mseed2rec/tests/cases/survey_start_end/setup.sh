# The three stations of tests/fixtures/survey.sh, from --start 0.005 s (the origin is the next
# instant, 0.01 s) to --end 2.50 s: XX.ST02.00 has no data from the origin to 0.30 s.
sh "$(dirname "$0")/../../fixtures/survey.sh"
mkdir out
