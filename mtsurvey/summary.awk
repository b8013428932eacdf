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
# logmean (1 when meancurve's means, mean.txt, are of the common logarithms of the ratios). In
# the environment: MTS_LAMBDA_SOURCE (what lambdalim read, empty when it did not run) and
# MTS_LAMBDA_WHY (why it did not), MTS_PV_WHY (why there are no phase velocities).
# Reads: results/windows.txt (number, segment, start, verdict), results/hv_peaks.csv (hvpeak's
# row of each station: station, f0, sigma_f, A0, sigma_A_f0, windows, each criterion's verdict,
# the counts passed; read by the names of its header), results/hv/STATION/peak.txt (the band
# searched, and each criterion's quantity, value, relation and threshold), results/lambdalim.out
# (f, v).
#
# Values are copied from the files as they are written there (times, counts, verdicts), never
# recomputed. Two figures are computed: λmax = v / f, printed with two decimals, and where the
# stations' f0 lie against the expected peak; hvpeak's figures (ten significant digits in its
# files and in hv_peaks.csv) are shown rounded to four, as a person reads them.

# The mark of an undefined value in hvpeak's files (recordio/marks.h, written in when built).
BEGIN { missing = @MISSING_VALUE@ }

# One of hvpeak's figures as a person reads it: four significant digits, trailing zeros kept
# (0.07540), no point left alone at the end (1302, not 1302.); "-" where it is undefined
# (hvpeak's mark) or missing.
function shown(v,    x) {
    if (v == "" || v + 0 == missing) return "-"
    x = sprintf("%#.4g", v)
    sub(/\.$/, "", x)
    return x
}

# A threshold or a frequency of the grid: four significant digits at most (200, 0.05, 2.069).
function short(v) { return sprintf("%.4g", v) }

# The H/V section: per station the windows, f0 +/- sigma_f, A0, sigma_A at f0 and the criteria
# passed (hv_peaks.csv), each criterion that failed with its value and threshold (peak.txt), the
# band searched, the stations' f0 against the expected peak, and what mean.txt holds.
function hv_section(    line, h, r, row, col, n, i, s, k, nm, crit, failed, details, band, npeak, plo, phi) {
    n = 0
    while ((getline line < "results/hv_peaks.csv") > 0) {
        if (++n == 1) {
            split(line, h, ",")
            for (i in h) col[h[i]] = i
            continue
        }
        split(line, r, ",")
        s = r[col["station"]]
        row[s] = line
    }
    close("results/hv_peaks.csv")
    if (n == 0) {
        print "H/V: no curves (no window accepted)"
        return
    }
    split("reliable_i reliable_ii reliable_iii clear_i clear_ii clear_iii clear_iv clear_v clear_vi", crit, " ")

    print "H/V per station: the lognormal mean of its windows' curves and their spread (sigma_A, a factor),"
    print "the peak f0 +/- sigma_f (the windows' peaks) and A0, and the criteria of the SESAME H/V"
    print "guidelines (2004): reliable when all 3 pass, clear when 5 of 6 or all pass (results/hv/STATION/peak.txt)"
    printf "%-16s %7s %9s %3s %-9s %8s %11s  %s\n", "station", "windows", "f0_Hz", "+/-", "sigma_f", \
        "A0", "sigma_A(f0)", "criteria"
    details = ""
    band = ""
    for (i = 1; i <= nst; i++) {
        s = st[i]
        if (!(s in row)) {
            printf "%-16s %7d %9s %3s %-9s %8s %11s  %s\n", s, 0, "-", "+/-", "-", "-", "-", "-"
            continue
        }
        split(row[s], r, ",")
        failed = ""
        for (k = 1; k <= 9; k++)
            if (r[col[crit[k]]] != "pass") failed = failed (failed == "" ? "" : ", ") crit[k]
        printf "%-16s %7s %9s %3s %-9s %8s %11s  reliable %s/3, clear %s/6%s\n", s, r[col["windows"]], \
            shown(r[col["f0"]]), "+/-", shown(r[col["sigma_f"]]), shown(r[col["A0"]]), \
            shown(r[col["sigma_A_f0"]]), r[col["reliable_passed"]], r[col["clear_passed"]], \
            failed == "" ? "" : " (failed: " failed ")"
        # Each failed criterion with its value and threshold, from the station's peak.txt.
        nm = "results/hv/" s "/peak.txt"
        while ((getline line < nm) > 0) {
            split(line, h, " ")
            if (h[1] == "band" && band == "") band = short(h[2]) " to " short(h[3]) " Hz"
            if (h[1] ~ /^(reliable|clear)_/ && h[6] == "fail")
                details = details sprintf("%s %s fails: %s %s, not %s %s\n", s, h[1], h[2], \
                    h[3] + 0 == missing ? "undefined" : shown(h[3]), h[4], h[5] + 0 == missing ? "undefined" : short(h[5]))
        }
        close(nm)
        if (r[col["f0"]] + 0 != missing) {
            if (npeak == 0 || r[col["f0"]] + 0 < plo) plo = r[col["f0"]] + 0
            if (npeak == 0 || r[col["f0"]] + 0 > phi) phi = r[col["f0"]] + 0
            npeak++
        }
    }
    printf "%s", details
    if (band != "") print "peaks searched from " band " (the first and last frequency of the curves in the band)"
    # Where survey.conf expects the peak (a site's known resonance; in the example survey, the
    # one planted in its records), against the stations' f0.
    if (expected_peak != "" && npeak > 0)
        printf "H/V peak expected at %s Hz: the stations' f0 lie from %.3f to %.3f Hz (%+.1f %% to %+.1f %%)\n", \
            expected_peak, plo, phi, 100 * (plo / expected_peak - 1), 100 * (phi / expected_peak - 1)
    printf "mean.txt (meancurve) holds the running mean of the %s\n", \
        logmean == 1 ? "ratios' common logarithms (runmean_log = 1)" : "ratios themselves (runmean_log = 0)"
}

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

    if (idhv != 1) print "H/V: not computed (arrayplan plans no H/V analysis)"
    else hv_section()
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
