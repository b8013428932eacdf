// parse_floor: the parse floor of the benchmarks: reads every byte of the named files once and
// converts every number on their lines once with fast_float (values separated by blanks and line
// ends), with no free-form rules and no record structure. Prints the count and the sum of the
// numbers, so that nothing is optimised away.
//   usage: parse_floor file...
#include <fast_float/fast_float.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    std::vector<char> buf(std::size_t{1} << 20);
    long long count = 0;
    double sum = 0.0;
    for (int a = 1; a < argc; ++a) {
        std::FILE* fp = std::fopen(argv[a], "rb");
        if (fp == nullptr) {
            std::perror(argv[a]);
            return 2;
        }
        std::setvbuf(fp, nullptr, _IONBF, 0);
        std::size_t held = 0;  // bytes of an unfinished line kept at the front of buf
        for (;;) {
            const std::size_t n = std::fread(buf.data() + held, 1, buf.size() - held, fp);
            const char* p = buf.data();
            const char* end = buf.data() + held + n;
            // Only whole lines; the last one completes with the next read (or ends the file).
            const char* stop = end;
            if (n != 0) {
                while (stop > p && stop[-1] != '\n') --stop;
            }
            while (p < stop) {
                while (p < stop && (*p == ' ' || *p == '\n')) ++p;
                if (p == stop) break;
                double v = 0.0;
                const auto r = fast_float::from_chars(p, stop, v);
                if (r.ptr == p) {  // not a number: skip the token
                    while (p < stop && *p != ' ' && *p != '\n') ++p;
                    continue;
                }
                sum += v;
                ++count;
                p = r.ptr;
            }
            held = static_cast<std::size_t>(end - stop);
            std::memmove(buf.data(), stop, held);
            if (n == 0) break;
        }
        std::fclose(fp);
    }
    std::printf("%lld numbers, sum %.17g\n", count, sum);
    return 0;
}
