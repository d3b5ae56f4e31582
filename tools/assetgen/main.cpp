// velmortane-bake --out DIR [--tree] | --list | --mix-report STORE
// Generates every asset and packs them into DIR/Vel.dat (a zip read through PhysicsFS).
// With --tree the plain DIR/Vel/ folder is written too, for looking at the files; --list prints every baked path
// (one a line, sorted) and writes nothing; --mix-report measures the sounds and music of a baked
// store as the game plays them (exit 2 when the mix misses a goal) and bakes nothing.
#include "audio_mix.h"
#include "bake.h"

#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Fixed modification time so that two bakes give byte-identical archives.
constexpr time_t FIXED_MTIME = 1577836800;  // 2020-01-01 00:00:00 UTC

bool write_tree(const bake::Store& store, const fs::path& root) {
    for (const auto& f : store.files) {
        fs::path p = root / f.path;
        fs::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
        if (!out) return false;
    }
    return true;
}

bool write_archive(const bake::Store& store, const fs::path& target) {
    fs::path tmp = target;
    tmp += ".tmp";
    fs::remove(tmp);
    int err = 0;
    zip_t* z = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) {
        std::fprintf(stderr, "velmortane-bake: cannot create %s (libzip error %d)\n", tmp.c_str(), err);
        return false;
    }
    for (const auto& f : store.files) {
        zip_source_t* src = zip_source_buffer(z, f.bytes.data(), f.bytes.size(), 0);
        zip_int64_t idx = src ? zip_file_add(z, f.path.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            std::fprintf(stderr, "velmortane-bake: cannot add %s: %s\n", f.path.c_str(), zip_strerror(z));
            if (src) zip_source_free(src);
            zip_discard(z);
            return false;
        }
        zip_file_set_mtime(z, static_cast<zip_uint64_t>(idx), FIXED_MTIME, 0);
        // Already-compressed formats are stored; everything else deflated.
        const std::string& p = f.path;
        bool packed = p.ends_with(".png") || p.ends_with(".jpg") || p.ends_with(".ogg");
        zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), packed ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6);
    }
    if (zip_close(z) != 0) {
        std::fprintf(stderr, "velmortane-bake: cannot write %s: %s\n", tmp.c_str(), zip_strerror(z));
        zip_discard(z);
        return false;
    }
    fs::rename(tmp, target);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out = ".";
    bool tree = false, list = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
        else if (!std::strcmp(argv[i], "--tree")) tree = true;
        else if (!std::strcmp(argv[i], "--list")) list = true;
        else if (!std::strcmp(argv[i], "--mix-report") && i + 1 < argc) {
            const char* store = argv[++i];
            if (!fs::is_regular_file(store)) {
                std::fprintf(stderr, "velmortane-bake: no store at %s\n", store);
                return 1;
            }
            return audio::print_mix_report(audio::measure_mix(store), stdout) ? 0 : 2;
        } else {
            std::fprintf(stderr, "usage: velmortane-bake --out DIR [--tree] | --list | --mix-report STORE\n");
            return 1;
        }
    }
    auto t0 = std::chrono::steady_clock::now();

    // The four kinds are independent; bake them side by side and merge in a fixed order.
    bake::Store images, sounds, music, models;
    std::thread t_music([&] { bake::bake_music(music); });
    std::thread t_models([&] { bake::bake_models(models); });
    bake::bake_images(images);
    bake::bake_sounds(sounds);
    t_music.join();
    t_models.join();

    bake::Store all;
    for (bake::Store* s : {&images, &sounds, &music, &models})
        for (auto& f : s->files) all.files.push_back(std::move(f));
    std::sort(all.files.begin(), all.files.end(),
              [](const bake::BakedFile& a, const bake::BakedFile& b) { return a.path < b.path; });
    for (size_t i = 1; i < all.files.size(); ++i) {
        if (all.files[i].path == all.files[i - 1].path) {
            std::fprintf(stderr, "velmortane-bake: %s baked twice\n", all.files[i].path.c_str());
            return 1;
        }
    }
    if (list) {
        for (const auto& f : all.files) std::printf("%s\n", f.path.c_str());
        return 0;
    }

    fs::create_directories(out);
    if (tree && !write_tree(all, out)) return 1;
    if (!write_archive(all, out / "Vel.dat")) return 1;

    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("velmortane-bake: %zu files in %s (%.1f s)\n", all.files.size(), (out / "Vel.dat").c_str(), secs);
    return 0;
}
