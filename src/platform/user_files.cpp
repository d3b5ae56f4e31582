// The per-user folder and its files. Every write is atomic: a crash leaves the old file or the new one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/kit.h"
#include "platform/kit_state.h"

namespace fs = std::filesystem;
using namespace kit;

namespace {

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
    std::string tmp = target + ".tmp" + std::to_string(::getpid());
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
