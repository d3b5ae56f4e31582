/*
 * Grants a stage's full-kill award once, when the kill count equals the number of enemies placed,
 * and records it in the save the first time that stage earns it.
 */
#include "stage/awards.h"

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/save_data.h"
#include "core/stage_stats.h"
#include "services/sound_manager.h"
#include "services/trophies.h"
#include "stage/hud_banners.h"

namespace {
constexpr int AWARD_DELAY = 90;   // frames after the last wave
}  // namespace

void award_perfect_elimination(int last_wave_frame) {
    const Boss* boss = current_boss();
    int frame = g_game.scene_frame;
    StageStats& s = g_stage_stats;
    // With a last wave at frame 1000, the check opens at frame 1091 and still passes on the boss's
    // appear_frame itself.
    if (!boss || frame <= last_wave_frame + AWARD_DELAY || frame > boss->appear_frame) return;
    // A retry leaves enemies_placed at -1, so no award can follow it.
    if (s.eliminated_all || s.kills != s.enemies_placed) return;
    s.eliminated_all = true;
    int stage = g_game.stage_index;
    if (stage >= 0 && stage < SAVE_STAGE_SLOTS && !g_save.stage_eliminated_ever[stage]) {
        g_save.stage_eliminated_ever[stage] = 1;
        write_save_data();
    }
    start_banner(BANNER_PERFECT);
    request_sound(SOUND_FANFARE);
    unlock_trophy(TROPHY_DESTROY_ALL);
    unlock_trophy(TROPHY_ALL_COMPLETE);
}
