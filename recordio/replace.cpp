// Files replaced only when complete: a new file beside the old one, renamed over it at the end;
// devices, pipes and descriptors written in place.
#include "recordio/replace.h"

#include "recordio/recordio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <vector>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

namespace recordio::detail {

namespace fs = std::filesystem;

namespace {

constexpr int max_links = 40;        // links followed before the name counts as a loop
constexpr int max_temp_tries = 100;  // names tried for the new file beside the old one

// The new files not yet put in place, removed when the tool ends before they are.
std::mutex unfinished_mutex;
std::vector<fs::path>& unfinished() {
    static std::vector<fs::path> files;
    return files;
}

void note_unfinished(const fs::path& p) {
    const std::lock_guard<std::mutex> lock(unfinished_mutex);
    unfinished().push_back(p);
}

void forget_unfinished(const fs::path& p) {
    const std::lock_guard<std::mutex> lock(unfinished_mutex);
    auto& v = unfinished();
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

// Directories whose entries are devices or open descriptors rather than files that a rename
// could replace: /dev/stdout, /dev/fd/1 and /proc/self/fd/1 name whatever the descriptor holds.
// The answer for the last folder found is kept, since a tool writes its files into one folder or
// a few: the folder's canonical name takes a system call per component of its path.
bool names_descriptors(const fs::path& dir) {
    static std::mutex last_mutex;
    static fs::path last_dir;
    static bool last_answer = false;
    static bool last_known = false;
    const std::lock_guard<std::mutex> lock(last_mutex);
    if (last_known && dir == last_dir) return last_answer;

    std::error_code ec;
    const fs::path c = fs::canonical(dir.empty() ? fs::path(".") : dir, ec);
    if (ec) return false;
    const std::string s = c.generic_string();
    last_dir = dir;
    last_answer = s == "/dev" || s == "/dev/fd" || s.starts_with("/proc/");
    last_known = true;
    return last_answer;
}

// The device names of Windows (NUL, CON, COM1, ...), which name the device in every directory and
// with any extension; the file system reports them as no file at all.
bool names_windows_device([[maybe_unused]] const fs::path& p) {
#ifdef _WIN32
    std::string stem = p.stem().string();
    for (char& c : stem) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" ||
        stem == "CONOUT$")
        return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
           stem[3] >= '1' && stem[3] <= '9';
#else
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
    const int fd =
        _wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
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

placement open_placement(const std::string& name) {
    if (name.empty()) io_fail(file_failure("open", name, ENOENT));

    // Follow the links to the file that a new one would replace, unless on the way the name
    // turns out to be a device, a pipe or a descriptor. `own` is the status of the name at hand
    // (a link not followed), `st` that of what the name finally names: the same for a name that
    // is not a link.
    std::error_code ec;
    fs::file_status own = fs::symlink_status(name, ec);
    const fs::file_status st = fs::is_symlink(own) ? fs::status(name, ec) : own;
    bool in_place = (fs::exists(st) && !fs::is_regular_file(st)) || names_windows_device(name);
    fs::path target = name;
    for (int hops = 0; !in_place; ++hops) {
        if (names_descriptors(target.parent_path())) {
            in_place = true;
            break;
        }
        if (!fs::is_symlink(own)) break;
        if (hops == max_links) io_fail(file_failure("open", name, ELOOP));
        const fs::path link = fs::read_symlink(target, ec);
        if (ec) io_fail(file_failure("open", name, ec));
        target = link.is_absolute() ? link : target.parent_path() / link;
        own = fs::symlink_status(target, ec);
    }

    placement p;
    if (in_place) {
        errno = 0;
        p.fp = std::fopen(name.c_str(), "wb");
        if (p.fp == nullptr) io_fail(file_failure("open", name, errno));
        return p;
    }

    if (!target.has_filename()) io_fail(file_failure("open", name, EISDIR));
    // The end of the links is what the name names, so its status is st.
    const bool replaces = fs::is_regular_file(st);
    if (replaces) {
        // The old file must be one the caller may write, as it would be were it written in place.
        errno = 0;
        std::FILE* probe = std::fopen(target.string().c_str(), "ab");
        if (probe == nullptr) io_fail(file_failure("open", name, errno));
        std::fclose(probe);
    }

    p.final_path = target;
    // The process id, asked once: a child made by fork keeps its parent's here, which does no
    // harm, since the new file is only ever created under a name that no file has.
    static const int pid = process_id();
    const std::string stem = target.filename().string() + "." + std::to_string(pid);
    int err = 0;
    for (int k = 0; k < max_temp_tries && p.fp == nullptr; ++k) {
        fs::path t = target;
        t.replace_filename(stem + "." + std::to_string(k) + ".tmp");
        err = 0;
        p.fp = create_new(t, err);
        if (p.fp != nullptr)
            p.temp = t;
        else if (err != EEXIST)
            break;
    }
    if (p.fp == nullptr) io_fail(file_failure("create a file beside", name, err));
    note_unfinished(p.temp);
    if (replaces) fs::permissions(p.temp, st.permissions(), ec);
    return p;
}

void commit_placement(placement& p, const std::string& name) {
    if (p.temp.empty()) return;
    std::error_code ec;
    fs::rename(p.temp, p.final_path, ec);
    if (ec) {
        abandon_placement(p);
        io_fail(file_failure("replace", name, ec));
    }
    forget_unfinished(p.temp);
    p.temp.clear();
}

void abandon_placement(placement& p) {
    if (p.fp != nullptr) std::fclose(p.fp);
    p.fp = nullptr;
    if (p.temp.empty()) return;
    std::error_code ec;
    fs::remove(p.temp, ec);
    forget_unfinished(p.temp);
    p.temp.clear();
}

void remove_unfinished_files() {
    const std::lock_guard<std::mutex> lock(unfinished_mutex);
    for (const fs::path& p : unfinished()) {
        std::error_code ec;
        fs::remove(p, ec);
    }
    unfinished().clear();
}

}  // namespace recordio::detail
