# Draws every station's records over the survey's span, one panel per component, each trace
# scaled to its largest absolute value, with the candidate windows shaded by their verdict
# (accepted green, rejected red) and the gaps between the segments of common data in grey.
# Each trace is drawn from its envelope per pixel column: a band from the lowest to the highest
# value of each column, broken at each gap, and a line through the middle of each column (which
# keeps a flat stretch, where the band has no height, in sight).
# Run in the results folder of a survey run. Reads ../plot/STATION.txt (x, then the lowest and
# highest Z, N and E of each column) and ../plot/STATION.scale (the largest absolute Z, N, E),
# ../plot/segments.txt (from and to of each segment, s), and windows.txt (number, segment, start
# in s, 1 accepted / 0 rejected). Writes records.png.
# Set by the caller: stations (blank-separated), twin (window length, s).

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
# The span: from the origin to the end of the last segment; gaps where the segments leave room.
stats "../plot/segments.txt" using 1:2 nooutput
tend = STATS_max_y
gaps = STATS_records > 1 || STATS_min_x > 0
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
    set xlabel (c == 3 ? "time from the origin of the records (s)" : "")
    if (c == 1) {
        set key at screen 0.5, 0.965 center center horizontal maxrows 1 samplen 2
    } else {
        unset key
    }
    plot "+" every ::0::0 using (gaps ? 0.5 * tend : NaN):(ymid):(0.5 * tend):(yhalf) \
             with boxxyerror lc rgb "#d8d8d8" title (gaps ? "gap (no data common to every station)" : ""), \
         "../plot/segments.txt" using (gaps ? 0.5 * ($1 + $2) : NaN):(ymid):(0.5 * ($2 - $1)):(yhalf) \
             with boxxyerror lc rgb "#ffffff" notitle, \
         "windows.txt" using ($4 == 1 ? $3 + 0.5 * twin : NaN):(ymid):(0.5 * twin):(yhalf) \
             with boxxyerror lc rgb "#cdeccd" title "accepted window", \
         "windows.txt" using ($4 == 0 ? $3 + 0.5 * twin : NaN):(ymid):(0.5 * twin):(yhalf) \
             with boxxyerror lc rgb "#f6c6c6" title "rejected window", \
         for [i = 1:nst] sprintf("../plot/%s.txt", word(stations, i)) \
             using 1:(0.45 * column(2 * c) / scale[3 * (i - 1) + c] + offset(i)): \
                   (0.45 * column(2 * c + 1) / scale[3 * (i - 1) + c] + offset(i)) \
             with filledcurves fs solid 1.0 noborder lc rgb "#1f3f7f" notitle, \
         for [i = 1:nst] sprintf("../plot/%s.txt", word(stations, i)) \
             using 1:(0.225 * (column(2 * c) + column(2 * c + 1)) / scale[3 * (i - 1) + c] + offset(i)) \
             with lines lw 0.6 lc rgb "#1f3f7f" title (i == 1 ? "records" : "")
}
unset multiplot
