// mseed2rec/timeline.cpp: a channel's records sorted into continuous spans.
#include "mseed2rec/timeline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace mseed2rec {

namespace {

std::size_t sample_size(char type) { return type == 'd' ? 8 : 4; }

const void* advance(const void* data, char type, std::int64_t n) {
    return static_cast<const char*>(data) + static_cast<std::size_t>(n) * sample_size(type);
}

// The run of the span that holds span index j (runs are in order and contiguous).
std::size_t run_holding(const span& s, std::int64_t j) {
    const auto it = std::upper_bound(s.runs.begin(), s.runs.end(), j,
                                     [](std::int64_t v, const run& r) { return v < r.first; });
    return static_cast<std::size_t>(it - s.runs.begin()) - 1;
}

bool same_value(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Whether the record's samples and the span's from index k on, n of them, are all at hand.
bool at_hand(const span& s, std::int64_t k, const record& r, std::int64_t n) {
    if (r.data == nullptr) return false;
    for (std::size_t ri = run_holding(s, k); ri < s.runs.size() && s.runs[ri].first < k + n; ++ri)
        if (s.runs[ri].data == nullptr) return false;
    return true;
}

// Whether the record's first n samples equal the span's from index k on.
bool equal_samples(const span& s, std::int64_t k, const record& r, std::int64_t n) {
    const run rec_run{0, r.count, r.type, r.data, r.start, 0, r.leap};
    std::int64_t done = 0;
    for (std::size_t ri = run_holding(s, k); done < n; ++ri) {
        const run& sr = s.runs[ri];
        const std::int64_t from = k + done - sr.first;
        const std::int64_t m = std::min(n - done, sr.count - from);
        if (sr.type == r.type) {
            if (std::memcmp(advance(sr.data, sr.type, from), advance(r.data, r.type, done),
                            static_cast<std::size_t>(m) * sample_size(r.type)) != 0) {
                // Bytes differ; values may still be equal (0.0 and -0.0, NaNs of another kind).
                for (std::int64_t j = 0; j < m; ++j)
                    if (!same_value(sample_at(sr, from + j), sample_at(rec_run, done + j)))
                        return false;
            }
        } else {
            for (std::int64_t j = 0; j < m; ++j)
                if (!same_value(sample_at(sr, from + j), sample_at(rec_run, done + j)))
                    return false;
        }
        done += m;
    }
    return true;
}

}  // namespace

utime instant(utime start, std::int64_t k, double rate) {
    return start + std::llround(static_cast<double>(k) * us_per_s_real / rate);
}

utime span::time_of(std::int64_t k) const {
    if (runs.empty()) return instant(start, k, rate);
    const run& r = k < 0 ? runs.front() : k >= count ? runs.back() : runs[run_holding(*this, k)];
    return r.time_of(k, rate);
}

const run* leap_at_break(const span& a, const span& b) {
    if (!a.runs.empty() && a.runs.back().leap != 0) return &a.runs.back();
    if (!b.runs.empty() && b.runs.front().leap != 0) return &b.runs.front();
    return nullptr;
}

double sample_at(const run& r, std::int64_t k) {
    const auto i = static_cast<std::size_t>(k);
    switch (r.type) {
    case 'i': return static_cast<double>(static_cast<const std::int32_t*>(r.data)[i]);
    case 'f': return static_cast<double>(static_cast<const float*>(r.data)[i]);
    default: return static_cast<const double*>(r.data)[i];
    }
}

namespace {

// Step 1: the record's place k on the span's grid, when it continues the span: the same rate, an
// offset from the grid within align_tol, and no gap after the span's end. Written !(>) so that a
// NaN offset starts a new span.
bool continues(const span& s, const record& r, std::int64_t& k) {
    if (r.rate != s.rate) return false;
    const double pos = static_cast<double>(r.start - s.start) * s.rate / us_per_s_real;
    const double k_real = std::nearbyint(pos);
    if (std::fabs(pos - k_real) > align_tol || !(k_real <= static_cast<double>(s.count)))
        return false;
    k = static_cast<std::int64_t>(k_real);
    return true;
}

// Step 2: the `shared` samples from k that the record shares with the span, compared, noted as an
// overlap (joined to the last one when they touch and agree in their verdict).
void note_overlap(span& s, const record& r, std::int64_t k, std::int64_t shared) {
    const bool compared = at_hand(s, k, r, shared);
    const bool differ = compared && !equal_samples(s, k, r, shared);
    // A leap second flagged by the record or by one of those it overlaps.
    std::int8_t leap = r.leap;
    utime leap_from = r.start;
    for (std::size_t ri = run_holding(s, k);
         leap == 0 && ri < s.runs.size() && s.runs[ri].first < k + shared; ++ri) {
        leap = s.runs[ri].leap;
        leap_from = s.runs[ri].start;
    }
    overlap* last = s.overlaps.empty() ? nullptr : &s.overlaps.back();
    if (last != nullptr && last->differ == differ && last->compared == compared &&
        last->first + last->count >= k) {
        last->count = std::max(last->first + last->count, k + shared) - last->first;
        if (last->leap == 0 && leap != 0) {
            last->leap = leap;
            last->leap_from = leap_from;
        }
    } else {
        s.overlaps.push_back({k, shared, differ, compared, leap, leap != 0 ? leap_from : 0});
    }
}

// Step 3: the record's samples beyond the span's end (after the `shared` ones) as a new run.
void extend(span& s, const record& r, std::int64_t shared) {
    const std::int64_t skip = std::max<std::int64_t>(shared, 0);
    s.runs.push_back({s.count, r.count - skip, r.type,
                      r.data == nullptr ? nullptr : advance(r.data, r.type, skip), r.start,
                      static_cast<std::int32_t>(skip), r.leap});
    s.count += r.count - skip;
}

span new_span(const record& r) {
    span s;
    s.channel = r.channel;
    s.start = r.start;
    s.rate = r.rate;
    s.count = r.count;
    s.runs.push_back({0, r.count, r.type, r.data, r.start, 0, r.leap});
    return s;
}

}  // namespace

std::vector<span> build_spans(const std::vector<const record*>& records) {
    std::vector<const record*> recs;
    for (const record* r : records)
        if (has_samples(*r)) recs.push_back(r);
    std::stable_sort(recs.begin(), recs.end(), [](const record* a, const record* b) {
        if (a->start != b->start) return a->start < b->start;
        if (a->file != b->file) return a->file < b->file;
        return a->offset < b->offset;
    });

    std::vector<span> spans;
    for (const record* r : recs) {
        std::int64_t k = 0;
        if (spans.empty() || !continues(spans.back(), *r, k)) {
            spans.push_back(new_span(*r));
            continue;
        }
        span& s = spans.back();
        const std::int64_t shared = std::min(s.count - k, r->count);
        if (shared > 0) note_overlap(s, *r, k, shared);
        if (r->count > shared) extend(s, *r, shared);
    }
    return spans;
}

void join_runs(std::vector<run>& runs, double rate) {
    const double w = us_per_s_real / rate;
    // Every instant start + k*w exactly: w a whole number that times the rate gives 10^6.
    const bool whole = w == std::nearbyint(w) && w * rate == us_per_s_real;
    std::size_t n = 0;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        run r = runs[k];
        r.data = nullptr;
        if (whole && n > 0) {
            run& p = runs[n - 1];
            if (p.first + p.count == r.first && p.leap == r.leap && p.type == r.type &&
                p.time_of(r.first, rate) == r.time_of(r.first, rate)) {
                p.count += r.count;
                continue;
            }
        }
        runs[n++] = r;
    }
    runs.resize(n);
    runs.shrink_to_fit();
}

void drop_samples(span& s) { join_runs(s.runs, s.rate); }

std::vector<std::size_t> records_near_overlaps(const store& st,
                                               const std::vector<const record*>& records,
                                               const std::vector<span>& spans) {
    std::vector<std::pair<double, double>> times;  // each overlap's, an interval wider each side
    for (const span& s : spans)
        for (const overlap& o : s.overlaps)
            times.emplace_back(static_cast<double>(s.time_of(o.first - 1)),
                               static_cast<double>(s.time_of(o.first + o.count)));
    std::vector<std::size_t> out;
    if (times.empty()) return out;
    for (const record* r : records) {
        const double dt_us = us_per_s_real / r->rate;
        const double first = static_cast<double>(r->start) - dt_us;
        const double after = static_cast<double>(r->start) + static_cast<double>(r->count) * dt_us;
        for (const auto& [a, b] : times) {
            if (first <= b && after >= a) {
                out.push_back(static_cast<std::size_t>(r - st.records.data()));
                break;
            }
        }
    }
    return out;
}

std::vector<std::vector<const record*>> records_by_channel(const store& st, bool kept_only) {
    std::vector<std::vector<const record*>> out(st.channels.size());
    for (const record& r : st.records)
        if (has_samples(r) && (r.data != nullptr || !kept_only))
            out[static_cast<std::size_t>(r.channel)].push_back(&r);
    return out;
}

}  // namespace mseed2rec
