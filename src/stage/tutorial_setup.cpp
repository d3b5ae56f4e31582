// The tutorial's start values, its practice enemies and its trophy.
#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/enemy_groups.h"
#include "platform/kit.h"
#include "services/trophies.h"
#include "stage/field.h"
#include "stage/field_geometry.h"
#include "stage/field_objects.h"
#include "stage/player.h"
#include "stage/stage_setup.h"
#include "stage/tutorial.h"
#include "stage/tutorial_state.h"
#include "story/talk_state.h"

namespace {

constexpr int STAGE_1 = 0;
constexpr int NO_APPEARANCE = -1;
constexpr int LIFE_FRAMES_READY = 200;   // past the start-up blink: she can be hurt at once
constexpr float FOG_START = 6400;
constexpr float FOG_END = 12800;
constexpr int FOG_RED = 96, FOG_GREEN = 96, FOG_BLUE = 127;

constexpr int PATTERN_BIG_OCTAHEDRON = 6;
constexpr int PATTERN_OCTAHEDRONS = 1;
constexpr float FLOAT_HEIGHT = 2000;
constexpr float LOW_HEIGHT = 600;
constexpr float FREE_PLAY_FROM = 6400;   // step 9 groups land anywhere in the middle half of the field
constexpr int FREE_PLAY_SPREAD = 12800;
constexpr int FREE_PLAY_GROUP = 8;
constexpr int MASTER_SCORE = 9999;

}  // namespace

void setup_tutorial() {
    g_game.stage_index = STAGE_1;
    reset_stage_state();
    start_new_run();
    setup_stage1_field();
    reset_talk(TALK_PARTNER_Y_STAGE);
    g_player.life_frames = LIFE_FRAMES_READY;
    g_player.aim_auto = true;

    // No boss comes: without an appearance frame neither its warning nor its music cue fires.
    if (Boss* b = current_boss()) b->appear_frame = NO_APPEARANCE;

    set_fog(false);
    set_fog_color(FOG_RED, FOG_GREEN, FOG_BLUE);
    set_fog_start_end(FOG_START, FOG_END);
    g_field.fog_start = FOG_START;
    g_field.fog_end = FOG_END;

    g_tutorial = TutorialState{};
    g_game.scene_frame = TUTORIAL_START_FRAME;
}

void supply_tutorial_enemies() {
    const TutorialState& t = g_tutorial;
    if (g_enemy_groups[0].in_use) return;
    // Group 0 is free, so it is the one place_enemy_group takes.
    switch (t.tutorial_step) {
        case STEP_MANUAL_AIM:
            if (!t.step_cleared)
                place_enemy_group(PATTERN_BIG_OCTAHEDRON, 1, Vec3(FIELD_CENTRE, FLOAT_HEIGHT, FIELD_CENTRE));
            break;
        case STEP_DEFEAT_ENEMY:
            if (!t.step_cleared)
                place_enemy_group(PATTERN_OCTAHEDRONS, 1, Vec3(FIELD_CENTRE, LOW_HEIGHT, FIELD_CENTRE));
            break;
        case STEP_FREE_PLAY: {
            float x = FREE_PLAY_FROM + static_cast<float>(random_int(FREE_PLAY_SPREAD));
            float z = FREE_PLAY_FROM + static_cast<float>(random_int(FREE_PLAY_SPREAD));
            place_enemy_group(PATTERN_OCTAHEDRONS, FREE_PLAY_GROUP, Vec3(x, LOW_HEIGHT, z));
            break;
        }
        default: break;
    }
}

void check_tutorial_trophies() {
    // unlock_trophy writes the save, raises the notice and plays the fanfare, once.
    if (g_game.score > MASTER_SCORE) unlock_trophy(TROPHY_TUTORIAL_MASTER);
    unlock_trophy(TROPHY_ALL_COMPLETE);
}
