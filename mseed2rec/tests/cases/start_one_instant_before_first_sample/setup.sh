# The window starts 1.0695 s before the first sample: one instant of the grid,
# 06:49:59.0695, lies between the two.
sh "$(dirname "$0")/../../fixtures/cola.sh"
