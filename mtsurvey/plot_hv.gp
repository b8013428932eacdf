# Draws each station's H/V spectral ratio, one panel per station, from hvpeak's results: the
# curves of the single accepted windows; the lognormal mean curve A(f) and the band from A/sigma_A
# to A*sigma_A (one standard deviation of the windows' log10 H/V either side: the spread of the
# windows, not the uncertainty of the mean); f0 with the band from f0 - sigma_f to f0 + sigma_f
# shaded and the peak (f0, A0) marked; the expected peak when survey.conf sets one; and in each
# panel's title f0 +/- sigma_f, A0 and the criteria passed (the failed ones named). Every value
# drawn is a ratio: hvpeak writes its statistics of log10 H/V as the ratios they stand for, and
# the curves are ratios, whatever runmean_log chose for meancurve's mean.txt. One logarithmic y
# scale serves every panel (the lognormal band is symmetric on it), from the lowest to the
# highest value drawn in any panel. Missing values (and 0, which has no logarithm) are left out.
# A station with more single windows than a picture can show one by one (the shell gathers the
# curves of those with at most a few hundred) gets the band between the lowest and the highest
# single-window value at each frequency instead, which is what that many curves cover.
# Run in the results folder of a survey run. Reads, per station: ../plot/STATION.curves (every
# single-window curve, f and ratio, an empty line between two curves), hv/STATION/stats.txt
# (f A sigma_A A/sigma_A A*sigma_A windows), hv/STATION/peak.csv (f0, sigma_f, A0, the criteria's
# verdicts and counts, by the names of its header) and, for a station drawn as a band,
# hv/STATION/mean.txt (x, mean, std, count, min, max, ...; with logmean, of the common logarithms
# of the ratios). Writes hv.png.
# Set by the caller: stations (blank-separated); curved and banded (the stations whose single
# windows are drawn one by one, and as their band; each name after a blank); logmean (1 when
# mean.txt holds means of logarithms); expected (the frequency in Hz where survey.conf expects
# the peak, drawn as a dashed line; empty when it expects none).

nst = words(stations)
ncol = nst <= 1 ? 1 : nst <= 4 ? 2 : 3
nrow = int((nst + ncol - 1) / ncol)
if (strstrt(GPVAL_TERMINALS, "pngcairo") > 0) {
    set terminal pngcairo size 600 * ncol, 470 * nrow + 60 font "sans,11"
} else {
    set terminal png size 600 * ncol, 470 * nrow + 60 font "sans,11"
}
set encoding utf8
set output "hv.png"

# The mark of a missing value in the curves and hvpeak's files (recordio/marks.h, written in when
# built).
missing = @MISSING_VALUE@
# A ratio that can be drawn on a logarithmic scale: the missing mark and 0 or less left out.
ok(v) = (v == missing || v <= 0) ? NaN : v
# A value of mean.txt as a ratio: itself, or 10 to its power for means of logarithms.
ratio(v) = v == missing ? NaN : logmean ? 10 ** v : v
# The range of the single windows: only where a value was seen (count above 0).
seen(n, v) = n > 0 ? ok(ratio(v)) : NaN
listed(list, s) = strstrt(list . " ", " " . s . " ") > 0
stats_of(s) = sprintf("hv/%s/stats.txt", s)
peak_of(s) = sprintf("hv/%s/peak.csv", s)
curves_of(s) = sprintf("../plot/%s.curves", s)
mean_of(s) = sprintf("hv/%s/mean.txt", s)
criteria = "reliable_i reliable_ii reliable_iii clear_i clear_ii clear_iii clear_iv clear_v clear_vi"

# What each panel needs, read before any range is set (stats keeps only the values inside the
# ranges set): the grid's first and last frequency (where the f0 band is cut), the peak and the
# verdicts (peak.csv, by the names of its columns), and the one y scale, from the lowest to the
# highest value drawn in any panel (the windows' curves or their range, and the band A/sigma_A to
# A*sigma_A).
array fa[nst]
array fb[nst]
array f0s[nst]
array sfs[nst]
array a0s[nst]
array rps[nst]
array cps[nst]
array verdict[nst]
array failed[nst]
ylo = NaN
yhi = NaN
widen(lo, hi) = (ylo = (ylo == ylo && ylo <= lo) ? ylo : lo, yhi = (yhi == yhi && yhi >= hi) ? yhi : hi)
do for [i = 1:nst] {
    s = word(stations, i)
    if (listed(curved, s) || listed(banded, s)) {
        stats stats_of(s) using 1 nooutput
        fa[i] = STATS_min
        fb[i] = STATS_max
        stats stats_of(s) using (ok($4)) nooutput
        if (STATS_records > STATS_invalid) { dummy = widen(STATS_min, STATS_min) }
        stats stats_of(s) using (ok($5)) nooutput
        if (STATS_records > STATS_invalid) { dummy = widen(STATS_max, STATS_max) }
        if (listed(curved, s)) {
            stats curves_of(s) using (ok($2)) nooutput
            if (STATS_records > STATS_invalid) { dummy = widen(STATS_min, STATS_max) }
        } else {
            stats mean_of(s) using (seen($4, $5)) nooutput
            if (STATS_records > STATS_invalid) { dummy = widen(STATS_min, STATS_min) }
            stats mean_of(s) using (seen($4, $6)) nooutput
            if (STATS_records > STATS_invalid) { dummy = widen(STATS_max, STATS_max) }
        }
        set datafile separator ","
        set datafile columnheaders
        stats peak_of(s) using (f0s[i] = column("f0"), sfs[i] = column("sigma_f"), \
            a0s[i] = column("A0"), rps[i] = strcol("reliable_passed"), \
            cps[i] = strcol("clear_passed"), \
            verdict[i] = (strcol("reliable") eq "pass" && strcol("clear") eq "pass"), 1) nooutput
        failed[i] = ""
        do for [c in criteria] {
            stats peak_of(s) using (v = strcol(c), 1) nooutput
            if (v ne "pass") { failed[i] = failed[i] . (failed[i] eq "" ? "" : ", ") . c }
        }
        unset datafile columnheaders
        set datafile separator whitespace
    }
}
if (ylo != ylo) { ylo = 0.5; yhi = 5 }
# Room above the highest value for the key.
set yrange [ylo / 1.15 : yhi * 2.2]

set logscale xy
set autoscale xfix
set grid xtics mxtics ytics mytics
set ytics (0.01, 0.02, 0.05, 0.1, 0.2, 0.3, 0.5, 0.7, 1, 1.5, 2, 3, 4, 5, 7, 10, 15, 20, 30, 50, 70, \
    100, 200, 500, 1000)
set format y "%g"
set xlabel "frequency (Hz)"
set ylabel "H/V"
set style fill solid 1.0 noborder
set key top left box opaque font "sans,9" samplen 2 spacing 0.9 maxrows 3
if (expected ne "") {
    set arrow 1 from first (expected + 0), graph 0 to first (expected + 0), graph 1 nohead \
        lc rgb "#c03020" dt 2 lw 1.5 front
    set label 2 sprintf("expected %s Hz", expected) at first (expected + 0), graph 0.04 \
        right offset -0.5, 0 textcolor rgb "#c03020" font "sans,9" front
}
set multiplot layout nrow, ncol title "H/V per station: windows, lognormal mean ± σ, f0 ± σf" font "sans,14"
do for [i = 1:nst] {
    s = word(stations, i)
    unset object 1
    unset arrow 3
    if (listed(curved, s) || listed(banded, s)) {
        f0 = f0s[i]
        sf = sfs[i]
        a0 = a0s[i]
        f0p = f0 == missing ? NaN : f0
        if (f0 == missing) {
            set title sprintf("%s: no peak in the band\nreliable %s/3, clear %s/6", s, rps[i], cps[i]) \
                textcolor rgb "#b01010" noenhanced
            a0 = NaN
        } else {
            set title sprintf("%s: f0 = %.3f%s Hz, A0 = %.2f\nreliable %s/3, clear %s/6%s", s, f0, \
                sf == missing ? "" : sprintf(" ± %.3f", sf), a0, rps[i], cps[i], \
                failed[i] eq "" ? "" : " (failed: " . failed[i] . ")") \
                textcolor rgb (verdict[i] ? "#000000" : "#b01010") noenhanced
            if (sf != missing && sf > 0) {
                set object 1 rect from (f0 - sf > fa[i] ? f0 - sf : fa[i]), graph 0 \
                    to (f0 + sf < fb[i] ? f0 + sf : fb[i]), graph 1 behind fc rgb "#f6d8a8" fs solid 1.0 noborder
            }
            set arrow 3 from first f0, graph 0 to first f0, graph 1 nohead lc rgb "#d07000" lw 1.5
        }
        if (listed(curved, s)) {
            plot curves_of(s) using 1:(ok($2)) with lines lw 0.6 lc rgb "#b4b4b4" title "single windows", \
                 stats_of(s) using 1:(ok($4)):(ok($5)) with filledcurves lc rgb "#9fc0e8" fs transparent solid 0.6 \
                     title "mean ± σ (windows)", \
                 stats_of(s) using 1:(ok($2)) with lines lw 2 lc rgb "#0a2a6a" title "lognormal mean", \
                 keyentry with boxes fc rgb "#f6d8a8" fs solid 1.0 title "f0 ± σf", \
                 "+" using (f0p):(a0) every ::0::0 with points pt 7 ps 1.1 lc rgb "#d07000" title "f0, A0"
        } else {
            plot mean_of(s) using 1:(seen($4, $5)):(seen($4, $6)) \
                     with filledcurves lc rgb "#c8c8c8" title "windows' range", \
                 stats_of(s) using 1:(ok($4)):(ok($5)) with filledcurves lc rgb "#9fc0e8" fs transparent solid 0.6 \
                     title "mean ± σ (windows)", \
                 stats_of(s) using 1:(ok($2)) with lines lw 2 lc rgb "#0a2a6a" title "lognormal mean", \
                 keyentry with boxes fc rgb "#f6d8a8" fs solid 1.0 title "f0 ± σf", \
                 "+" using (f0p):(a0) every ::0::0 with points pt 7 ps 1.1 lc rgb "#d07000" title "f0, A0"
        }
    } else {
        set title s textcolor rgb "#000000" noenhanced
        set label 1 "no accepted window" at graph 0.5, 0.5 center
        set key off
        plot [1:10] NaN notitle
        set key on
        unset label 1
    }
}
unset multiplot
