# --start 0.9695 s before the first sample: the origin is the first sample, the first instant
# at or after --start; nothing is missing.
sh "$(dirname "$0")/../../fixtures/cola.sh"
