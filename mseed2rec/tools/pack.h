// mseed2rec/tools/pack.h: writes samples as miniSEED 2 records with the miniSEED library's own
// packer (msr_pack). The project's helper mseedpack, the tests' fixtures, the fuzz seeds and the
// benchmark's day-long station are all made through this one routine.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mseedpack {

// One channel's records: its identity, the time of its first sample (microseconds since
// 1970-01-01T00:00:00Z, the library's time), its rate and how the samples are packed.
struct stream {
    std::string net = "XX", sta = "ST01", loc = "00", cha = "HHZ";
    std::int64_t start = 0;
    double rate = 100.0;
    int encoding = 11;  // the library's DE_ codes: 1 int16, 3 int32, 4 float32, 5 float64,
                        // 10 Steim-1, 11 Steim-2
    int reclen = 512;   // a power of two, 128 to 1048576
    bool big_endian = true;
    char quality = 'D';
};

// The samples of one channel, of one of the three types the encodings take: integers for
// int16, int32, Steim-1 and Steim-2; 32-bit floats for float32; 64-bit floats for float64.
struct samples {
    char type = 'i';  // 'i', 'f' or 'd'
    std::vector<std::int32_t> i;
    std::vector<float> f;
    std::vector<double> d;
    std::size_t size() const { return type == 'i' ? i.size() : type == 'f' ? f.size() : d.size(); }
};

// The records, each one string of reclen bytes, in time order. Returns an empty list and sets
// `error` when the packer refuses (a sample type that does not suit the encoding, a value out of
// the 16-bit range for int16, a record length out of range).
std::vector<std::string> pack(const stream& s, const samples& v, std::string& error);

// A made-up channel of n samples: a fixed random walk of about +-5000 counts, one sequence per
// `seed`, busy enough for Steim-2 to need about two bytes per sample as field records of ambient
// noise do. Integers for 'i'; for 'f' and 'd' the same values divided by 8 (exact in both).
samples walk(char type, long n, unsigned seed);

// The sample type an encoding takes ('i', 'f', 'd'), or 0 for an encoding the packer lacks.
char type_of(int encoding);

// The encoding named steim1, steim2, int16, int32, float32 or float64; -1 for any other name.
int encoding_named(const std::string& name);

}  // namespace mseedpack
