// The per-user folder and its files. Every write is atomic: a crash leaves the old file or the new one.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_state.h"

namespace fs = std::filesystem;
using namespace kit;

namespace {

// A write goes first to NAME + TEMP_MARK + the writer's pid, then is renamed over NAME.
constexpr const char* TEMP_MARK = ".tmp";

bool write_all(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The writer's pid when entry is exactly NAME.tmpPID as a writer spells it (decimal, no sign, no
// leading zero); 0 for anything else.
pid_t temp_writer(const char* entry, const std::string& name) {
    size_t n = name.size(), mark = std::strlen(TEMP_MARK);
    if (name.empty() || std::strncmp(entry, name.c_str(), n) != 0 || std::strncmp(entry + n, TEMP_MARK, mark) != 0)
        return 0;
    const char* d = entry + n + mark;
    if (*d < '1' || *d > '9') return 0;
    long long pid = 0;
    for (; *d; ++d) {
        if (*d < '0' || *d > '9') return 0;
        pid = pid * 10 + (*d - '0');
        if (pid > INT_MAX) return 0;
    }
    return static_cast<pid_t>(pid);
}

// A process we may signal is one of this user's: it may be another copy of the game mid-write.
// Gone (ESRCH) or someone else's (EPERM) cannot be writing into this user's folder.
bool may_still_be_writing(pid_t pid) { return ::kill(pid, 0) == 0; }

}  // namespace

std::string user_data_dir() {
    const std::string& o = g_config.options.user_dir;
    if (!o.empty()) return o.back() == '/' ? o : o + "/";
    // Same place the desktop's data folder convention puts per-application data.
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.local/share";
    else base = "/tmp";
    return base + "/Tamsk/Velmortane/";
}

bool ensure_user_data_dir() {
    std::error_code ec;
    fs::create_directories(user_data_dir(), ec);
    return fs::is_directory(user_data_dir(), ec);
}

bool read_user_file(const char* name, std::vector<uint8_t>* out, size_t max_bytes) {
    out->clear();
    std::string path = user_data_dir() + name;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out->resize(max_bytes);
    size_t n = std::fread(out->data(), 1, max_bytes, f);
    std::fclose(f);
    out->resize(n);
    return true;
}

namespace kit {

bool write_file_atomic(const std::string& target, const void* data, size_t size) {
    std::string dir = fs::path(target).parent_path().string();
    if (dir.empty()) dir = ".";
    std::string tmp = target + TEMP_MARK + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = write_all(fd, data, size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself must reach the disk before we call the write done.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace kit

bool write_user_file_atomic(const char* name, const void* data, size_t size) {
    return write_file_atomic(user_data_dir() + name, data, size);
}

int remove_stale_user_temps(const std::vector<std::string>& names) {
    int dfd = ::open(user_data_dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return 0;
    DIR* dir = ::fdopendir(dfd);
    if (!dir) {
        ::close(dfd);
        return 0;
    }
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(dir)) {
        for (const std::string& name : names) {
            pid_t pid = temp_writer(e->d_name, name);
            if (pid == 0) continue;
            // Only a plain file is a writer's leftover; a link, even to a file, is left alone.
            struct stat st;
            if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
                !may_still_be_writing(pid))
                stale.emplace_back(e->d_name);
            break;
        }
    }
    int removed = 0;
    for (const std::string& name : stale) removed += ::unlinkat(dfd, name.c_str(), 0) == 0 ? 1 : 0;
    ::closedir(dir);
    return removed;
}
