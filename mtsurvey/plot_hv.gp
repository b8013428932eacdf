# Draws each station's H/V spectral ratio: the curves of the single accepted windows, their mean
# (runmean) and its 95 % confidence band, one panel per station. Values of 999 are left out.
# Run in the results folder of a survey run. Reads ../plot/STATION.curves (every single-window
# curve of the station, f and ratio, an empty line between two curves) and hv/STATION/mean.txt
# (x, mean, std, count, min, max, half95, half99). Writes hv.png.
# Set by the caller: stations (blank-separated), curved (those of them with curves, each after
# a blank), expected (the frequency in Hz where survey.conf
# expects the peak, drawn as a dashed line; empty when it expects none).

nst = words(stations)
ncol = nst <= 1 ? 1 : nst <= 4 ? 2 : 3
nrow = int((nst + ncol - 1) / ncol)
if (strstrt(GPVAL_TERMINALS, "pngcairo") > 0) {
    set terminal pngcairo size 600 * ncol, 450 * nrow + 60 font "sans,11"
} else {
    set terminal png size 600 * ncol, 450 * nrow + 60 font "sans,11"
}
set encoding utf8
set output "hv.png"

ok(v) = v == 999 ? NaN : v
band(m, h) = (m == 999 || h == 999) ? NaN : m
set logscale x
set autoscale xfix
set yrange [0:*]
set grid xtics mxtics ytics
set xlabel "frequency (Hz)"
set ylabel "H/V"
set style fill solid 1.0 noborder
set key top right box opaque font "sans,9"
if (expected ne "") {
    set arrow 1 from first (expected + 0), graph 0 to first (expected + 0), graph 1 nohead \
        lc rgb "#c03020" dt 2 lw 1.5
    set label 2 sprintf("expected %s Hz", expected) at first (expected + 0), graph 0.05 \
        right offset -0.5, 0 textcolor rgb "#c03020" font "sans,9"
}
set multiplot layout nrow, ncol title "H/V spectral ratio per station: single windows, mean and its 95 % band" font "sans,14"
do for [i = 1:nst] {
    s = word(stations, i)
    curves = sprintf("../plot/%s.curves", s)
    set title s
    if (strstrt(curved . " ", " " . s . " ") == 0) {
        set label 1 "no accepted window" at graph 0.5, 0.5 center
        plot [1:10] NaN notitle
        unset label 1
    } else {
        plot curves using 1:(ok($2)) with lines lw 0.6 lc rgb "#c8c8c8" title "single windows", \
             sprintf("hv/%s/mean.txt", s) using 1:(band($2, $7) - $7):(band($2, $7) + $7) \
                 with filledcurves lc rgb "#9fc0e8" title "95 % band of the mean", \
             sprintf("hv/%s/mean.txt", s) using 1:(ok($2)) with lines lw 2 lc rgb "#0a2a6a" \
                 title "mean"
    }
}
unset multiplot
