// mseed2rec/records.h: reading miniSEED 2 records from files with the miniSEED library.
//
// Every record of every file is parsed and its samples decoded by the library (msr_parse), so
// that a damaged record anywhere is found; the samples are kept only for the records that the
// filter asks for. A file is read in blocks, record after record; a record's length comes from
// its blockette 1000 or, failing that, from where the next record begins (the library's
// ms_detect); a last record without blockette 1000 takes the rest of the file.
//
// What the library decodes: Steim-1, Steim-2, 16- and 32-bit integers, 32- and 64-bit floats,
// and the older encodings SRO, CDSN, DWWSSN (integers) and GEOSCOPE 24-bit and 16-bit
// gain-ranged (floats); text records are read but hold no samples. A record's start time is the
// library's: the header's time, its blockette 1001 microseconds, and the header's time
// correction (in units of 0.0001 s) added when bit 1 of the activity flags says it has not been
// applied yet.
//
// A full SEED volume (a data centre's volume: control headers, then data records) is read too:
// a SEED control header (a logical record whose sequence number is followed by V, A, S or T and
// a blank or '*') is passed over, as the library's own reader passes over what is not a data
// record. Its length is the volume's logical record length (blockette 010 of the volume header)
// when the file begins with one; otherwise the control header reaches to the next header found
// on a 128-byte step (the library's MINRECLEN, the step of its own reader).
//
// The library's warnings about a record whose samples it decodes completely and rightly (a
// fixed header that counts more or fewer blockettes than it holds; a blockette 405 it does not
// support) are passed on to standard error, naming the file, the byte offset and the channel,
// by the reading that decodes the record (at most warnings_shown per file and reading, then
// their number). Every other complaint is taken as damage.
//
// What ends the tool (recordio::io_fail, status 2), each message naming the file:
//   - a file that cannot be opened or read;
//   - a file with no records, or bytes that are not a record ("not a miniSEED record at byte
//     offset N"), a miniSEED 3 record ("miniSEED 3 record at byte offset N: this build reads
//     miniSEED 2 (libmseed 2)", with how to convert it);
//   - a record cut short by the end of the file ("truncated record at byte offset N: M of L
//     bytes");
//   - a record that the library cannot decode, or decodes with a complaint other than the
//     warnings above (such as a failed Steim integrity check), or whose decoded samples are not
//     as many as its header says ("corrupt record at byte offset N (source): the library's
//     message").
// The library's own messages never reach standard error but as said: they are caught for these
// reports.
#pragma once

#include "mseed2rec/utc.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace mseed2rec {

// A channel: the source name's four codes (the quality indicator is not part of it: records of
// one channel with different quality indicators are one channel).
struct channel_id {
    std::string net, sta, loc, cha;
    std::string station() const { return net + "." + sta + "." + loc; }  // NET.STA.LOC
    std::string name() const { return station() + "." + cha; }           // NET.STA.LOC.CHA
};

// One record as read.
struct record {
    int channel = 0;         // index into store::channels
    utime start = 0;         // time of the first sample
    double rate = 0.0;       // samples per second (0: no sampling, such as a text record)
    std::int64_t count = 0;  // number of samples
    char type = 'i';         // the decoded samples: 'i' int32, 'f' float32, 'd' float64,
                             // 'a' text (never taken as samples)
    int encoding = 0;        // the library's DE_ code
    bool big_endian = true;
    int reclen = 0;
    int file = 0;                // index into store::files
    std::int64_t offset = 0;     // byte offset of the record in its file
    const void* data = nullptr;  // the samples, when kept; nullptr otherwise
    std::int8_t leap = 0;        // +1: the header flags a positive leap second in the record
                                 // (activity flag bit 4), -1 a negative one (bit 5), 0 none
};

// The library's warnings passed on per file and reading, before only their number is.
constexpr int warnings_shown = 10;

// Whether a record carries samples: not text, a rate and at least one sample.
inline bool has_samples(const record& r) { return r.type != 'a' && r.rate > 0.0 && r.count > 0; }

// Which records keep their samples: those of the station (NET.STA.LOC) and channels named (all
// when empty) that reach into [from, to); none at all when `samples` is false (a reading for the
// records' headers). Records of text or without samples never do.
//
// Which records are decoded (and so checked to their last sample; the others are parsed for
// their headers only): the kept ones, and those of the stations in `decode_stations` when
// `decode_listed`, or of every station not in it when not. The default decodes every record, so
// that a damaged record anywhere ends the tool; two readings of the same files may share the
// work (each record decoded by one of them).
struct keep_filter {
    std::string station;
    std::vector<std::string> channels;
    utime from = std::numeric_limits<utime>::min();
    utime to = std::numeric_limits<utime>::max();
    bool samples = true;
    std::vector<std::string> decode_stations;
    bool decode_listed = false;
    bool notes = true;  // whether this reading tells of the SEED control headers it passes over
                        // (a second reading of the same files does not)
};

// What the files hold: every channel met, every record (in reading order) and the kept
// samples. The samples live in blocks that never move, so `record::data` stays valid as long as
// the store lives.
class store {
public:
    std::vector<std::string> files;
    std::vector<channel_id> channels;
    std::vector<record> records;

    // Space for n samples of the type ('i', 'f', 'd'); the pointer stays valid.
    void* take(char type, std::int64_t n);
    int channel_index(const channel_id& id);

    // Empties the store for another reading, keeping the blocks of its samples for the next
    // ones taken: a second reading of about as many samples takes no new memory (the samples
    // of the first reading are then gone, and every record::data pointing to them is stale).
    void clear();

private:
    struct free_block {
        void operator()(void* p) const;
    };
    struct arena {
        std::vector<std::unique_ptr<double, free_block>> blocks;  // 8-byte cells, any type
        std::vector<std::size_t> sizes;                           // each block's bytes
        std::size_t current = 0;  // the block samples are taken from (when there are blocks)
        double* next = nullptr;
        std::size_t left = 0;       // bytes left in the current block
        std::size_t last_size = 0;  // size of the last block made, for the next one
    };
    arena arena_;
};

// Reads each file in turn into `out`; the filter says which records keep their samples.
void read_files(const std::vector<std::string>& names, const keep_filter& keep, store& out);

// Reads the records `which` (indices into out.records) again from their files, at their byte
// offsets, and keeps their samples in `space` (the records' data point there; `space` may be
// `out` itself). A record that is no longer what the first reading found there (its source,
// start, rate, type or number of samples) ends the tool: the file changed.
void load_samples(store& out, const std::vector<std::size_t>& which, store& space);

// "Steim-2", "32-bit integers", ...: the encoding as the reports name it.
std::string encoding_name(int encoding);

}  // namespace mseed2rec
