# --start 0.9695 s before the first sample: the origin is the first sample, the first instant
# at or after --start; nothing is missing. --end 0.0305 s after the instant 06:50:04.0695:
# that instant is the last.
sh "$(dirname "$0")/../../fixtures/cola.sh"
