#include "stage/score_popups.h"

ScorePopup g_score_popups[MAX_SCORE_POPUPS];

void spawn_score_popup(const float position[3], int32_t value, int32_t kind) {
    for (ScorePopup& p : g_score_popups) {
        if (p.active) continue;
        p = ScorePopup{};
        p.active = 1;
        p.value = value;
        p.kind = kind;
        for (int i = 0; i < 3; ++i) p.world_position[i] = position[i];
        return;
    }
}

void clear_score_popups() {
    for (ScorePopup& p : g_score_popups) p = ScorePopup{};
}
