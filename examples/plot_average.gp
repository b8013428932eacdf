# Draws the H/V spectral ratio averaged by runmean over the accepted windows: the mean with the
# 95 % and 99 % confidence bands of the mean (mean +- half-width), the extremes, and the curves
# of the single windows. Values of 999 (missing or undefined) are left out, and so are the
# extremes of a record that holds no value.
# Run in the output folder of run.sh. Reads hv_mean.txt (x, mean, std, count, min, max, half95,
# half99) and the single curves (x, value). Writes average.png.
# Set by the caller: files (the averaged curves, blank-separated), planted (the frequency of the
# site resonance planted in the records, Hz), station (whose curves they are).

if (strstrt(GPVAL_TERMINALS, "pngcairo") > 0) {
    set terminal pngcairo size 1200,800 font "sans,13"
} else {
    set terminal png size 1200,800 font "sans,13"
}
set encoding utf8
set output "average.png"

nfile = words(files)
ok(v) = v == 999 ? NaN : v
band(m, h) = (m == 999 || h == 999) ? NaN : m
seen(n, v) = n > 0 ? v : NaN         # with no value in a record its extremes stay at -+1e10
set title sprintf("Horizontal-to-vertical spectral ratio of %s: mean of the %d accepted windows", \
    station, nfile) font "sans,15"
set arrow from planted, graph 0 to planted, graph 1 nohead dt 2 lw 2 lc rgb "#c03020"
set label sprintf("resonance planted at %g Hz", planted) at planted, graph 0.96 offset 0.8, 0 \
    tc rgb "#c03020"
set xlabel "frequency (Hz)"
set ylabel "H/V spectral ratio"
set logscale x
set xrange [0.5:20]
set yrange [0:*]
set grid xtics mxtics ytics
set key top left box opaque
set style fill solid 1.0 noborder

plot for [i = 1:nfile] word(files, i) using 1:(ok($2)) with lines lw 0.8 lc rgb "#c8c8c8" \
         title (i == 1 ? "single windows" : ""), \
     "hv_mean.txt" using 1:(band($2, $8) - $8):(band($2, $8) + $8) with filledcurves \
         lc rgb "#bcd4f0" title "99 % confidence band of the mean", \
     "hv_mean.txt" using 1:(band($2, $7) - $7):(band($2, $7) + $7) with filledcurves \
         lc rgb "#7ea8dc" title "95 % confidence band of the mean", \
     "hv_mean.txt" using 1:(seen($4, $5)) with lines dt 3 lw 1.5 lc rgb "#505050" title "smallest and largest value", \
     "hv_mean.txt" using 1:(seen($4, $6)) with lines dt 3 lw 1.5 lc rgb "#505050" notitle, \
     "hv_mean.txt" using 1:(ok($2)) with lines lw 2.5 lc rgb "#0a2a6a" title "mean"
