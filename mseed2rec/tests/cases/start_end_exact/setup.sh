# The instants at 06:55:00.0695 (0.0305 s before --start) and 06:55:03.0695 (0.0305 s
# before --end): the first is left out, the second kept; lines from 06:55:01.0695 (sample 301).
sh "$(dirname "$0")/../../fixtures/cola.sh"
