// Stage 1 for the checks that drive the real stage frame: its media loaded once per suite, the
// stage set up well into play with the heroine placed, and frames of play read back.
#pragma once

#include "bosses/boss.h"
#include "core/game_state.h"
#include "platform/kit.h"
#include "render_support.h"
#include "services/manifests.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "services/text_colors.h"
#include "shell/stage_runner.h"
#include "stage/field.h"
#include "stage/player.h"
#include "stage/stage_counters.h"
#include "stage/stage_setup.h"

namespace render_test {

// The baked store unpacked into the test store, then the common media and stage 1's.
inline void load_stage1_media() {
    unpack_baked_store(VEL_STORE);
    create_text_colors();
    load_common_images();
    load_common_sounds();
    load_stage_assets_1();
}

// Stage 1 at the given scene frame, the boss due at boss_appear_frame, and the heroine at
// (12800, 4000) looking along +z, past her start-up blinking and her last hurt.
inline void setup_stage1_play(int scene_frame, int boss_appear_frame) {
    g_game.stage_index = 0;
    reset_stage_state();
    setup_stage1_field();
    g_game.scene_frame = scene_frame;
    g_bosses[0].appear_frame = boss_appear_frame;
    g_player.position[0] = g_player.previous_position[0] = 12800;
    g_player.position[2] = g_player.previous_position[2] = 4000;
    g_player.life_frames = 1000;
    g_player.frames_since_hurt = 1000;
}

// Frames of play; the last one's picture is read before its flip and, when shot is given, kept
// for a person to look at.
inline Picture play_stage_1(int frames, const char* shot = nullptr) {
    Picture p;
    for (int i = 0; i < frames; ++i) {
        bool last = i == frames - 1;
        clear_screen();
        play_frame_stage_1();
        if (last) p = picture();
        if (last && shot) keep_for_eyes(shot);
        flip_screen();
        tick_stage_counters();
    }
    return p;
}

}  // namespace render_test
