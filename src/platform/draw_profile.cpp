#include "platform/draw_profile.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/images.h"
#include "platform/kit_dev.h"

namespace kit {

bool g_draw_profile_on = false;
bool g_leave_out_on = false;

namespace {

struct Key {
    DrawKind kind;
    uint32_t texture;
    const void* model;
    bool operator<(const Key& o) const {
        return std::tie(kind, texture, model) < std::tie(o.kind, o.texture, o.model);
    }
};
struct Cost {
    int64_t ns = 0;
    int64_t calls = 0;
    int64_t triangles = 0;
};

std::map<Key, Cost> g_costs;
std::map<int, std::string> g_image_names;          // by image slot
std::map<const void*, std::string> g_model_names;
int g_profiled_frames = 0;
bool g_names_wanted = false;   // set once a run asks for a profile, so plain play keeps no names
std::vector<std::string> g_leave_out_texts;
std::map<Key, bool> g_left_out;   // what each draw's name matched, found again when the texts turn on

int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string texture_name(uint32_t texture) {
    if (texture == 0) return "-";
    for (int i = 0; i < MAX_IMAGES; ++i) {
        const Image& im = g_images[i];
        if (!im.in_use || im.parent >= 0 || im.gl.texture != texture) continue;
        if (im.is_screen) return "screen " + std::to_string(im.width) + "x" + std::to_string(im.height);
        auto it = g_image_names.find(i);
        return it != g_image_names.end() ? it->second : "image " + std::to_string(i);
    }
    return "texture " + std::to_string(texture);
}

// The draw's name as the report prints it.
std::string draw_name(const Key& key) {
    std::string what = texture_name(key.texture);
    if (!key.model) return what;
    auto it = g_model_names.find(key.model);
    return (it != g_model_names.end() ? it->second : std::string("model")) + " [" + what + "]";
}

}  // namespace

bool leave_out_matches(DrawKind kind, uint32_t texture, const void* model) {
    Key key{kind, texture, model};
    auto it = g_left_out.find(key);
    if (it != g_left_out.end()) return it->second;
    std::string name = std::string(1, static_cast<char>(kind)) + " " + draw_name(key);
    bool out = std::any_of(g_leave_out_texts.begin(), g_leave_out_texts.end(),
                           [&](const std::string& t) { return name.find(t) != std::string::npos; });
    return g_left_out[key] = out;
}

void draw_profile_name_image(int handle, const char* path) {
    if (g_names_wanted && handle >= 0) g_image_names[image_slot(handle)] = path;
}

void draw_profile_name_model(const void* data, const char* path) {
    if (g_names_wanted) g_model_names[data] = path;
}

void ProfiledDraw::begin(DrawKind kind, uint32_t texture, const void* model, int64_t triangles) {
    glFinish();
    active_ = true;
    kind_ = kind;
    texture_ = texture;
    model_ = model;
    triangles_ = triangles;
    start_ns_ = now_ns();
}

void ProfiledDraw::end() {
    glFinish();
    Cost& c = g_costs[Key{kind_, texture_, model_}];
    c.ns += now_ns() - start_ns_;
    ++c.calls;
    c.triangles += triangles_;
}

}  // namespace kit

using namespace kit;

void kit_draw_profile(bool on) {
    g_names_wanted = true;
    g_draw_profile_on = on;
}

void kit_leave_out(const char* text) {
    g_names_wanted = true;
    g_leave_out_texts.emplace_back(text);
}

void kit_leave_out_active(bool on) {
    // Images and screens made since may have taken the numbers of ones gone.
    g_left_out.clear();
    g_leave_out_on = on && !g_leave_out_texts.empty();
}

void kit_draw_profile_frame() {
    if (g_draw_profile_on) ++g_profiled_frames;
}

bool kit_write_draw_profile(const char* path) {
    std::FILE* f = std::fopen(path, "w");
    if (!f) return false;
    std::vector<std::pair<Key, Cost>> rows(g_costs.begin(), g_costs.end());
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second.ns > b.second.ns; });
    double frames = std::max(1, g_profiled_frames);
    int64_t total = 0;
    for (const auto& r : rows) total += r.second.ns;
    std::fprintf(f, "# %d frames, %.3f ms a frame in all (each draw finished on its own)\n", g_profiled_frames,
                 static_cast<double>(total) / 1e6 / frames);
    std::fprintf(f, "# ms/frame  calls/frame  triangles/frame  kind  what\n");
    for (const auto& [key, cost] : rows) {
        std::string what = draw_name(key);
        std::fprintf(f, "%9.3f  %11.2f  %15.0f  %c     %s\n", static_cast<double>(cost.ns) / 1e6 / frames,
                     static_cast<double>(cost.calls) / frames, static_cast<double>(cost.triangles) / frames,
                     static_cast<char>(key.kind), what.c_str());
    }
    return std::fclose(f) == 0;
}
