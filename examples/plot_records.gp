# Draws the records of every station over the whole survey, one panel per component, with the
# candidate windows shaded by their verdict: accepted green, rejected red.
# Run in the output folder of run.sh. Reads survey/<station>.txt (time, Z, N, E) and windows.txt
# (window number, start in s, 1 accepted / 0 rejected). Writes records.png.
# Set by the caller: stations (station names, blank-separated), twin (window length in s), and
# gain (counts per um/s of the records; 1 when not set).

if (strstrt(GPVAL_TERMINALS, "pngcairo") > 0) {
    set terminal pngcairo size 1800,2000 font "sans,13"
} else {
    set terminal png size 1800,2000 font "sans,13"
}
set encoding utf8
set output "records.png"

if (!exists("gain")) gain = 1.0
nst = words(stations)
spacing = 30.0                       # vertical distance between two traces, um/s
ylo = -0.75 * spacing
yhi = (nst - 1) * spacing + 0.75 * spacing
ymid = 0.5 * (ylo + yhi)
yhalf = 0.5 * (yhi - ylo)
offset(i) = (nst - i) * spacing      # the first station on top

set xrange [0:600]
set yrange [ylo:yhi]
set xtics 50 nomirror
set mxtics 5
set ytics nomirror
set ytics ()
do for [i = 1:nst] { set ytics add (word(stations, i) offset(i)) }
set grid xtics
set lmargin 16
set rmargin 4
set style fill solid 1.0 noborder

set tics front
set multiplot title "Example survey: ten minutes of ambient noise at seven stations, and the candidate windows gausspick accepted or rejected" font "sans,17"

# Three panels of the whole survey, one per component.
comp_name(c) = c == 1 ? "Z (vertical)" : c == 2 ? "N (north)" : "E (east)"
do for [c = 1:3] {
    set origin 0, 0.95 - c * 0.225
    set size 1, 0.225
    set title (comp_name(c) . " component; the candidate windows are numbered at the top") font "sans,14"
    set ylabel "station\n(traces 30 µm/s apart)"
    set xlabel (c == 3 ? "time (s)" : "")
    if (c == 1) {
        set key at screen 0.5, 0.955 center center horizontal maxrows 1 samplen 2 font "sans,13"
    } else {
        unset key
    }
    plot "windows.txt" using ($3 == 1 ? $2 + 0.5 * twin : NaN):(ymid):(0.5 * twin):(yhalf) \
             with boxxyerror lc rgb "#cdeccd" title "accepted window", \
         "windows.txt" using ($3 == 0 ? $2 + 0.5 * twin : NaN):(ymid):(0.5 * twin):(yhalf) \
             with boxxyerror lc rgb "#f6c6c6" title "rejected window", \
         "windows.txt" using ($2 + 0.5 * twin):(yhi - 0.08 * spacing):(sprintf("%d", $1)) \
             with labels font "sans,11" notitle, \
         for [i = 1:nst] sprintf("survey/%s.txt", word(stations, i)) \
             using 1:(column(c + 1) / gain + offset(i)) with lines lw 0.6 lc rgb "#1f3f7f" \
             title (i == 1 ? "ground velocity (µm/s)" : "")
}

# Close-ups of the three transients that spoil windows 3, 7 and 11 (Z component).
unset key
set grid xtics ytics
set ytics auto
set mxtics default
set yrange [*:*]
set xtics auto
set lmargin 10
set ylabel "Z (µm/s)"
set xlabel "time (s)"
zoom_file(s) = sprintf("survey/%s.txt", s)
set origin 0, 0
set size 0.34, 0.26
set title "close-up of window 3: footsteps next to st04" font "sans,13"
set xrange [99.5:103.5]
plot zoom_file("st04") using 1:($2 / gain) with lines lw 1 lc rgb "#1f3f7f"
set origin 0.33, 0
set title "close-up of window 7: vehicle burst, clipped at ±12 µm/s (st03)" font "sans,13"
set xrange [261:271]
plot zoom_file("st03") using 1:($2 / gain) with lines lw 1 lc rgb "#1f3f7f"
set origin 0.66, 0
set title "close-up of window 11: st06 dead from 420 to 431 s" font "sans,13"
set xrange [415:436]
plot zoom_file("st06") using 1:($2 / gain) with lines lw 1 lc rgb "#1f3f7f"
unset multiplot
