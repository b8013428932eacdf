// io_floor: the I/O floor of the benchmarks: reads every byte of the named files once and counts
// their lines, parsing nothing. Prints the count.
//   usage: io_floor file...
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    std::vector<char> buf(std::size_t{1} << 20);
    long long lines = 0;
    for (int a = 1; a < argc; ++a) {
        std::FILE* fp = std::fopen(argv[a], "rb");
        if (fp == nullptr) {
            std::perror(argv[a]);
            return 2;
        }
        std::setvbuf(fp, nullptr, _IONBF, 0);
        for (;;) {
            const std::size_t n = std::fread(buf.data(), 1, buf.size(), fp);
            if (n == 0) break;
            lines += std::count(buf.data(), buf.data() + n, '\n');
        }
        std::fclose(fp);
    }
    std::printf("%lld lines\n", lines);
    return 0;
}
