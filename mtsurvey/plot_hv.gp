# Draws each station's H/V spectral ratio: the curves of the single accepted windows, their mean
# (meancurve) and its 95 % confidence band, one panel per station. Values of 999 are left out.
# A station with more single windows than a picture can show one by one (the shell gathers the
# curves of those with at most a few hundred) gets the band between the lowest and the highest
# single-window value at each frequency instead, which is what that many curves cover.
# Run in the results folder of a survey run. Reads ../plot/STATION.curves (every single-window
# curve of the station, f and ratio, an empty line between two curves) and hv/STATION/mean.txt
# (x, mean, std, count, min, max, half95, half99; with logmean, of the common logarithms of the
# ratios, drawn as the ratios they stand for). Writes hv.png.
# Set by the caller: stations (blank-separated); curved and banded (the stations whose single
# windows are drawn one by one, and as their band; each name after a blank); logmean (1 when
# the means are of the logarithms); expected (the frequency in Hz where survey.conf expects the
# peak, drawn as a dashed line; empty when it expects none).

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
# A value of mean.txt as a ratio: itself, or 10 to its power for means of logarithms.
ratio(v) = v == 999 ? NaN : logmean ? 10 ** v : v
# The 95 % band of the mean: mean -+ half95, in the domain that was averaged.
lower(m, h) = (m == 999 || h == 999) ? NaN : ratio(m - h)
upper(m, h) = (m == 999 || h == 999) ? NaN : ratio(m + h)
# The range of the single windows: only where a value was seen (count above 0).
seen(n, v) = n > 0 ? ratio(v) : NaN
listed(list, s) = strstrt(list . " ", " " . s . " ") > 0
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
    mean = sprintf("hv/%s/mean.txt", s)
    if (listed(curved, s)) {
        plot curves using 1:(ok($2)) with lines lw 0.6 lc rgb "#c8c8c8" title "single windows", \
             mean using 1:(lower($2, $7)):(upper($2, $7)) \
                 with filledcurves lc rgb "#9fc0e8" title "95 % band of the mean", \
             mean using 1:(ratio($2)) with lines lw 2 lc rgb "#0a2a6a" title "mean"
    } else {
        if (listed(banded, s)) {
            plot mean using 1:(seen($4, $5)):(seen($4, $6)) \
                     with filledcurves lc rgb "#c8c8c8" title "single windows (their range)", \
                 mean using 1:(lower($2, $7)):(upper($2, $7)) \
                     with filledcurves lc rgb "#9fc0e8" title "95 % band of the mean", \
                 mean using 1:(ratio($2)) with lines lw 2 lc rgb "#0a2a6a" title "mean"
        } else {
            set label 1 "no accepted window" at graph 0.5, 0.5 center
            plot [1:10] NaN notitle
            unset label 1
        }
    }
}
unset multiplot
