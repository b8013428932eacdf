/*
 * Turns one channel's samples into miniSEED 2 records with libmseed's msr_pack, and makes test
 * channels to feed it. walk builds a fixed random walk in the sample type that an encoding takes
 * (type_of), and encoding_named maps a name to an encoding code. pack checks the samples against
 * the encoding and fills an MSRecord that borrows the caller's sample buffer. keep_record appends
 * each finished record to a vector. For the length of the call, the library's messages go through
 * log_sink into the caller's error string.
 */
#include "mseed2rec/tools/pack.h"

#include <libmseed.h>

#include <cmath>
#include <cstring>

namespace mseedpack {

namespace {

// Handler data for msr_pack: the vector that keep_record appends each finished record to, as
// reclen raw bytes.
struct collected {
    std::vector<std::string>* records;
};

// Called by msr_pack once per finished record, in order; copying the bytes here matters because
// the record buffer passed in is not kept.
void keep_record(char* record, int reclen, void* data) {
    static_cast<collected*>(data)->records->emplace_back(record, static_cast<std::size_t>(reclen));
}

// The packer's messages, kept for the caller instead of going to standard error.
std::string* log_sink = nullptr;
// Keeps only the first message of a pack, since it writes only while the error string is still
// empty, and trims trailing newlines and blanks; with log_sink null (outside pack) messages are
// dropped.
void keep_message(char* msg) {
    if (log_sink != nullptr && log_sink->empty()) {
        *log_sink = msg;
        while (!log_sink->empty() && (log_sink->back() == '\n' || log_sink->back() == ' '))
            log_sink->pop_back();
    }
}

// Zero-fills the fixed field and copies at most cap - 1 characters, so a longer code is cut and
// the field always ends in a NUL (cap 3 and "ABCD" give "AB").
void copy_code(char* dst, const std::string& src, std::size_t cap) {
    std::memset(dst, 0, cap);
    std::memcpy(dst, src.data(), src.size() < cap - 1 ? src.size() : cap - 1);
}

}  // namespace

samples walk(char type, long n, unsigned seed) {
    samples v;
    v.type = type;
    // Each seed gives its own sequence, and the same seed always gives the same samples.
    std::uint64_t state = 0x2545F4914F6CDD1DULL + seed;
    double x = 0.0;
    for (long k = 0; k < n; ++k) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;  // Knuth's MMIX LCG
        // state >> 11 keeps the top 53 bits, and dividing by 2^53 maps them into [0, 1); the shift
        // by 0.5 centres u on zero.
        const double u = static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5;
        // A damped walk: 0.95 pulls x back towards zero each step, so the values stay bounded
        // instead of drifting as a plain sum of steps would.
        x = 0.95 * x + 600.0 * u;
        // One integer per step, shared by all three types, so 'f' and 'd' hold the same values
        // scaled by 1/8.
        const auto c = static_cast<std::int32_t>(std::lround(x));
        if (type == 'i')
            v.i.push_back(c);
        else if (type == 'f')
            v.f.push_back(static_cast<float>(c) / 8.0f);
        else
            v.d.push_back(static_cast<double>(c) / 8.0);
    }
    return v;
}

char type_of(int encoding) {
    switch (encoding) {
    case DE_INT16:
    case DE_INT32:
    case DE_STEIM1:
    case DE_STEIM2: return 'i';
    case DE_FLOAT32: return 'f';
    case DE_FLOAT64: return 'd';
    default: return 0;
    }
}

int encoding_named(const std::string& name) {
    if (name == "steim1") return DE_STEIM1;
    if (name == "steim2") return DE_STEIM2;
    if (name == "int16") return DE_INT16;
    if (name == "int32") return DE_INT32;
    if (name == "float32") return DE_FLOAT32;
    if (name == "float64") return DE_FLOAT64;
    return -1;
}

std::vector<std::string> pack(const stream& s, const samples& v, std::string& error) {
    std::vector<std::string> records;
    error.clear();
    if (type_of(s.encoding) != v.type) {
        error = "the samples' type does not suit the encoding";
        return records;
    }
    // int16 is checked here because the samples are held as 32-bit integers and would not fit the
    // encoding's 16 bits.
    if (s.encoding == DE_INT16) {
        for (const std::int32_t x : v.i) {
            if (x < INT16_MIN || x > INT16_MAX) {
                error = "a sample out of the 16-bit range";
                return records;
            }
        }
    }
    // No samples give no records and an empty error, without touching the library.
    if (v.size() == 0) return records;
    log_sink = &error;
    // Installs keep_message for both the log and the diagnostic stream, with empty prefixes, so
    // the packer's text reaches the caller unmarked.
    ms_loginit(keep_message, "", keep_message, "");

    MSRecord* msr = msr_init(nullptr);
    copy_code(msr->network, s.net, sizeof msr->network);
    copy_code(msr->station, s.sta, sizeof msr->station);
    copy_code(msr->location, s.loc, sizeof msr->location);
    copy_code(msr->channel, s.cha, sizeof msr->channel);
    msr->dataquality = s.quality;
    msr->starttime = s.start;
    msr->samprate = s.rate;
    msr->reclen = s.reclen;
    msr->encoding = static_cast<std::int8_t>(s.encoding);
    msr->byteorder = s.big_endian ? 1 : 0;
    // The packer reads the samples and does not keep or free them (the pointer is cleared
    // before msr_free).
    msr->datasamples = v.type == 'i'   ? static_cast<void*>(const_cast<std::int32_t*>(v.i.data()))
                       : v.type == 'f' ? static_cast<void*>(const_cast<float*>(v.f.data()))
                                       : static_cast<void*>(const_cast<double*>(v.d.data()));
    msr->numsamples = static_cast<std::int64_t>(v.size());
    msr->sampletype = v.type;
    collected c{&records};
    std::int64_t packed = 0;
    // The flush flag 1 makes msr_pack pack every sample, the last partial record included, and
    // verbosity 0 keeps it quiet.
    const int n = msr_pack(msr, keep_record, &c, &packed, 1, 0);
    // The samples belong to the caller's vector, so the pointer is detached before msr_free, which
    // would otherwise free them.
    msr->datasamples = nullptr;
    msr_free(&msr);
    log_sink = nullptr;
    // A pack counts as failed if msr_pack reports an error or leaves any sample unpacked; a
    // message the library logged is kept over the count message.
    if (n < 0 || packed != static_cast<std::int64_t>(v.size())) {
        if (error.empty())
            error = "the packer packed " + std::to_string(packed) + " of " +
                    std::to_string(v.size()) + " samples";
        records.clear();
    } else {
        // On success any warning the library logged is dropped, so an empty error always goes with
        // a full set of records.
        error.clear();
    }
    return records;
}

}  // namespace mseedpack
