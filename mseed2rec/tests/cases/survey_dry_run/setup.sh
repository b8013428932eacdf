# The three stations of tests/fixtures/survey.sh; without -d, the description alone.
sh "$(dirname "$0")/../../fixtures/survey.sh"
