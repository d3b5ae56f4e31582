// Where a frame's pixels go: with the profile on, every draw is finished on its own and timed,
// keyed by what it drew (the image or model it came from), so the costliest layers can be named.
// Finishing each draw serialises the rasteriser, so the figures rank draws; they do not add up to
// a frame's real cost. A software rasteriser also pays for every triangle it sets up, so the
// triangles each draw sent are counted too.
#pragma once

#include <cstdint>

namespace kit {

enum class DrawKind : char { SPRITES_2D = '2', BATCH_3D = '3', MODEL = 'M', FILTER = 'F', CLEAR = 'C', PRESENT = 'P' };

extern bool g_draw_profile_on;

// Where an image or model came from, for the report (kept only while the profile runs).
void draw_profile_name_image(int handle, const char* path);
void draw_profile_name_model(const void* data, const char* path);

// Draws left out of the picture while on, so that what a layer costs in a real frame can be set
// against the same frames with it (the profile's finished draws only rank the layers). A draw is
// left out when its kind letter, a space and its name, as the profile report shows them, hold one
// of the texts given.
extern bool g_leave_out_on;
bool leave_out_matches(DrawKind kind, uint32_t texture, const void* model);
inline bool draw_left_out(DrawKind kind, uint32_t texture, const void* model = nullptr) {
    return g_leave_out_on && leave_out_matches(kind, texture, model);
}

class ProfiledDraw {
public:
    ProfiledDraw(DrawKind kind, uint32_t texture, const void* model = nullptr, int64_t triangles = 0) {
        if (g_draw_profile_on) begin(kind, texture, model, triangles);
    }
    ~ProfiledDraw() {
        if (active_) end();
    }
    ProfiledDraw(const ProfiledDraw&) = delete;
    ProfiledDraw& operator=(const ProfiledDraw&) = delete;

private:
    void begin(DrawKind kind, uint32_t texture, const void* model, int64_t triangles);
    void end();
    bool active_ = false;
    DrawKind kind_ = DrawKind::SPRITES_2D;
    uint32_t texture_ = 0;
    const void* model_ = nullptr;
    int64_t triangles_ = 0;
    int64_t start_ns_ = 0;
};

}  // namespace kit
