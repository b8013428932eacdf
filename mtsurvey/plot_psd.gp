# Draws the power spectral density of each station's vertical records (phasevel's psd.txt: a '#'
# line, then f and each station's density in counts^2/Hz in the order of the array, nan where
# there is none, which gnuplot reads as undefined), on logarithmic axes.
# Run in the results folder of a survey run. Writes psd.png.
# Set by the caller: stations (blank-separated, in the order of the array: the centre first).

if (strstrt(GPVAL_TERMINALS, "pngcairo") > 0) {
    set terminal pngcairo size 1200,800 font "sans,13"
} else {
    set terminal png size 1200,800 font "sans,13"
}
set encoding utf8
set output "psd.png"

ok(v) = v <= 0 ? NaN : v
set title "Power spectral density of the vertical records (one-sided, corrected for the taper)" font "sans,15"
set xlabel "frequency (Hz)"
set ylabel "power spectral density (counts^2/Hz)"
set logscale xy
set autoscale xfix
set xtics (0.1, 0.2, 0.3, 0.5, 0.7, 1, 2, 3, 5, 7, 10, 20, 30, 50)
set format y "10^{%L}"
set grid xtics mxtics ytics mytics
set key top right box opaque font "sans,10"
plot for [i = 1:words(stations)] "phasevel/psd.txt" using 1:(ok(column(i + 1))) \
         with lines lw 1.5 title word(stations, i)
