// Records made by the miniSEED library's packer in every encoding, byte order and a range of
// record lengths, read back: each line must hold the samples they were made from, value for
// value, and the records' gaps, overlaps and offsets must be found where they were put.
#include "mseed2rec/common_span.h"
#include "mseed2rec/records.h"
#include "mseed2rec/timeline.h"
#include "mseed2rec/tools/pack.h"
#include "mseed2rec/write_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

constexpr std::int64_t t_start = 1772323200000000;  // 2026-03-01T00:00:00Z (date -u +%s)

std::string temp_path(const std::string& name) { return ::testing::TempDir() + "m2r_" + name; }

void write_records(const std::string& path, const std::vector<std::vector<std::string>>& lists) {
    std::ofstream f(path, std::ios::binary);
    std::size_t most = 0;
    for (const auto& l : lists) most = std::max(most, l.size());
    for (std::size_t k = 0; k < most; ++k)  // interleaved, as a recorder writes them
        for (const auto& l : lists)
            if (k < l.size()) f.write(l[k].data(), static_cast<std::streamsize>(l[k].size()));
}

// The spans of every channel of the file, by channel code.
std::map<std::string, std::vector<mseed2rec::span>> spans_of(const std::string& path,
                                                             mseed2rec::store& st) {
    mseed2rec::read_files({path}, {}, st);
    std::map<std::string, std::vector<mseed2rec::span>> out;
    for (std::size_t c = 0; c < st.channels.size(); ++c) {
        std::vector<const mseed2rec::record*> recs;
        for (const auto& r : st.records)
            if (static_cast<std::size_t>(r.channel) == c) recs.push_back(&r);
        out[st.channels[c].cha] = mseed2rec::build_spans(recs);
    }
    return out;
}

struct encoding_case {
    const char* name;
    bool big_endian;
    int reclen;
};

TEST(RoundTrip, EveryEncodingByteOrderAndRecordLength) {
    const encoding_case cases[] = {
        {"steim2", true, 512},   {"steim2", false, 4096}, {"steim2", true, 128},
        {"steim1", true, 256},   {"steim1", false, 8192}, {"int16", true, 512},
        {"int16", false, 128},   {"int32", true, 1024},   {"int32", false, 512},
        {"float32", true, 512},  {"float32", false, 256}, {"float64", true, 65536},
        {"float64", false, 512},
    };
    const long n = 2000;  // several records of every length above but the largest
    for (const encoding_case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.big_endian ? " big-endian " : " little-endian ") +
                     std::to_string(c.reclen));
        const int enc = mseedpack::encoding_named(c.name);
        std::array<mseedpack::samples, 3> v;
        std::vector<std::vector<std::string>> lists;
        const char* codes[] = {"HHZ", "HHN", "HHE"};
        for (unsigned k = 0; k < 3; ++k) {
            v[k] = mseedpack::walk(mseedpack::type_of(enc), n, k);
            if (enc == 1) {  // 16-bit: the walk's counts (within +-5000) fit
                for (auto& x : v[k].i) ASSERT_LE(std::abs(x), 32767);
            }
            mseedpack::stream s;
            s.cha = codes[k];
            s.start = t_start;
            s.encoding = enc;
            s.reclen = c.reclen;
            s.big_endian = c.big_endian;
            std::string error;
            lists.push_back(mseedpack::pack(s, v[k], error));
            ASSERT_EQ(error, "");
        }
        const std::string path = temp_path(std::string(c.name) + ".mseed");
        write_records(path, lists);

        mseed2rec::store st;
        auto spans = spans_of(path, st);
        const mseed2rec::line_plan plan = mseed2rec::plan_lines(
            {spans["HHZ"], spans["HHN"], spans["HHE"]}, {"Z", "N", "E"}, {}, {});
        ASSERT_EQ(plan.lines, n);
        recordio::sink out;
        const std::string txt = temp_path(std::string(c.name) + ".txt");
        out.open_replace(txt);
        mseed2rec::write_lines(plan, out);
        out.close();

        // Each line read back with the C library: index/100 s, then the three samples.
        std::ifstream in(txt);
        std::string line;
        long k = 0;
        for (; std::getline(in, line); ++k) {
            std::istringstream ls(line);
            std::string t, a[3];
            ls >> t >> a[0] >> a[1] >> a[2];
            char want_t[32];
            std::snprintf(want_t, sizeof want_t, "%ld.%02ld", k / 100, k % 100);
            ASSERT_EQ(t, want_t) << "line " << k + 1;
            for (std::size_t j = 0; j < 3; ++j) {
                const auto u = static_cast<std::size_t>(k);
                if (v[j].type == 'i')
                    ASSERT_EQ(std::strtol(a[j].c_str(), nullptr, 10), v[j].i[u]);
                else if (v[j].type == 'f')
                    ASSERT_EQ(std::strtof(a[j].c_str(), nullptr), v[j].f[u]);
                else
                    ASSERT_EQ(std::strtod(a[j].c_str(), nullptr), v[j].d[u]);
            }
        }
        EXPECT_EQ(k, n);
        std::remove(path.c_str());
        std::remove(txt.c_str());
    }
}

// One channel's records, each given by its start (in intervals of 10 ms after t_start, possibly
// fractional) and its samples (a stretch of the walk 0, 1, 2, ... from `from`, or those values
// plus `bias`): the spans and overlaps expected, worked out by hand from the layout. The same
// spans must come from the records' headers alone, with the records near the overlaps then read
// again for their samples (as a survey's first reading does); before that, the overlaps are
// there but not compared.
struct piece {
    double start;  // intervals after t_start
    int from, count, bias;
};
struct layout_case {
    std::vector<piece> pieces;
    std::vector<std::int64_t> span_counts;
    std::vector<std::array<std::int64_t, 2>> overlaps;  // first, count (in the first span)
    std::vector<bool> differ;
    const char* what;
};

TEST(Spans, GapsOverlapsAndOffsets) {
    const layout_case cases[] = {
        {{{0, 0, 10, 0}, {10, 10, 10, 0}}, {20}, {}, {}, "records that follow on"},
        {{{10, 10, 10, 0}, {0, 0, 10, 0}}, {20}, {}, {}, "out of order in the file"},
        {{{0, 0, 10, 0}, {15, 15, 5, 0}}, {10, 5}, {}, {}, "gap of samples 10-14"},
        {{{0, 0, 10, 0}, {5, 5, 10, 0}}, {15}, {{5, 5}}, {false}, "overlap, equal: merged"},
        {{{0, 0, 10, 0}, {5, 5, 10, 1}}, {15}, {{5, 5}}, {true}, "overlap, differing"},
        {{{0, 0, 10, 0}, {2, 2, 3, 0}}, {10}, {{2, 3}}, {false}, "a record inside another"},
        {{{0, 0, 20, 0}, {5, 5, 5, 0}, {10, 10, 5, 1}},
         {20},
         {{5, 5}, {10, 5}},
         {false, true},
         "an equal overlap touching a differing one: two overlaps"},
        {{{0, 0, 10, 0}, {10.04, 10, 5, 0}}, {15}, {}, {}, "offset 0.04: within tolerance"},
        {{{0, 0, 10, 0}, {10.2, 10, 5, 0}}, {10, 5}, {}, {}, "offset 0.2: a time tear"},
    };
    for (const layout_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<std::string>> lists;
        for (const piece& p : c.pieces) {
            mseedpack::samples v;
            for (int k = 0; k < p.count; ++k) v.i.push_back(p.from + k + p.bias);
            mseedpack::stream s;
            s.start = t_start + static_cast<std::int64_t>(p.start * 10000.0 + 0.5);
            s.encoding = 3;
            std::string error;
            lists.push_back(mseedpack::pack(s, v, error));
        }
        std::vector<std::vector<std::string>> sequential;  // one list after the other
        for (auto& l : lists) sequential.push_back(l);
        const std::string path = temp_path("layout.mseed");
        {
            std::ofstream f(path, std::ios::binary);
            for (const auto& l : sequential)
                for (const auto& r : l) f.write(r.data(), static_cast<std::streamsize>(r.size()));
        }
        mseed2rec::store st;
        const auto spans = spans_of(path, st).at("HHZ");
        ASSERT_EQ(spans.size(), c.span_counts.size());
        for (std::size_t k = 0; k < spans.size(); ++k) EXPECT_EQ(spans[k].count, c.span_counts[k]);
        ASSERT_EQ(spans[0].overlaps.size(), c.overlaps.size());
        for (std::size_t k = 0; k < c.overlaps.size(); ++k) {
            EXPECT_EQ(spans[0].overlaps[k].first, c.overlaps[k][0]);
            EXPECT_EQ(spans[0].overlaps[k].count, c.overlaps[k][1]);
            EXPECT_EQ(spans[0].overlaps[k].differ, c.differ[k]);
        }
        // The merged span holds the samples 0, 1, 2, ... of the first record and the rest.
        if (c.span_counts.size() == 1 && c.differ.empty()) {
            mseed2rec::run r = spans[0].runs.back();
            EXPECT_EQ(mseed2rec::sample_at(r, r.count - 1),
                      static_cast<double>(spans[0].count - 1));
        }

        mseed2rec::store heads;
        mseed2rec::keep_filter none;
        none.samples = false;
        mseed2rec::read_files({path}, none, heads);
        const auto recs = mseed2rec::records_by_channel(heads, false).at(0);
        const auto from_heads = mseed2rec::build_spans(recs);
        ASSERT_EQ(from_heads.size(), spans.size());
        for (const mseed2rec::overlap& o : from_heads[0].overlaps)
            EXPECT_FALSE(o.compared || o.differ);
        mseed2rec::store space;
        mseed2rec::load_samples(heads, mseed2rec::records_near_overlaps(heads, recs, from_heads),
                                space);
        const auto again = mseed2rec::build_spans(recs);
        ASSERT_EQ(again.size(), spans.size());
        for (std::size_t k = 0; k < spans.size(); ++k) {
            EXPECT_EQ(again[k].start, spans[k].start);
            EXPECT_EQ(again[k].count, spans[k].count);
            ASSERT_EQ(again[k].overlaps.size(), spans[k].overlaps.size());
            for (std::size_t j = 0; j < spans[k].overlaps.size(); ++j) {
                const mseed2rec::overlap& a = again[k].overlaps[j];
                const mseed2rec::overlap& b = spans[k].overlaps[j];
                EXPECT_TRUE(a.first == b.first && a.count == b.count && a.differ == b.differ &&
                            a.compared)
                    << "overlap " << j;
            }
        }
        std::remove(path.c_str());
    }
}

}  // namespace
