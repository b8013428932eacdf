# summary.awk: writes a survey's results/summary.txt from the description of its records and its
# result files (run in the folder that holds results/).
#
# Input: the description of the records that mseed2rec wrote (one item per line):
#   origin UTC RATE INTERVAL; station ...; gap / overlap / offgrid NET.STA.LOC.CHA FROM TO N
#   (a gap's FROM or TO "-": it reaches the start or the end of the survey span);
#   segment K FIRST LINES FROM TO LINE (LINE "-": not written); records ...
# Set by the caller: stations (blank-separated), ncenter, ncircle, radius (m), window (s),
# overlap (%), dispersion (the file of the summary's lines on the dispersion curves that
# mtsurvey-dispersion wrote, or empty when phasevel did not run), idhv (arrayplan's plan),
# expected_peak (the frequency, in Hz, at which survey.conf expects the H/V peak, or empty),
# logmean (1 when the means are of the common logarithms of the ratios: the peak's value is then
# a logarithm, and its column says so). In the environment: MTS_LAMBDA_SOURCE (what lambdalim
# read, empty when it did not run) and MTS_LAMBDA_WHY (why it did not), MTS_PV_WHY (why there
# are no phase velocities).
# Reads: results/windows.txt (number, segment, start, verdict), results/hv/STATION/windows.txt
# (hvratio's list of the curves it wrote: one line per window), results/hv/STATION/mean.txt (the
# mean curve's records: x, mean, std, count, min, max, half95, half99), results/lambdalim.out
# (f, v).
#
# Values are copied from the files as they are written there (times, counts, the peak's
# frequency and ratio), never reformatted; the one computed figure is λmax = v / f, printed
# with two decimals.

function field_or_none(v) { return v == "" ? "-" : v }

$1 == "origin" { origin = $2; rate = $3; interval = $4 }
$1 == "gap" {
    breaks[++nbreak] = sprintf("gap %s %s, %s samples missing", $2, \
        $3 == "-" ? "before " $4 : $4 == "-" ? "after " $3 : "from " $3 " to " $4, $5)
}
$1 == "overlap" { breaks[++nbreak] = sprintf("overlap %s from %s to %s, %s samples differ", $2, $3, $4, $5) }
$1 == "offgrid" { breaks[++nbreak] = sprintf("offgrid %s from %s to %s, %s samples off the sampling grid, left out", $2, $3, $4, $5) }
$1 == "segment" {
    nseg++
    seg_from[nseg] = $5
    seg_to[nseg] = $6
    seg_lines[nseg] = $4
    seg_written[nseg] = $7 != "-"
}

END {
    nst = split(stations, st, " ")
    print "survey summary"
    printf "stations: %d (%d at the centre, %d on the circle of radius %s m)\n", nst, ncenter, ncircle, radius
    printf "records: from %s, %s Hz (interval %s s), %d segment%s of data common to every station\n", \
        origin, rate, interval, nseg, nseg == 1 ? "" : "s"

    ncand = 0
    nacc = 0
    rejected = ""
    while ((getline line < "results/windows.txt") > 0) {
        split(line, w, " ")
        ncand++
        seg_windows[w[2]]++
        if (w[4] == 1) nacc++
        else rejected = rejected " " w[1]
    }
    close("results/windows.txt")
    for (k = 1; k <= nseg; k++) {
        n = seg_windows[k] + 0
        printf "segment %d: %s to %s, %s samples, %s\n", k, seg_from[k], seg_to[k], seg_lines[k], \
            !seg_written[k] ? "not written (too short)" : n == 0 ? "no window (too short)" : \
            n " window" (n == 1 ? "" : "s")
    }
    if (nbreak == 0) print "gaps: none"
    for (i = 1; i <= nbreak; i++) print breaks[i]
    printf "candidate windows: %d of %s s, overlap %s %%\n", ncand, window, overlap
    printf "windows accepted: %d of %d%s\n", nacc, ncand, \
        rejected == "" ? "" : " (rejected:" rejected ")"
    print ""

    if (idhv != 1) {
        print "H/V: not computed (arrayplan plans no H/V analysis)"
    } else {
        printf "%-16s %8s %16s %16s\n", "station", "windows", "peak_f_Hz", \
            logmean == 1 ? "peak_log10_hv" : "peak_hv"
        for (i = 1; i <= nst; i++) {
            s = st[i]
            n = 0
            f = "hv/" s "/windows.txt"
            while ((getline line < ("results/" f)) > 0) if (line ~ /[^ \t]/) n++
            close("results/" f)
            # The peak: the largest mean of a record that holds a value (count above 0, mean not
            # 999); the first such record wins a tie.
            best = ""
            bx = ""
            bv = ""
            m = "results/hv/" s "/mean.txt"
            while ((getline line < m) > 0) {
                split(line, r, " ")
                if (r[4] + 0 > 0 && r[2] + 0 != 999 && (best == "" || r[2] + 0 > best)) {
                    best = r[2] + 0
                    bx = r[1]
                    bv = r[2]
                }
            }
            close(m)
            printf "%-16s %8d %16s %16s\n", s, n, field_or_none(bx), field_or_none(bv)
            if (bx != "") {
                if (npeak == 0 || bx + 0 < plo) plo = bx + 0
                if (npeak == 0 || bx + 0 > phi) phi = bx + 0
                npeak++
            }
        }
        # Where survey.conf expects the peak (a site's known resonance; in the example survey, the
        # one planted in its records), against the stations' peaks.
        if (expected_peak != "" && npeak > 0)
            printf "H/V peak expected at %s Hz: the stations' peaks lie from %.3f to %.3f Hz (%+.1f %% to %+.1f %%)\n", \
                expected_peak, plo, phi, 100 * (plo / expected_peak - 1), 100 * (phi / expected_peak - 1)
    }
    print ""

    lambda_source = ENVIRON["MTS_LAMBDA_SOURCE"]
    if (lambda_source == "") {
        print "lambda_max: not computed (" ENVIRON["MTS_LAMBDA_WHY"] ")"
    } else {
        k = 0
        while ((getline line < "results/lambdalim.out") > 0) {
            split(line, r, " ")
            if (r[1] + 0 <= 0) continue
            l = r[2] / r[1]
            if (k == 0 || l < lmin) { lmin = l; fmin = r[1] }
            if (k == 0 || l > lmax) { lmax = l; fmax = r[1] }
            k++
        }
        close("results/lambdalim.out")
        if (k == 0) print "lambda_max: no frequency in " lambda_source
        else printf "lambda_max: from %.2f m (f = %s Hz) to %.2f m (f = %s Hz), %d frequencies, from %s\n", \
            lmin, fmin, lmax, fmax, k, lambda_source
    }
    print ""

    # The dispersion curves: mtsurvey-dispersion's lines, as they stand.
    if (dispersion == "") print "phase velocities: not computed (" ENVIRON["MTS_PV_WHY"] ")"
    while (dispersion != "" && (getline line < dispersion) > 0) print line
}
