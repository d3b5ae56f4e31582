// Rendering checks run the real kit in a window (under Xvfb on machines without a display):
// one kit for the whole test binary, fixture images written at start into a temporary store.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <zip.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_dev.h"

namespace render_test {

struct Rgba {
    int r, g, b, a;
};

// An image made of pixels given by a function, saved as PNG under the store's Vel/ folder.
template <typename PixelAt>
inline void write_png(const std::filesystem::path& path, int w, int h, PixelAt pixel_at) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = pixel_at(x, y);
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g);
            p[2] = static_cast<uint8_t>(c.b), p[3] = static_cast<uint8_t>(c.a);
        }
    std::filesystem::create_directories(path.parent_path());
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

inline std::filesystem::path& store_root() {
    static std::filesystem::path root;
    return root;
}

// Fixture images, all 16 x 16 unless named otherwise.
inline void write_fixtures(const std::filesystem::path& vel) {
    write_png(vel / "img/solid.png", 16, 16, [](int, int) { return Rgba{200, 100, 50, 255}; });
    write_png(vel / "img/white.png", 16, 16, [](int, int) { return Rgba{255, 255, 255, 255}; });
    write_png(vel / "img/half_alpha.png", 16, 16, [](int, int) { return Rgba{255, 255, 255, 128}; });
    // Quadrants: red top left, green top right, blue bottom left, white bottom right.
    write_png(vel / "img/quadrants.png", 16, 16, [](int x, int y) {
        if (y < 8) return x < 8 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
        return x < 8 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 255, 255};
    });
    // A green 8 x 8 centre inside a fully transparent magenta border.
    write_png(vel / "img/cutout.png", 16, 16, [](int x, int y) {
        bool inside = x >= 4 && x < 12 && y >= 4 && y < 12;
        return inside ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 255, 0};
    });
    // Rows of distinct grey levels: row y has grey 10 * y.
    write_png(vel / "img/rows.png", 4, 16, [](int, int y) { return Rgba{10 * y, 10 * y, 10 * y, 255}; });
    // A PNG signature and header chunk (8 x 8) in front of garbage: sized, but undecodable.
    {
        const uint8_t head[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                0, 0, 0, 8, 0, 0, 0, 8, 8, 6, 0, 0, 0, 0xDE, 0xAD, 0xBE, 0xEF};
        const char garbage[] = "this is not compressed image data at all";
        SDL_RWops* rw = SDL_RWFromFile((vel / "img/broken.png").c_str(), "wb");
        SDL_RWwrite(rw, head, 1, sizeof head);
        SDL_RWwrite(rw, garbage, 1, sizeof garbage);
        SDL_RWclose(rw);
    }
    // A JPEG of one flat colour.
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 160, 220, 255));
        IMG_SaveJPG(s, (vel / "img/flat.jpg").c_str(), 95);
        SDL_FreeSurface(s);
    }
}

constexpr uint32_t RENDER_SEED = 1;

class KitEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        char pattern[] = "/tmp/velmortane-render-XXXXXX";
        const char* dir = mkdtemp(pattern);
        ASSERT_NE(dir, nullptr);
        store_root() = dir;
        write_fixtures(store_root() / "Vel");
        KitOptions o;
        o.backend = Backend::REAL;
        o.render = true;
        o.virtual_clock = true;
        o.audio = false;
        o.store_path = (store_root() / "Vel").string();
        o.user_dir = (store_root() / "user").string();
        o.seed = RENDER_SEED;
        set_kit_options(o);
        set_graphics_mode(1280, 720, 32, 60);
        set_window_resizable(true);
        set_window_mode(true);
        set_window_title("render checks");
        ASSERT_EQ(kit_init(), 0) << "no window: run the rendering checks under xvfb-run";
        ASSERT_TRUE(kit_has_window());
    }
    void TearDown() override {
        kit_end();
        std::error_code ec;
        std::filesystem::remove_all(store_root(), ec);
    }
};

inline ::testing::Environment* const g_kit_environment = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

// The kit's one random generator is seeded once at its start, so without this each check would
// see it wherever the checks before it left it (crystal scatter, sparkles, bursts): a check's
// picture would depend on which checks ran before it in the same process.
class FreshRandomPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { seed_random(RENDER_SEED); }
};

inline const bool g_fresh_random_per_test = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRandomPerTest);
    return true;
}();

// A picture read back from the kit.
struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    Rgba at(int x, int y) const {
        const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    }
};

inline Picture picture() {
    Picture p;
    EXPECT_TRUE(kit_read_picture(&p.rgba, &p.width, &p.height));
    return p;
}

inline Picture window_pixels() {
    Picture p;
    EXPECT_TRUE(kit_read_window_pixels(&p.rgba, &p.width, &p.height));
    return p;
}

// Every 2D test starts from the same state: drawing to the picture, no blending, full bright,
// nearest filtering, cleared to black.
inline void fresh_frame(int r = 0, int g = 0, int b = 0) {
    set_draw_target(SCREEN_BACK);
    set_draw_blend(BLEND_NONE, 255);
    set_draw_bright(255, 255, 255);
    set_bilinear_2d(false);
    set_background_color(r, g, b);
    clear_screen();
}

inline ::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 2) {
    int worst = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
    if (worst <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r
                                         << "," << want.g << "," << want.b << ")";
}

// The baked store's files copied into the test store (a plain folder, read live); files already
// there are kept.
inline void unpack_baked_store(const char* zip_path) {
    int err = 0;
    zip_t* z = zip_open(zip_path, ZIP_RDONLY, &err);
    ASSERT_NE(z, nullptr) << "no baked store at " << zip_path;
    for (zip_int64_t i = 0, n = zip_get_num_entries(z, 0); i < n; ++i) {
        std::string name = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
        std::filesystem::path out = store_root() / name;
        if (name.back() == '/' || std::filesystem::exists(out)) continue;
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        std::vector<char> bytes(st.size);
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        std::filesystem::create_directories(out.parent_path());
        std::ofstream(out, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    zip_close(z);
}

// How far apart two pictures of the same size are.
struct Difference {
    int lit = 0;        // pixels lit in either picture
    int off = 0;        // pixels that differ by more than the tolerance
    int worst = 0;
};

inline Difference compare(const Picture& a, const Picture& b, int tolerance) {
    Difference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            Rgba p = a.at(x, y), q = b.at(x, y);
            int diff = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            if (std::max({p.r, p.g, p.b, q.r, q.g, q.b}) > 8) ++d.lit;
            if (diff > tolerance) ++d.off;
            d.worst = std::max(d.worst, diff);
        }
    return d;
}

// Saves the picture for a person to look at when VEL_RENDER_SHOTS names a folder.
inline void keep_for_eyes(const char* name) {
    if (const char* dir = std::getenv("VEL_RENDER_SHOTS"))
        kit_save_screenshot((std::filesystem::path(dir) / (std::string(name) + ".png")).c_str());
}

}  // namespace render_test
