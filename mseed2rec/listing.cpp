// mseed2rec/listing.cpp: the listing of what the files hold, and the report of a run.
#include "mseed2rec/listing.h"

#include "recordio/recordio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>

namespace mseed2rec {

namespace {

// Fields are joined by two blanks. The kind words are padded to seven characters ("gap    "), so
// the names that follow start in one column.
std::string fields(std::initializer_list<std::string> parts) {
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : "  ") + p;
    return s + "\n";
}

// plural(1, "sample") gives "1 sample"; plural(0, "sample") gives "0 samples".
std::string plural(std::int64_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// The break between two spans of one channel.
std::string break_line(const std::string& name, const span& a, const span& b) {
    // A change of rate is reported as a gap with both rates, before any grid arithmetic, because
    // the two spans then share no interval.
    std::string line;
    if (a.rate != b.rate) {
        line = fields({"gap    ", name, format_utc(a.last()), format_utc(b.start),
                       "rate " + rate_text(a.rate) + " to " + rate_text(b.rate)});
    } else {
        // d is the step from a's last sample to b's start, in intervals. At 100 Hz a step of 25000
        // µs gives d = 2.5. k is the nearest whole number, and d − k is how far b lies off a's
        // grid.
        const double d = static_cast<double>(b.start - a.last()) * a.rate / us_per_s_real;
        const double k = std::nearbyint(d);
        char off[96];
        std::snprintf(off, sizeof off, "samples off the grid by %+.3f of an interval", d - k);
        // The tests run in order. If b starts at or before a's last sample, it is a tear back.
        // Otherwise k ≤ 1 is an offset: d = 1.4 gives k = 1. A step off the grid is a gap with the
        // offset: d = 2.6 gives |d − k| = 0.4. A whole step is a gap with k − 1 missing: d = 3.0
        // gives 2 samples missing. Written as !(… <= …), the test also sends a NaN d to the offset
        // form of gap.
        if (b.start <= a.last())
            line = fields({"overlap", name, format_utc(b.start), format_utc(a.last()), off});
        else if (k <= 1)  // no instant left out
            line = fields({"offset ", name, format_utc(a.last()), format_utc(b.start), off});
        else if (!(std::fabs(d - k) <= align_tol))
            line = fields({"gap    ", name, format_utc(a.last()), format_utc(b.start), off});
        else
            line = fields({"gap    ", name, format_utc(a.last()), format_utc(b.start),
                           plural(static_cast<std::int64_t>(k) - 1, "sample") + " missing"});
    }
    // pop_back removes the line's newline so that the leap note becomes one more field, and the
    // newline is put back after it.
    if (const run* leap = leap_at_break(a, b)) {
        line.pop_back();
        line += "  " + leap_note(leap->leap, leap->start) + "\n";
    }
    return line;
}

}  // namespace

// If writing to standard error fails, the run is ended through stop_normal rather than going on.
void note(const std::string& text) {
    if (std::fprintf(stderr, "%s: %s\n", recordio::tool(), text.c_str()) < 0)
        recordio::stop_normal();
}

std::string rate_text(double rate) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.10g Hz", rate);
    return buf;
}

// Only leap > 0 gets the positive wording; any other value gets the negative one.
std::string leap_note(int leap, utime record_start) {
    return leap > 0 ? "a positive leap second is flagged in the record from " +
                          format_utc(record_start) +
                          ": labelled in UTC across 23:59:60, the records after it overlap its "
                          "last second; convert the data before and after it apart"
                    : "a negative leap second is flagged in the record from " +
                          format_utc(record_start) +
                          ": labelled in UTC across the missing 23:59:59, the records after it "
                          "leave a second out; convert the data before and after it apart";
}

std::string listing(const store& st, const std::vector<std::vector<span>>& spans) {
    // The listing walks channel indices sorted by name, so the store's channels keep their own
    // order.
    std::vector<int> order(st.channels.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return st.channels[static_cast<std::size_t>(a)].name() <
               st.channels[static_cast<std::size_t>(b)].name();
    });
    // For each channel, this counts the records without samples and notes whether any record has
    // samples. A text line is written only for a channel with no sampled record at all.
    std::vector<std::int64_t> text_records(st.channels.size(), 0);
    std::vector<bool> sampled(st.channels.size(), false);
    for (const record& r : st.records) {
        if (has_samples(r))
            sampled[static_cast<std::size_t>(r.channel)] = true;
        else
            ++text_records[static_cast<std::size_t>(r.channel)];
    }

    // Span lines go to out, while break, overlap and text lines go to breaks. The result is every
    // span line first, then every other line, each group in channel-name order.
    std::string out, breaks;
    for (const int c : order) {
        const auto cu = static_cast<std::size_t>(c);
        const std::string name = st.channels[cu].name();
        const std::vector<span>& ss = spans[cu];
        for (std::size_t k = 0; k < ss.size(); ++k) {
            const span& s = ss[k];
            out += fields({"span   ", name, format_utc(s.start), format_utc(s.last()),
                           plural(s.count, "sample"), rate_text(s.rate)});
            // A break line is made for each pair of consecutive spans, so a channel with n spans
            // gets n − 1 break lines.
            if (k > 0) breaks += break_line(name, ss[k - 1], s);
            for (const overlap& o : s.overlaps) {
                const std::string verdict =
                    plural(o.count, "sample") + (o.differ ? " differ" : " equal (merged)");
                // An overlap's sample indices become instants through its span: the samples run
                // from o.first to o.first + o.count − 1.
                const std::string from = format_utc(s.time_of(o.first));
                const std::string to = format_utc(s.time_of(o.first + o.count - 1));
                breaks += o.leap == 0 ? fields({"overlap", name, from, to, verdict})
                                      : fields({"overlap", name, from, to, verdict,
                                                leap_note(o.leap, o.leap_from)});
            }
        }
        if (!sampled[cu] && text_records[cu] > 0)
            breaks += fields({"text   ", name,
                              plural(text_records[cu], "record") +
                                  " without samples (text or empty), left out"});
    }
    return out + breaks;
}

std::string describe_channel(const store& st, int channel, const std::vector<span>& spans,
                             bool kept_only) {
    // The sample count sums all spans. A std::set holds the encodings, so each distinct encoding,
    // byte order and record length is named once, in sorted order, and joined with ", ".
    std::int64_t n = 0;
    for (const span& s : spans) n += s.count;
    std::set<std::string> encodings;
    for (const record& r : st.records) {
        // With kept_only, records whose data pointer is null are skipped, so only records whose
        // samples were kept are described.
        if (r.channel != channel || !has_samples(r) || (kept_only && r.data == nullptr)) continue;
        encodings.insert(encoding_name(r.encoding) + " (" +
                         (r.big_endian ? "big-endian, " : "little-endian, ") +
                         std::to_string(r.reclen) + "-byte records)");
    }
    std::string enc;
    for (const std::string& e : encodings) enc += (enc.empty() ? "" : ", ") + e;
    std::string line = st.channels[static_cast<std::size_t>(channel)].name();
    // A channel without spans gets just its name and "no samples read", with no encodings.
    if (spans.empty()) return line + ": no samples read";
    // The rate shown is the first span's rate.
    line += " " + format_utc(spans.front().start) + " to " + format_utc(spans.back().last()) +
            ", " + plural(n, "sample") + " in " +
            plural(static_cast<std::int64_t>(spans.size()), "span") + ", " +
            rate_text(spans.front().rate) + ", " + enc;
    return line;
}

}  // namespace mseed2rec
