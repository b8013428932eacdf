// The output file of a pass: a new file beside the old one, renamed over it at the end; devices,
// pipes and descriptors written in place.
#include "runmean/output_file.h"

#include "recordio/recordio.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

namespace runmean {

namespace fs = std::filesystem;

namespace {

constexpr int max_links = 40;       // links followed before the name counts as a loop
constexpr int max_temp_tries = 100; // names tried for the new file beside the old one

std::string reason(int e) { return e != 0 ? std::strerror(e) : "input/output error"; }

// Built piece by piece: "'" + std::string(name) + "'" draws a false -Wrestrict from GCC 12 at -O3.
std::string in_quotes(std::string_view name) {
    std::string s;
    s.reserve(name.size() + 2);
    s += '\'';
    s += name;
    s += '\'';
    return s;
}

// Directories whose entries are devices or open descriptors rather than files that a rename
// could replace: /dev/stdout, /dev/fd/1 and /proc/self/fd/1 name whatever the descriptor holds.
bool names_descriptors(const fs::path& dir) {
    std::error_code ec;
    const fs::path c = fs::canonical(dir.empty() ? fs::path(".") : dir, ec);
    if (ec) return false;
    const std::string s = c.generic_string();
    return s == "/dev" || s == "/dev/fd" || s.starts_with("/proc/");
}

// The device names of Windows (NUL, CON, COM1, ...), which name the device in every directory and
// with any extension; the file system reports them as no file at all.
bool names_windows_device(const fs::path& p) {
#ifdef _WIN32
    std::string stem = p.stem().string();
    for (char& c : stem) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" ||
        stem == "CONOUT$")
        return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
           stem[3] >= '1' && stem[3] <= '9';
#else
    (void)p;
    return false;
#endif
}

int process_id() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(::getpid());
#endif
}

// Creates `p` as a new, empty file and opens it for writing; nullptr (and err) when `p` exists
// already or cannot be created. A new file gets the permissions any new file would get.
std::FILE* create_new(const fs::path& p, int& err) {
    errno = 0;
#ifdef _WIN32
    const int fd = _wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                          _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        err = errno;
        return nullptr;
    }
    std::FILE* fp = _fdopen(fd, "wb");
    if (fp == nullptr) {
        err = errno;
        _close(fd);
    }
#else
    constexpr mode_t new_file_mode = 0666;  // less the umask, as for any file a program creates
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL, new_file_mode);
    if (fd < 0) {
        err = errno;
        return nullptr;
    }
    std::FILE* fp = ::fdopen(fd, "wb");
    if (fp == nullptr) {
        err = errno;
        ::close(fd);
    }
#endif
    return fp;
}

}  // namespace

output_file::~output_file() { abandon(); }

void output_file::abandon() {
    if (fp_ != nullptr) std::fclose(fp_);
    fp_ = nullptr;
    if (!temp_.empty()) {
        std::error_code ec;
        fs::remove(temp_, ec);
        temp_.clear();
    }
}

void output_file::fail(const std::string& what) {
    abandon();
    recordio::io_fail(what);
}

void output_file::open(std::string_view name) {
    name_ = std::string(name);
    if (name_.empty()) fail("cannot open '': " + reason(ENOENT));

    // Follow the links to the file that a new one would replace, unless on the way the name
    // turns out to be a device, a pipe or a descriptor.
    std::error_code ec;
    const fs::file_status st = fs::status(name_, ec);
    bool in_place = (fs::exists(st) && !fs::is_regular_file(st)) || names_windows_device(name_);
    fs::path target = name_;
    for (int hops = 0; !in_place; ++hops) {
        if (names_descriptors(target.parent_path())) {
            in_place = true;
            break;
        }
        if (!fs::is_symlink(fs::symlink_status(target, ec))) break;
        if (hops == max_links) fail("cannot open " + in_quotes(name_) + ": " + reason(ELOOP));
        const fs::path link = fs::read_symlink(target, ec);
        if (ec) fail("cannot open " + in_quotes(name_) + ": " + ec.message());
        target = link.is_absolute() ? link : target.parent_path() / link;
    }

    if (in_place) {
        errno = 0;
        fp_ = std::fopen(name_.c_str(), "wb");
        if (fp_ == nullptr) fail("cannot open " + in_quotes(name_) + ": " + reason(errno));
        return;
    }

    if (!target.has_filename()) fail("cannot open " + in_quotes(name_) + ": " + reason(EISDIR));
    const bool replaces = fs::is_regular_file(fs::status(target, ec));
    if (replaces) {
        // The old file must be one this pass may write, as it would be were it written in place.
        errno = 0;
        std::FILE* probe = std::fopen(target.string().c_str(), "ab");
        if (probe == nullptr) fail("cannot open " + in_quotes(name_) + ": " + reason(errno));
        std::fclose(probe);
    }

    final_ = target;
    const std::string stem = target.filename().string() + "." + std::to_string(process_id());
    int err = 0;
    for (int k = 0; k < max_temp_tries && fp_ == nullptr; ++k) {
        fs::path p = target;
        p.replace_filename(stem + "." + std::to_string(k) + ".tmp");
        err = 0;
        fp_ = create_new(p, err);
        if (fp_ != nullptr) temp_ = p;
        else if (err != EEXIST) break;
    }
    if (fp_ == nullptr)
        fail("cannot create a file beside " + in_quotes(name_) + ": " + reason(err));
    if (replaces) fs::permissions(temp_, fs::status(final_, ec).permissions(), ec);
}

void output_file::write_line(std::string_view line) {
    errno = 0;
    if (std::fwrite(line.data(), 1, line.size(), fp_) != line.size() ||
        std::fputc('\n', fp_) == EOF)
        fail("cannot write " + in_quotes(name_) + ": " + reason(errno));
}

void output_file::commit() {
    errno = 0;
    const bool failed = std::fflush(fp_) != 0 || std::ferror(fp_);
    const int e = errno;
    const bool close_failed = std::fclose(fp_) != 0;
    fp_ = nullptr;
    if (failed || close_failed) fail("cannot write " + in_quotes(name_) + ": " + reason(e != 0 ? e : errno));
    if (temp_.empty()) return;
    std::error_code ec;
    fs::rename(temp_, final_, ec);
    if (ec) fail("cannot replace " + in_quotes(name_) + ": " + ec.message());
    temp_.clear();
}

void create_if_missing(std::string_view name) {
    const std::string path(name);
    std::error_code ec;
    if (fs::exists(fs::status(path, ec))) return;
    errno = 0;
    std::FILE* fp = std::fopen(path.c_str(), "ab");
    if (fp == nullptr) recordio::io_fail("cannot open " + in_quotes(path) + ": " + reason(errno));
    std::fclose(fp);
}

}  // namespace runmean
