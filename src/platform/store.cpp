// Finding and mounting the asset store, and reading files from it.
#include "platform/store.h"

#include <physfs.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_state.h"

namespace fs = std::filesystem;

namespace kit {

namespace {
bool g_physfs_up = false;
bool g_mounted = false;
std::string g_searched;

fs::path executable_dir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

bool try_mount(const fs::path& p) {
    if (!g_searched.empty()) g_searched += ", ";
    g_searched += p.string();
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return PHYSFS_mount(p.c_str(), "/", 1) != 0;
    // A development folder: p is the Vel/ directory itself; mount its parent so paths keep "Vel/".
    if (fs::is_directory(p, ec)) return PHYSFS_mount(p.parent_path().c_str(), "/", 1) != 0;
    return false;
}
}  // namespace

bool store_mount(const std::string& archive_ext) {
    if (!g_physfs_up) {
        if (!PHYSFS_init(nullptr)) return false;
        g_physfs_up = true;
    }
    g_searched.clear();
    const std::string& override_path = g_config.options.store_path;
    if (!override_path.empty()) {
        g_mounted = try_mount(override_path);
        return g_mounted;
    }
    std::string archive = "Vel." + (archive_ext.empty() ? std::string("dat") : archive_ext);
    fs::path exe = executable_dir();
    const fs::path candidates[] = {exe / archive, exe.parent_path() / archive, exe / "Vel",
                                   exe.parent_path() / "Vel", fs::current_path() / archive};
    for (const fs::path& c : candidates) {
        if (try_mount(c)) {
            g_mounted = true;
            return true;
        }
    }
    return false;
}

void store_unmount() {
    if (g_physfs_up) PHYSFS_deinit();
    g_physfs_up = false;
    g_mounted = false;
}

}  // namespace kit

using namespace kit;

bool asset_store_found() { return g_mounted; }
std::string asset_store_searched() { return g_searched; }

bool asset_exists(const char* path) {
    if (!g_mounted || !path) return false;
    PHYSFS_Stat st;
    return PHYSFS_stat(path, &st) && st.filetype == PHYSFS_FILETYPE_REGULAR;
}

bool read_asset(const char* path, std::vector<uint8_t>* out) {
    out->clear();
    if (!asset_exists(path)) return false;
    PHYSFS_File* f = PHYSFS_openRead(path);
    if (!f) return false;
    PHYSFS_sint64 len = PHYSFS_fileLength(f);
    bool ok = len >= 0;
    if (ok) {
        out->resize(static_cast<size_t>(len));
        ok = PHYSFS_readBytes(f, out->data(), static_cast<PHYSFS_uint64>(len)) == len;
    }
    PHYSFS_close(f);
    if (!ok) out->clear();
    return ok;
}
