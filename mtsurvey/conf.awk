# conf.awk: reads a survey's settings (survey.conf) as data and checks every one of them.
#
# Input: lines "key = value" (blanks around the key and the value are dropped); empty lines and
# lines whose first non-blank character is '#' are skipped; a line may end in CR LF.
# Output (standard output), when every setting is right: one line "key=value" per key, in a
# fixed order, defaults filled in, lists with single blanks, and the derived values
#   ncenter, ncircle   the number of stations at the centre and on the circle
#   radius_km          the radius in kilometres (arrayplan's unit), the decimal point moved
#                      three places: the digits are the user's own, nothing is rounded
# Failures: one line per wrong setting on standard error, "FILE:LINE: KEY: what is wrong" or
# "FILE: KEY: missing (...)", and exit status 1. Set by the caller: file (the name shown).
#
# The keys, their values and their defaults are those of the README's survey.conf table.

function fail(line, key, what) {
    printf "%s:%d: %s: %s\n", file, line, key, what > "/dev/stderr"
    bad = 1
}

function fail_missing(key, what) {
    printf "%s: %s: missing (%s)\n", file, key, what > "/dev/stderr"
    bad = 1
}

function is_decimal(v) {
    return v ~ /^[+]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][-+]?[0-9]+)?$/
}

function is_plain_decimal(v) {
    return v ~ /^([0-9]+[.]?[0-9]*|[.][0-9]+)$/
}

# NET.STA.LOC: three parts, the station code not empty.
function is_station_id(v) {
    return v ~ /^[A-Za-z0-9_-]*[.][A-Za-z0-9_-]+[.][A-Za-z0-9_-]*$/
}

# UTC date and time, ISO 8601: 2024-05-01T12:00:00, fractions of a second and a final Z allowed.
function is_utc_time(v) {
    return v ~ /^[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-6][0-9]([.][0-9]+)?Z?$/
}

# The decimal point of a plain decimal moved three places to the left: "30" -> "0.030",
# "12.5" -> "0.0125", "1500" -> "1.500". No digit is computed.
function metres_to_km(v,    ip, fp, dot) {
    dot = index(v, ".")
    if (dot) {
        ip = substr(v, 1, dot - 1)
        fp = substr(v, dot + 1)
    } else {
        ip = v
        fp = ""
    }
    while (length(ip) < 4) ip = "0" ip
    while (length(ip) > 4 && substr(ip, 1, 1) == "0") ip = substr(ip, 2)
    return substr(ip, 1, length(ip) - 3) "." substr(ip, length(ip) - 2) fp
}

# The words of a list, joined by single blanks; n_words holds their number.
function words(v,    n, i, a, out) {
    n = split(v, a, /[ \t]+/)
    out = ""
    n_words = 0
    for (i = 1; i <= n; i++) {
        if (a[i] == "") continue
        out = out (n_words ? " " : "") a[i]
        n_words++
    }
    return out
}

BEGIN {
    known = " center circle radius components skip files channels start end window overlap " \
            "hv_fmin hv_fmax hv_nfreq hv_bandwidth hv_taper hv_horizontal hv_expected_peak " \
            "runmean_log runmean_xlimit nsr bias "
    bad = 0
}

{
    sub(/\r$/, "")
    text = $0
    sub(/^[ \t]+/, "", text)
    if (text == "" || substr(text, 1, 1) == "#") next
    eq = index(text, "=")
    if (!eq) {
        fail(NR, "survey.conf", "not a line key = value: " text)
        next
    }
    key = substr(text, 1, eq - 1)
    val = substr(text, eq + 1)
    sub(/[ \t]+$/, "", key)
    sub(/^[ \t]+/, "", val)
    sub(/[ \t]+$/, "", val)
    if (index(known, " " key " ") == 0 || key == "") {
        fail(NR, key == "" ? "survey.conf" : key, "unknown key" (key == "" ? " (nothing before =)" : ""))
        next
    }
    if (key in seen) {
        fail(NR, key, "given twice (also on line " seen[key] ")")
        next
    }
    seen[key] = NR
    value[key] = val
}

# Each key's check; value[] holds the text as given.
function check(key, line,    v, n, i, a, id) {
    v = value[key]
    if (key == "center" || key == "circle") {
        v = words(v)
        n = split(v, a, " ")
        for (i = 1; i <= n; i++) {
            if (!is_station_id(a[i])) {
                fail(line, key, "'" a[i] "' is not a station NET.STA.LOC")
                continue
            }
            if (a[i] in station_key) {
                fail(line, key, a[i] " is listed twice (also in " station_key[a[i]] ")")
                continue
            }
            station_key[a[i]] = key
        }
        out[key] = v
        count[key] = n
    } else if (key == "radius") {
        if (!is_plain_decimal(v) || !(v + 0 > 0))
            fail(line, key, "'" v "' is not a radius in metres (a decimal number above 0)")
        out[key] = v
    } else if (key == "components") {
        if (v !~ /^[123]$/) fail(line, key, "'" v "' is not 1 (vertical), 2 (horizontal) or 3 (all)")
        out[key] = v
    } else if (key == "skip" || key == "runmean_log") {
        if (v !~ /^[01]$/) fail(line, key, "'" v "' is not 0 or 1")
        out[key] = v
    } else if (key == "files") {
        out[key] = words(v)
        if (n_words == 0) fail(line, key, "no file named")
    } else if (key == "channels") {
        if (v !~ /^[A-Za-z0-9]+,[A-Za-z0-9]+,[A-Za-z0-9]+$/)
            fail(line, key, "'" v "' is not three channel codes Z,N,E (such as HHZ,HHN,HHE)")
        out[key] = v
    } else if (key == "start" || key == "end") {
        if (!is_utc_time(v)) fail(line, key, "'" v "' is not a UTC time such as 2024-05-01T12:00:00")
        out[key] = v
    } else if (key == "window") {
        if (!is_decimal(v) || !(v + 0 > 0)) fail(line, key, "'" v "' is not a length in seconds above 0")
        out[key] = v
    } else if (key == "overlap") {
        if (!is_decimal(v) || !(v + 0 >= 0 && v + 0 < 100))
            fail(line, key, "'" v "' is not a percentage from 0 up to (not including) 100")
        out[key] = v
    } else if (key == "runmean_xlimit") {
        if (!is_decimal(v) && v !~ /^-([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][-+]?[0-9]+)?$/)
            fail(line, key, "'" v "' is not a number")
        out[key] = v
    } else if (key == "bias") {
        if (!is_decimal(v) || !(v + 0 > 0 && v + 0 < 1))
            fail(line, key, "'" v "' is not a tolerated bias between 0 and 1 (such as 0.05)")
        out[key] = v
    } else if (key == "nsr") {
        if (v == "") fail(line, key, "no file named")
        out[key] = v
    } else if (key == "hv_fmin" || key == "hv_fmax" || key == "hv_expected_peak") {
        if (!is_decimal(v) || !(v + 0 > 0)) fail(line, key, "'" v "' is not a frequency in Hz above 0")
        out[key] = v
    } else if (key == "hv_nfreq") {
        if (v !~ /^[0-9]+$/ || v + 0 < 2 || v + 0 > 10000)
            fail(line, key, "'" v "' is not a number of frequencies from 2 to 10000")
        out[key] = v
    } else if (key == "hv_bandwidth") {
        if (v != "none" && (!is_decimal(v) || !(v + 0 > 0)))
            fail(line, key, "'" v "' is not a bandwidth coefficient above 0 (such as 40) or none")
        out[key] = v
    } else if (key == "hv_taper") {
        if (!is_decimal(v) || !(v + 0 >= 0 && v + 0 <= 0.5))
            fail(line, key, "'" v "' is not a fraction from 0 to 0.5")
        out[key] = v
    } else if (key == "hv_horizontal") {
        if (v != "quadratic" && v != "geometric") fail(line, key, "'" v "' is not quadratic or geometric")
        out[key] = v
    }
}

END {
    # Defaults of the keys that may be left out.
    default["center"] = ""
    default["components"] = "3"
    default["skip"] = "0"
    default["files"] = ""
    default["channels"] = ""
    default["start"] = ""
    default["end"] = ""
    default["window"] = "40.96"
    default["overlap"] = "0"
    default["hv_fmin"] = ""
    default["hv_fmax"] = ""
    default["hv_nfreq"] = ""
    default["hv_bandwidth"] = ""
    default["hv_taper"] = ""
    default["hv_horizontal"] = ""
    default["hv_expected_peak"] = ""
    default["runmean_log"] = "0"
    default["runmean_xlimit"] = "1e30"
    default["nsr"] = ""
    default["bias"] = "0.05"

    if (!("circle" in value)) fail_missing("circle", "the stations on the circle, NET.STA.LOC each")
    if (!("radius" in value)) fail_missing("radius", "the radius of the circle in metres")
    if (("hv_fmin" in value) && ("hv_fmax" in value) && is_decimal(value["hv_fmin"]) &&
        is_decimal(value["hv_fmax"]) && !(value["hv_fmax"] + 0 > value["hv_fmin"] + 0))
        fail(seen["hv_fmax"], "hv_fmax", "'" value["hv_fmax"] "' is not above hv_fmin " value["hv_fmin"])
    if (("bias" in value) && !("nsr" in value))
        fail(seen["bias"], "bias", "given without nsr, the noise-to-signal file it is for")

    order = "center circle radius components skip files channels start end window overlap " \
            "hv_fmin hv_fmax hv_nfreq hv_bandwidth hv_taper hv_horizontal hv_expected_peak " \
            "runmean_log runmean_xlimit nsr bias"
    n = split(order, keys, " ")
    for (i = 1; i <= n; i++) {
        k = keys[i]
        if (k in value) check(k, seen[k])
        else out[k] = default[k]
    }
    if (!bad && count["center"] + count["circle"] == 0)
        fail(seen["circle"], "circle", "no station in center or circle")
    if (bad) exit 1

    for (i = 1; i <= n; i++) print keys[i] "=" out[keys[i]]
    print "ncenter=" count["center"] + 0
    print "ncircle=" count["circle"] + 0
    print "radius_km=" metres_to_km(out["radius"])
}
