// Finding and mounting the asset store, and reading files from it.
#include "platform/store.h"

#include <physfs.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_state.h"

namespace fs = std::filesystem;

namespace kit {

namespace {
bool g_physfs_up = false;
bool g_mounted = false;
std::string g_searched;
std::string g_mounted_path;
std::string g_damaged;                  // a store file that is there but would not open
std::set<std::string> g_reported;       // members already named as missing

fs::path executable_dir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

bool try_mount(const fs::path& p) {
    if (!g_searched.empty()) g_searched += ", ";
    g_searched += p.string();
    std::error_code ec;
    bool ok = false;
    if (fs::is_regular_file(p, ec)) {
        ok = PHYSFS_mount(p.c_str(), "/", 1) != 0;
        // Found but unreadable (cut short, not an archive) is not the same failure as absent.
        if (!ok && g_damaged.empty()) g_damaged = p.string();
    } else if (fs::is_directory(p, ec)) {
        // A development folder: p is the Vel/ directory itself; mount its parent so paths keep "Vel/".
        ok = PHYSFS_mount(p.parent_path().c_str(), "/", 1) != 0;
    }
    if (ok) g_mounted_path = p.string();
    return ok;
}

// Each member once: the game asks for some twice, and a full reload asks again.
void report_member(const char* path, const char* what) {
    if (!g_reported.insert(path).second) return;
    std::fprintf(stderr,
                 "velmortane: %s %s the asset store %s; it will be missing from the game.\n"
                 "The store is out of date or damaged: %s\n",
                 path, what, g_mounted_path.c_str(), store_rebake_advice(g_mounted_path).c_str());
}
}  // namespace

bool store_mount(const std::string& archive_ext) {
    if (!g_physfs_up) {
        if (!PHYSFS_init(nullptr)) return false;
        g_physfs_up = true;
    }
    g_searched.clear();
    g_mounted_path.clear();
    g_damaged.clear();
    g_reported.clear();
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
std::string asset_store_damaged() { return g_damaged; }

std::string store_rebake_advice(const std::string& store) {
    std::error_code ec;
    if (fs::is_directory(store, ec))
        return "bake it again with: build/tools/assetgen/velmortane-bake --out '" +
               fs::path(store).parent_path().string() + "' --tree";
    // The build rebakes only when the baker changes, so the damaged file must go first.
    return "bake it again with: rm '" + store + "' && cmake --build build --target assets  (or remove it and run ./play)";
}

bool asset_exists(const char* path) {
    if (!g_mounted || !path) return false;
    PHYSFS_Stat st;
    return PHYSFS_stat(path, &st) && st.filetype == PHYSFS_FILETYPE_REGULAR;
}

bool read_asset(const char* path, std::vector<uint8_t>* out) {
    out->clear();
    if (!g_mounted || !path) return false;
    if (!asset_exists(path)) {
        report_member(path, "is not in");
        return false;
    }
    PHYSFS_File* f = PHYSFS_openRead(path);
    if (!f) {
        report_member(path, "cannot be read from");
        return false;
    }
    PHYSFS_sint64 len = PHYSFS_fileLength(f);
    bool ok = len >= 0;
    if (ok) {
        out->resize(static_cast<size_t>(len));
        ok = PHYSFS_readBytes(f, out->data(), static_cast<PHYSFS_uint64>(len)) == len;
    }
    PHYSFS_close(f);
    if (!ok) {
        out->clear();
        report_member(path, "cannot be read from");
    }
    return ok;
}
