# Draws the array's dispersion curves: the phase velocity of each method against frequency, its
# usable points with their error bars (the velocities read from the ratio -+ one standard error)
# joined by a line, its other points faint; the short-wavelength end of each method's usable
# range and the longest usable wavelength of CCA (lambda_max, from lambdalim) as lines of
# constant wavelength (c = f * lambda); the expected curve when survey.conf names one.
# Run in the results folder of a survey run. Reads phasevel/METHOD.txt (a '#' line, then f c c_low
# c_high ratio, nan where a value was not formed: gnuplot reads it as an undefined value and
# draws no point), ../pvplot/usable_METHOD.txt (f c c_low c_high of the usable
# points), lambdalim.out (f, v = f * lambda_max: the velocity at which the wavelength is
# lambda_max) when it is there, ../pvplot/expected.txt (f c) when expected is 1. Writes
# dispersion.png. A method without a velocity, or without a usable one, leaves its items empty.
# Set by the caller: methods (blank-separated names), radius (m), top (the velocity that sets the
# height: the highest usable one), limits (pairs "KR NAMES": the
# short-wavelength ends, kr, and the methods that share each, drawn as lambda_min = 2 pi r / kr),
# expected (1 or 0), lambda (1 when lambdalim.out holds lambda_max).

if (strstrt(GPVAL_TERMINALS, "pngcairo") > 0) {
    set terminal pngcairo size 1500,800 font "sans,13"
} else {
    set terminal png size 1500,800 font "sans,13"
}
set encoding utf8
set output "dispersion.png"

colour(m) = m eq "spac" ? "#1f5fbf" : m eq "cca" ? "#c0301f" : m eq "nccca" ? "#1f8f3f" : \
            m eq "h0" ? "#7f3fbf" : "#d07f10"
curve(m) = sprintf("phasevel/%s.txt", m)
usable(m) = sprintf("../pvplot/usable_%s.txt", m)

# The frequencies of phasevel's curves set the width.
stats curve(word(methods, 1)) using 1 nooutput
set xrange [STATS_min:STATS_max]

set title sprintf("Rayleigh-wave phase velocities of the array (r = %g m): usable points with their standard errors", radius) font "sans,15"
set xlabel "frequency (Hz)"
set ylabel "phase velocity c (m/s)"
set logscale x
set xtics (0.1, 0.2, 0.3, 0.5, 0.7, 1, 2, 3, 5, 7, 10, 20, 30, 50)
set yrange [0:1.25 * top]
set grid xtics mxtics ytics
set key outside right top box font "sans,10"
set datafile missing "-"

# The lines of lambda_max and of the expected curve, when there are any.
lambda_item = lambda ? ', "lambdalim.out" using 1:2 with lines dt 4 lw 2 lc rgb "#c0301f" title "λ_{max} of cca (lambdalim)"' : ''
expected_item = expected ? ', "../pvplot/expected.txt" using 1:2 with lines lw 3 lc rgb "#000000" title "expected (survey.conf)"' : ''
set macros
nlim = words(limits) / 2
plot for [i = 1:words(methods)] curve(word(methods, i)) using 1:2 \
         with points pt 6 ps 0.6 lc rgb colour(word(methods, i)) notitle, \
     for [i = 1:words(methods)] usable(word(methods, i)) using 1:2:3:4 \
         with yerrorlines pt 7 ps 0.8 lw 1.5 lc rgb colour(word(methods, i)) title word(methods, i), \
     for [i = 1:nlim] 2 * pi * radius * x / word(limits, 2 * i - 1) \
         with lines dt i + 1 lw 1.2 lc rgb "#606060" \
         title sprintf("λ_{min} of %s (kr = %s)", word(limits, 2 * i), word(limits, 2 * i - 1)) \
     @lambda_item @expected_item
