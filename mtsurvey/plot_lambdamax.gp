# Draws the longest wavelength that the centreless circular-array method can use, λmax = v / f
# from lambdalim's output, against frequency, with the noise-to-signal ratio it came from.
# Run in the results folder of a survey run. Reads lambdalim.out (f in Hz, v = f·λmax in m/s)
# and lambdalim.in (from its third line: f, ε). Writes lambdamax.png.
# Set by the caller: radius (m), nsensor (sensors on the circle), alpha (tolerated bias).

if (strstrt(GPVAL_TERMINALS, "pngcairo") > 0) {
    set terminal pngcairo size 1200,800 font "sans,13"
} else {
    set terminal png size 1200,800 font "sans,13"
}
set encoding utf8
set output "lambdamax.png"

set title sprintf("Longest usable wavelength of the CCA method: r = %g m, %d sensors, tolerated bias %g %%", \
                  radius, nsensor, 100 * alpha) font "sans,15"
set xlabel "frequency (Hz)"
set ylabel "λ_{max} = v / f (m)"
set y2label "noise-to-signal ratio ε"
set xrange [0:*]
set yrange [0:*]
set y2range [0:*]
set ytics nomirror
set y2tics
set grid
set key top center box opaque

plot "lambdalim.out" using 1:($2 / $1) with linespoints pt 7 ps 0.8 lw 2 lc rgb "#1f4f9f" \
         title "λ_{max} (left axis)", \
     "lambdalim.in" every ::2 using 1:2 axes x1y2 with lines dt 2 lw 2 lc rgb "#c0501f" \
         title "noise-to-signal ratio ε (right axis)"
