#include "mseed2rec/records.h"

#include "recordio/recordio.h"

#include <libmseed.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace mseed2rec {

namespace {

constexpr std::size_t block_bytes = std::size_t{1} << 22;  // 4 MiB of samples per block at most
constexpr std::size_t first_block = std::size_t{1} << 16;  // the first block; each next one twice
                                                           // as large, up to block_bytes
constexpr std::size_t huge_page = std::size_t{1} << 21;    // blocks this large are aligned to it
                                                           // and asked to be backed by huge
                                                           // pages: a day of samples then takes
                                                           // a few hundred page faults, not
                                                           // tens of thousands
constexpr std::size_t read_ahead = std::size_t{1} << 16;   // bytes read ahead of a record; more
                                                           // when the record is longer

// The library's messages, caught during one parse.
std::string caught;
void catch_message(char* msg) {
    if (!caught.empty()) caught += "; ";
    std::string m = msg;
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
    caught += m;
}

// One file, read in blocks.
class file_reader {
public:
    explicit file_reader(const std::string& name) : name_(name) {
        fp_ = std::fopen(name.c_str(), "rb");
        if (fp_ == nullptr) recordio::io_fail(recordio::file_failure("open", name, errno));
    }
    ~file_reader() {
        if (fp_ != nullptr) std::fclose(fp_);
    }
    file_reader(const file_reader&) = delete;
    file_reader& operator=(const file_reader&) = delete;

    // Makes the buffer hold at least `want` bytes from the current position, or all that is
    // left of the file. Returns the bytes available.
    std::size_t fill(std::size_t want) {
        if (end_ - pos_ >= want || eof_) return end_ - pos_;
        if (buf_.size() < 2 * want) buf_.resize(2 * want);
        std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
        while (end_ < buf_.size() && !eof_) {
            const std::size_t got = std::fread(buf_.data() + end_, 1, buf_.size() - end_, fp_);
            end_ += got;
            if (got == 0) {
                if (std::ferror(fp_))
                    recordio::io_fail(recordio::file_failure("read", name_, errno));
                eof_ = true;
            }
        }
        return end_ - pos_;
    }
    char* here() { return buf_.data() + pos_; }
    bool at_eof() const { return eof_; }
    void advance(std::size_t n) {
        pos_ += n;
        offset_ += static_cast<std::int64_t>(n);
    }
    std::int64_t offset() const { return offset_; }

private:
    std::string name_;
    std::FILE* fp_ = nullptr;
    std::vector<char> buf_;
    std::size_t pos_ = 0, end_ = 0;
    bool eof_ = false;
    std::int64_t offset_ = 0;
};

[[noreturn]] void fail_at(const std::string& file, const std::string& what, std::int64_t offset,
                          const std::string& detail = "") {
    recordio::io_fail(recordio::quoted_name(file) + ": " + what + " at byte offset " +
                      std::to_string(offset) + (detail.empty() ? "" : ": " + detail));
}

// The library's record, freed however the reading ends.
struct record_holder {
    MSRecord* msr = nullptr;
    record_holder() = default;
    record_holder(const record_holder&) = delete;
    record_holder& operator=(const record_holder&) = delete;
    ~record_holder() { msr_free(&msr); }
};

bool is_power_of_two(std::size_t n) { return n != 0 && (n & (n - 1)) == 0; }

std::size_t sample_size(char type) { return type == 'd' ? 8 : 4; }

bool kept(const keep_filter& keep, const channel_id& id, const record& r) {
    if (!keep.samples || !has_samples(r)) return false;
    if (!keep.station.empty() && id.station() != keep.station) return false;
    if (!keep.channels.empty() &&
        std::find(keep.channels.begin(), keep.channels.end(), id.cha) == keep.channels.end())
        return false;
    // The record's time range, with a sample's room on either side.
    const double dt_us = 1e6 / r.rate;
    const double first = static_cast<double>(r.start) - dt_us;
    const double last = static_cast<double>(r.start) + static_cast<double>(r.count) * dt_us;
    return last >= static_cast<double>(keep.from) && first < static_cast<double>(keep.to);
}

bool decoded(const keep_filter& keep, const channel_id& id) {
    if (keep.decode_stations.empty()) return !keep.decode_listed;
    const bool listed = std::find(keep.decode_stations.begin(), keep.decode_stations.end(),
                                  id.station()) != keep.decode_stations.end();
    return listed == keep.decode_listed;
}

// The sample type of an encoding, from the header alone.
char type_of_encoding(int encoding) {
    switch (encoding) {
    case DE_ASCII: return 'a';
    case DE_FLOAT32:
    case DE_GEOSCOPE24:
    case DE_GEOSCOPE163:
    case DE_GEOSCOPE164: return 'f';
    case DE_FLOAT64: return 'd';
    default: return 'i';
    }
}

// Parses the record at `at` (reclen bytes) into msr, its samples decoded when `decode`; every
// complaint of the library, and decoded samples fewer or more than the header says, end the tool
// naming the file and the offset.
void parse(char* at, int reclen, MSRecord*& msr, bool decode, const std::string& name,
           std::int64_t offset) {
    caught.clear();
    const int rc = msr_parse(at, reclen, &msr, reclen, decode ? 1 : 0, 0);
    if (rc != MS_NOERROR || msr == nullptr || !caught.empty() ||
        (decode && msr->numsamples != msr->samplecnt)) {
        std::string what = "corrupt record";
        std::string why = caught;
        if (why.empty() && rc != MS_NOERROR) why = ms_errorstr(rc);
        if (msr != nullptr) {
            const channel_id id{msr->network, msr->station, msr->location, msr->channel};
            what += " (" + id.name() + ")";
            if (why.empty())
                why = std::to_string(msr->numsamples) + " samples decoded, " +
                      std::to_string(msr->samplecnt) + " in the header";
        }
        fail_at(name, what, offset, why);
    }
}

// The record as its header tells it (the samples' type from the encoding, their number from the
// header), for the records parsed without decoding.
record header_of(const MSRecord& msr) {
    record r;
    r.start = msr.starttime;
    r.rate = msr.samprate;
    r.count = msr.samplecnt;
    r.type = type_of_encoding(msr.encoding);
    r.encoding = msr.encoding;
    r.big_endian = msr.byteorder != 0;
    return r;
}

void read_file(const std::string& name, int file_index, const keep_filter& keep, store& out) {
    file_reader in(name);
    record_holder held;
    MSRecord*& msr = held.msr;
    int n_records = 0;
    for (;;) {
        std::size_t avail = in.fill(read_ahead);
        if (avail == 0) break;
        const std::int64_t offset = in.offset();
        // The record's length: from blockette 1000 or the next header (ms_detect); a last
        // record without blockette 1000 takes the rest of the file.
        if (avail < 48) {  // shorter than a fixed header with its blockette 1000
            if (n_records > 0)
                fail_at(name, "truncated record (" + std::to_string(avail) + " bytes)", offset);
            fail_at(name, "not a miniSEED record", offset);
        }
        caught.clear();
        int reclen = ms_detect(in.here(), static_cast<int>(avail));
        if (reclen == 0 && !in.at_eof()) {  // no blockette 1000: look further for the next record
            avail = in.fill(MAXRECLEN);
            reclen = ms_detect(in.here(), static_cast<int>(avail));
        }
        if (reclen < 0) fail_at(name, "not a miniSEED record", offset);
        if (reclen == 0 && in.at_eof() && avail >= MINRECLEN && avail <= MAXRECLEN &&
            is_power_of_two(avail))
            reclen = static_cast<int>(avail);
        if (reclen == 0)
            fail_at(name, "a record of unknown length (no blockette 1000, no record after it)",
                    offset);
        if (static_cast<std::size_t>(reclen) > avail)
            avail = in.fill(static_cast<std::size_t>(reclen));
        if (static_cast<std::size_t>(reclen) > avail)
            fail_at(name,
                    "truncated record (" + std::to_string(avail) + " of " + std::to_string(reclen) +
                        " bytes)",
                    offset);

        // Decoded at once when every record is; else the header first, then the samples when
        // the record is kept or to be decoded.
        const bool decode_every = keep.decode_stations.empty() && !keep.decode_listed;
        parse(in.here(), reclen, msr, decode_every, name, offset);
        const channel_id id{msr->network, msr->station, msr->location, msr->channel};
        record r = header_of(*msr);
        const bool keep_it = kept(keep, id, r);
        const bool decode = decode_every || keep_it || decoded(keep, id);
        if (decode && !decode_every) parse(in.here(), reclen, msr, true, name, offset);
        if (decode) {  // what the samples are
            r.count = msr->numsamples;
            r.type = msr->sampletype;
        }
        r.channel = out.channel_index(id);
        r.reclen = reclen;
        r.file = file_index;
        r.offset = offset;
        if (keep_it && has_samples(r)) {
            void* dst = out.take(r.type, r.count);
            std::memcpy(dst, msr->datasamples,
                        static_cast<std::size_t>(r.count) * sample_size(r.type));
            r.data = dst;
        }
        out.records.push_back(r);
        ++n_records;
        in.advance(static_cast<std::size_t>(reclen));
    }
    if (n_records == 0) recordio::io_fail(recordio::quoted_name(name) + ": no miniSEED records");
}

}  // namespace

void* store::take(char type, std::int64_t n) {
    const std::size_t bytes = static_cast<std::size_t>(n) * (type == 'd' ? 8 : 4);
    const std::size_t cells = (bytes + 7) / 8;  // whole 8-byte cells: every block stays aligned
    while (cells * 8 > arena_.left) {
        // The next block kept from an earlier reading, when there is one; else a new one.
        const std::size_t k =
            arena_.blocks.empty() || arena_.next == nullptr ? 0 : arena_.current + 1;
        if (k < arena_.blocks.size()) {
            arena_.current = k;
            arena_.next = arena_.blocks[k].get();
            arena_.left = arena_.sizes[k];
            continue;  // too small for these samples: the one after it
        }
        const std::size_t grown = arena_.blocks.empty() ? first_block : 2 * arena_.last_size;
        const std::size_t size = std::max(std::min(grown, block_bytes), cells * 8);
        arena_.last_size = std::min(grown, block_bytes);
        const std::size_t align = size >= huge_page ? huge_page : alignof(double);
        void* block = std::aligned_alloc(align, (size + align - 1) / align * align);
        if (block == nullptr) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (align == huge_page) (void)madvise(block, size, MADV_HUGEPAGE);  // a hint only
#endif
        arena_.blocks.emplace_back(static_cast<double*>(block));
        arena_.sizes.push_back(size);
        arena_.current = arena_.blocks.size() - 1;
        arena_.next = arena_.blocks.back().get();
        arena_.left = size;
    }
    void* p = arena_.next;
    arena_.next += cells;
    arena_.left -= cells * 8;
    return p;
}

void store::clear() {
    files.clear();
    channels.clear();
    records.clear();
    arena_.current = 0;
    arena_.next = nullptr;  // the first take starts again at block 0
    arena_.left = 0;
}

void store::free_block::operator()(void* p) const { std::free(p); }

int store::channel_index(const channel_id& id) {
    // Records of one channel come in runs: the last channel met is tried first.
    for (std::size_t k = channels.size(); k-- > 0;) {
        const channel_id& c = channels[k];
        if (c.cha == id.cha && c.sta == id.sta && c.loc == id.loc && c.net == id.net)
            return static_cast<int>(k);
    }
    channels.push_back(id);
    return static_cast<int>(channels.size() - 1);
}

void read_files(const std::vector<std::string>& names, const keep_filter& keep, store& out) {
    ms_loginit(catch_message, "", catch_message, "");
    for (const std::string& name : names) {
        out.files.push_back(name);
        read_file(name, static_cast<int>(out.files.size() - 1), keep, out);
    }
}

void load_samples(store& out, const std::vector<std::size_t>& which, store& space) {
    ms_loginit(catch_message, "", catch_message, "");
    std::vector<std::size_t> order = which;  // file by file, each in the order of its bytes
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const record& ra = out.records[a];
        const record& rb = out.records[b];
        return ra.file != rb.file ? ra.file < rb.file : ra.offset < rb.offset;
    });
    record_holder held;
    std::vector<char> buf;
    std::FILE* fp = nullptr;
    int open_file = -1;
    const auto close_open = [&] {
        if (fp != nullptr) std::fclose(fp);
        fp = nullptr;
    };
    for (const std::size_t k : order) {
        record& r = out.records[k];
        if (r.data != nullptr) continue;
        const std::string& name = out.files[static_cast<std::size_t>(r.file)];
        if (r.file != open_file) {
            close_open();
            fp = std::fopen(name.c_str(), "rb");
            if (fp == nullptr) recordio::io_fail(recordio::file_failure("open", name, errno));
            open_file = r.file;
        }
        buf.resize(static_cast<std::size_t>(r.reclen));
        errno = 0;
        if (std::fseek(fp, static_cast<long>(r.offset), SEEK_SET) != 0 ||
            std::fread(buf.data(), 1, buf.size(), fp) != buf.size()) {
            const int e = errno;
            close_open();
            if (e != 0) recordio::io_fail(recordio::file_failure("read", name, e));
            fail_at(name, "changed while being read: no record", r.offset);
        }
        parse(buf.data(), r.reclen, held.msr, true, name, r.offset);
        const MSRecord& msr = *held.msr;
        const channel_id id{msr.network, msr.station, msr.location, msr.channel};
        const channel_id& was = out.channels[static_cast<std::size_t>(r.channel)];
        if (id.name() != was.name() || msr.starttime != r.start || msr.samprate != r.rate ||
            msr.numsamples != r.count || msr.sampletype != r.type) {
            close_open();
            fail_at(name, "changed while being read: another record (" + id.name() + ")", r.offset);
        }
        void* dst = space.take(r.type, r.count);
        std::memcpy(dst, msr.datasamples, static_cast<std::size_t>(r.count) * sample_size(r.type));
        r.data = dst;
    }
    close_open();
}

std::string encoding_name(int encoding) {
    switch (encoding) {
    case DE_ASCII: return "text";
    case DE_INT16: return "16-bit integers";
    case DE_INT32: return "32-bit integers";
    case DE_FLOAT32: return "32-bit floats";
    case DE_FLOAT64: return "64-bit floats";
    case DE_STEIM1: return "Steim-1";
    case DE_STEIM2: return "Steim-2";
    default:
        return std::string("encoding ") + std::to_string(encoding) + " (" +
               ms_encodingstr(static_cast<char>(encoding)) + ")";
    }
}

}  // namespace mseed2rec
