# The window starts 0.0695 s before the first sample: no instant of the 1 Hz grid lies
# between the two, so nothing is missing and the first line is the first sample.
sh "$(dirname "$0")/../../fixtures/cola.sh"
