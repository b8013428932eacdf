// mseed2rec/records.cpp: reading miniSEED 2 records with the miniSEED library.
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

// The library's messages, caught during one parse: its warnings (which it writes with the log
// prefix) and its errors (with the error prefix), each without its line end.
constexpr const char* warning_mark = "\x01";
constexpr const char* error_mark = "\x02";
std::vector<std::string> caught;
void catch_message(char* msg) {
    std::string m = msg;
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
    caught.push_back(m);
}
void catch_messages() { ms_loginit(catch_message, warning_mark, catch_message, error_mark); }

// Whether a warning of the library leaves the record's samples as they were packed: the ones
// about the header's bookkeeping. Any other warning (a failed Steim integrity check, a data
// offset inside the blockettes) says the samples are wrong or may be.
bool harmless(const std::string& m) {
    return m.rfind(warning_mark, 0) == 0 &&
           (m.find("Number of blockettes in fixed header") != std::string::npos ||
            m.find("Blockette 405 cannot be fully supported") != std::string::npos);
}

// A caught message as the reports show it: without the mark; a warning also without the
// record's source name and the word "Warning" that the library puts before it.
std::string shown(const std::string& m, bool bare) {
    const bool marked = m.rfind(warning_mark, 0) == 0 || m.rfind(error_mark, 0) == 0;
    std::string t = m.substr(marked ? 1 : 0);
    if (!bare) return t;
    for (const char* w : {"Warning: ", "WARNING "}) {
        const std::size_t at = t.find(w);
        if (at != std::string::npos) return t.substr(at + std::strlen(w));
    }
    return t;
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
    const double dt_us = us_per_s_real / r.rate;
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

// Ends the tool on a record that cannot be read, naming the file, the offset, the record's
// channel when the header gave it, and why: `why`, else the library's complaints, else its code.
[[noreturn]] void corrupt(const MSRecord* msr, int rc, std::string why, const std::string& name,
                          std::int64_t offset) {
    std::string what = "corrupt record";
    if (why.empty())
        for (const std::string& m : caught) why += (why.empty() ? "" : "; ") + shown(m, false);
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

// One parse of the record at `at` (reclen bytes) into msr by the library, its samples decoded
// when `samples`; every complaint of the library but the harmless warnings, and decoded samples
// fewer or more than the header says, end the tool.
void unpack(char* at, int reclen, MSRecord*& msr, bool samples, const std::string& name,
            std::int64_t offset) {
    caught.clear();
    const int rc = msr_parse(at, reclen, &msr, reclen, samples ? 1 : 0, 0);
    const bool damage = std::any_of(caught.begin(), caught.end(),
                                    [](const std::string& m) { return !harmless(m); });
    if (rc != MS_NOERROR || msr == nullptr || damage ||
        (samples && msr->numsamples != msr->samplecnt))
        corrupt(msr, rc, "", name, offset);
}

// The bytes that one sample takes in a record's data section, for the encodings whose decoders
// read as many samples as the header counts without regard to the record's end; 0 for Steim 1
// and 2, whose decoders stop there (and for what the library cannot decode).
std::int64_t stored_sample_bytes(int encoding) {
    switch (encoding) {
    case DE_ASCII: return 1;
    case DE_INT16:
    case DE_GEOSCOPE163:
    case DE_GEOSCOPE164:
    case DE_CDSN:
    case DE_SRO:
    case DE_DWWSSN: return 2;
    case DE_GEOSCOPE24: return 3;
    case DE_INT32:
    case DE_FLOAT32: return 4;
    case DE_FLOAT64: return 8;
    default: return 0;
    }
}

// Decodes the samples of the record whose header msr holds (parsed from the same bytes). A
// header that counts more samples than the record's data section holds ends the tool: the
// library would decode the rest from whatever bytes follow the record. The harmless warnings of
// the parse are added to `warnings` (when not null), as the reports show them.
void decode_samples(char* at, int reclen, MSRecord*& msr, const std::string& name,
                    std::int64_t offset, std::vector<std::string>* warnings) {
    if (msr->samplecnt > 0 && msr->fsdh != nullptr) {
        const std::int64_t room = std::max<std::int64_t>(reclen - msr->fsdh->data_offset, 0);
        const std::int64_t size = stored_sample_bytes(msr->encoding);
        if (room == 0 || (size > 0 && size * msr->samplecnt > room))
            corrupt(msr, MS_NOERROR,
                    std::to_string(msr->samplecnt) + " samples in the header, room for " +
                        std::to_string(size > 0 ? room / size : 0) + " in the record",
                    name, offset);
    }
    unpack(at, reclen, msr, true, name, offset);
    if (warnings != nullptr)
        for (const std::string& m : caught) warnings->push_back(shown(m, true));
}

// SEED control headers (a full SEED volume's volume, abbreviation, station and time span
// headers): a logical record that begins with a sequence number of six digits (or blanks), the
// header type V, A, S or T, and a blank or '*' (a header continued from the record before).
bool control_header(const char* p, std::size_t avail) {
    if (avail < 8) return false;
    for (int i = 0; i < 6; ++i)
        if (!((p[i] >= '0' && p[i] <= '9') || p[i] == ' ')) return false;
    return std::strchr("VAST", p[6]) != nullptr && p[6] != '\0' && (p[7] == ' ' || p[7] == '*');
}

// The volume's logical record length from the blockette 010 that opens a volume header
// ("010", its length in 4 digits, the SEED version in 4 characters, then the length as a power
// of two in 2 digits); 0 when the header holds none, or a length out of the records' range.
std::size_t volume_record_length(const char* p, std::size_t avail) {
    if (avail < 21 || p[6] != 'V' || std::strncmp(p + 8, "010", 3) != 0) return 0;
    if (p[19] < '0' || p[19] > '9' || p[20] < '0' || p[20] > '9') return 0;
    const int exponent = (p[19] - '0') * 10 + (p[20] - '0');
    const std::size_t len = std::size_t{1} << std::min(exponent, 30);
    return len >= MINRECLEN && len <= MAXRECLEN ? len : 0;
}

// A miniSEED 3 record begins with "MS" and its format version, 3.
bool mseed3_record(const char* p, std::size_t avail) {
    return avail >= 3 && p[0] == 'M' && p[1] == 'S' && p[2] == 3;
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
    if (msr.fsdh != nullptr) {
        if (msr.fsdh->act_flags & 0x10) r.leap = 1;
        if (msr.fsdh->act_flags & 0x20) r.leap = -1;
    }
    return r;
}

void read_file(const std::string& name, int file_index, const keep_filter& keep, store& out) {
    file_reader in(name);
    record_holder held;
    MSRecord*& msr = held.msr;
    int n_records = 0, n_control = 0;
    std::size_t control_len = 0;  // the volume's logical record length, once a volume header
                                  // gave it
    bool in_control = false;      // within a control header of unknown length
    std::vector<std::string> warnings;
    std::int64_t n_warnings = 0;
    for (;;) {
        std::size_t avail = in.fill(read_ahead);
        if (avail == 0) break;
        const std::int64_t offset = in.offset();
        if (mseed3_record(in.here(), avail))
            fail_at(name, "miniSEED 3 record", offset,
                    "this build reads miniSEED 2 (libmseed 2); convert the file to miniSEED 2 "
                    "first, with a program built on libmseed 3 (which reads both)");
        if (in_control && !control_header(in.here(), avail) &&
            (avail < 48 || ms_detect(in.here(), static_cast<int>(avail)) < 0)) {
            // The rest of a control header of unknown length: on to the next 128-byte step.
            in.advance(std::min<std::size_t>(MINRECLEN, avail));
            continue;
        }
        in_control = false;
        if (avail >= 8 && control_header(in.here(), avail)) {
            if (const std::size_t len = volume_record_length(in.here(), avail)) control_len = len;
            ++n_control;
            if (control_len == 0) {
                in_control = true;
                in.advance(std::min<std::size_t>(MINRECLEN, avail));
                continue;
            }
            avail = in.fill(control_len);
            if (avail < control_len)
                fail_at(name,
                        "truncated SEED control header (" + std::to_string(avail) + " of " +
                            std::to_string(control_len) + " bytes)",
                        offset);
            in.advance(control_len);
            continue;
        }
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

        // The header first, then the samples when the record is kept or to be decoded. The
        // library's harmless warnings are passed on by the parse that decodes.
        warnings.clear();
        unpack(in.here(), reclen, msr, false, name, offset);
        const channel_id id{msr->network, msr->station, msr->location, msr->channel};
        record r = header_of(*msr);
        const bool keep_it = kept(keep, id, r);
        const bool decode = keep_it || decoded(keep, id);
        if (decode) decode_samples(in.here(), reclen, msr, name, offset, &warnings);
        for (const std::string& w : warnings)
            if (n_warnings++ < warnings_shown)
                recordio::warn(recordio::quoted_name(name) +
                               ": the library warns of the record at byte offset " +
                               std::to_string(offset) + " (" + id.name() + "): " + w);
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
    if (n_records == 0)
        recordio::io_fail(recordio::quoted_name(name) + ": no miniSEED records" +
                          (n_control > 0 ? " (only SEED control headers)" : ""));
    if (n_warnings > warnings_shown)
        recordio::warn(recordio::quoted_name(name) + ": " +
                       std::to_string(n_warnings - warnings_shown) +
                       " more warnings of the library, not shown");
    if (keep.notes && n_control > 0)
        recordio::warn(recordio::quoted_name(name) +
                       ": a full SEED volume: " + std::to_string(n_control) + " control header" +
                       (n_control == 1 ? "" : "s") + " passed over, its data records read");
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
    catch_messages();
    for (const std::string& name : names) {
        out.files.push_back(name);
        read_file(name, static_cast<int>(out.files.size() - 1), keep, out);
    }
}

void load_samples(store& out, const std::vector<std::size_t>& which, store& space) {
    catch_messages();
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
        unpack(buf.data(), r.reclen, held.msr, false, name, r.offset);
        decode_samples(buf.data(), r.reclen, held.msr, name, r.offset, nullptr);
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
    case DE_GEOSCOPE24: return "GEOSCOPE 24-bit integers";
    case DE_GEOSCOPE163: return "GEOSCOPE 16-bit gain-ranged (3-bit exponent)";
    case DE_GEOSCOPE164: return "GEOSCOPE 16-bit gain-ranged (4-bit exponent)";
    case DE_CDSN: return "CDSN 16-bit gain-ranged";
    case DE_SRO: return "SRO gain-ranged";
    case DE_DWWSSN: return "DWWSSN 16-bit integers";
    default:
        return std::string("encoding ") + std::to_string(encoding) + " (" +
               ms_encodingstr(static_cast<char>(encoding)) + ")";
    }
}

}  // namespace mseed2rec
