// The rising "+N" score popups drawn over the play scene.
#pragma once

#include <cstdint>

constexpr int MAX_SCORE_POPUPS = 256;
enum PopupKind { POPUP_WHITE = 0, POPUP_GREEN = 4, POPUP_YELLOW = 6 };

struct ScorePopup {
    int32_t active = 0;
    int32_t age = 0;
    int32_t value = 0;   // ten times the number shown
    int32_t kind = POPUP_WHITE;
    float world_position[3] = {0, 0, 0};
    float screen_position[3] = {0, 0, 0};
};

extern ScorePopup g_score_popups[MAX_SCORE_POPUPS];

// Takes the first inactive popup; a full pool drops the request.
void spawn_score_popup(const float position[3], int32_t value, int32_t kind);
void clear_score_popups();
// Additive, rising one pixel a frame from the second frame on; each popup ends after 60 frames.
void draw_score_popups();
