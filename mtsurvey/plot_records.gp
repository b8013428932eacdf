# Draws every station's records over the whole common span, one panel per component, each trace
# scaled to its largest absolute value, with the candidate windows shaded by their verdict:
# accepted green, rejected red.
# Run in the results folder of a survey run. Reads ../plot/STATION.txt (time, Z, N, E, thinned)
# and ../plot/STATION.scale (the largest absolute Z, N, E), and windows.txt (number, start in s,
# 1 accepted / 0 rejected). Writes records.png.
# Set by the caller: stations (blank-separated), twin (window length, s), tend (span, s).

if (strstrt(GPVAL_TERMINALS, "pngcairo") > 0) {
    set terminal pngcairo size 1800,1600 font "sans,12"
} else {
    set terminal png size 1800,1600 font "sans,12"
}
set encoding utf8
set output "records.png"

nst = words(stations)
array scale[3 * nst]
do for [i = 1:nst] {
    f = sprintf("../plot/%s.scale", word(stations, i))
    do for [c = 1:3] {
        stats f using c nooutput
        scale[3 * (i - 1) + c] = STATS_max > 0 ? STATS_max : 1
    }
}
offset(i) = nst - i          # the first station on top
ylo = -0.75
yhi = nst - 0.25
ymid = 0.5 * (ylo + yhi)
yhalf = 0.5 * (yhi - ylo)

set xrange [0:tend]
set yrange [ylo:yhi]
set ytics nomirror
set ytics ()
do for [i = 1:nst] { set ytics add (word(stations, i) offset(i)) }
set grid xtics
set lmargin 18
set rmargin 4
set style fill solid 1.0 noborder
set tics front
set multiplot title "Records of every station (each trace scaled to its largest value) and the candidate windows" font "sans,15"
comp_name(c) = c == 1 ? "Z (vertical)" : c == 2 ? "N (north)" : "E (east)"
do for [c = 1:3] {
    set origin 0, 0.96 - c * 0.32
    set size 1, 0.32
    set title comp_name(c) font "sans,13"
    set xlabel (c == 3 ? "time since the start of the common span (s)" : "")
    if (c == 1) {
        set key at screen 0.5, 0.965 center center horizontal maxrows 1 samplen 2
    } else {
        unset key
    }
    plot "windows.txt" using ($3 == 1 ? $2 + 0.5 * twin : NaN):(ymid):(0.5 * twin):(yhalf) \
             with boxxyerror lc rgb "#cdeccd" title "accepted window", \
         "windows.txt" using ($3 == 0 ? $2 + 0.5 * twin : NaN):(ymid):(0.5 * twin):(yhalf) \
             with boxxyerror lc rgb "#f6c6c6" title "rejected window", \
         for [i = 1:nst] sprintf("../plot/%s.txt", word(stations, i)) \
             using 1:(0.45 * column(c + 1) / scale[3 * (i - 1) + c] + offset(i)) \
             with lines lw 0.6 lc rgb "#1f3f7f" title (i == 1 ? "records" : "")
}
unset multiplot
