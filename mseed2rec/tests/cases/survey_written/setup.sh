# The three stations of tests/fixtures/survey.sh; the records go to out/.
sh "$(dirname "$0")/../../fixtures/survey.sh"
mkdir out
