// What makes one stage differ from another, as one row of data and hooks per stage. The stage
// runner reads the row of the stage it runs; the few subsystems whose rules change by stage read
// a named field of the current row instead of testing the stage number. A stage is its row, its
// field file and its boss file. This header includes nothing from the game but the core's scene
// result codes, so any folder may read it.
#pragma once

#include <cstdint>

#include "core/scene_result.h"

constexpr int STAGE_COUNT = 6;
constexpr int NO_STAGE = -1;        // the title and the menus
constexpr int EPILOGUE_STAGE = 6;   // the epilogue's index: the run's seventh result slot

using StageStep = void (*)();
using StageTalk = bool (*)();   // true while the talk goes on
using StageScene = SceneResult (*)();

// How the heroine's blows share out between a boss and its parts.
enum class PartHits : uint8_t {
    SHARED_WITH_BODY,   // a rod blow on a part hurts the body too; shots pass the parts by
    PARTS_ALONE,        // rod blows and shots hurt the part they meet, and only that part
    UNTOUCHABLE,        // the rod passes the parts by; a blow on the body restarts its animation
};

// A stage's boss: when it comes, where it stands and how big it is, the shared states it uses,
// and its own drawing (with the appearance check) and behaviour.
struct StageBoss {
    int32_t appear_frame = 0;
    float hit_radius = 0;
    float base_scale = 0;
    float start_pos[3] = {0, 0, 0};   // stages 2 and 3 take the height from their parts
    int32_t defeat_state = 0;
    int32_t time_up_state = 0;
    float stars_height = 0;   // the stars that circle over it when stunned
    float stars_scale = 0;
    // While it fights, the follow camera draws back by this factor and looks up by this share of
    // the boss's height above the heroine, so a boss that floats high stays in the picture.
    float view_pull_back = 1;
    float view_look_up = 0;
    StageStep draw = nullptr;
    StageStep update = nullptr;
};

// Steps a stage adds to the play frame, each named by where it runs. The frame's order is
// stage 1's; a stage that needs something elsewhere adds a hook here rather than a frame of its own.
struct PlayFrameHooks {
    StageStep after_field = nullptr;     // before the heroine moves: more field drawing
    StageStep after_player = nullptr;    // before the enemies spawn
    StageStep after_boss = nullptr;      // after the boss's update: scenery, trains
    StageStep after_lock_on = nullptr;   // before the volleys
    StageStep after_hits = nullptr;      // before the heroine's shots: weather
    StageStep after_popups = nullptr;    // after the popups and banners
    StageStep after_markers = nullptr;   // after the lock-on markers, before the HUD
    bool popups_before_markers = false;  // stage 1 draws the markers first
    bool draw_boss_with_update = false;  // otherwise one of the hooks above draws the boss
};

// Steps a stage adds to its talk frames.
struct TalkFrameHooks {
    StageStep camera = nullptr;         // the intro's camera (the outro always follows the heroine)
    StageStep field = nullptr;          // in place of the stage's field drawing, where it differs
    StageStep after_player = nullptr;   // after the heroine at rest: scenery, weather, a boss still going
};

// The talk the stage opens with its boss (stages 4 and 6), started once by the play frame.
struct PreBossTalk {
    int32_t after_appear = 0;           // the trigger: this many frames after the boss's appear frame
    StageStep frame = nullptr;          // the talk frame's stage steps (its order is the stage's own)
    StageStep done = nullptr;           // after the talk, or at once without talks: the stage moves on
};

struct StageDesc {
    const char* scene_name = nullptr;    // what the runner's dump calls the scene
    int32_t music_scene = 0;             // the row of the music table it loads into slots 4-6
    bool starts_run = false;             // the story's first stage begins a new run
    StageStep load_assets = nullptr;
    StageStep setup_field = nullptr;
    StageStep retry_field = nullptr;     // a boss retry empties the pools: what the field puts back
    StageStep draw_field = nullptr;
    StageTalk talk = nullptr;
    int32_t talk_partner_y = 0;          // where the talk's other speaker stands
    StageBoss boss;
    PlayFrameHooks play;
    TalkFrameHooks intro;
    TalkFrameHooks outro;
    PreBossTalk pre_boss;                // frame null: no pre-boss talk
    StageScene finale = nullptr;         // in place of the outro and results (stage 6)

    // The small rules that differ by stage.
    PartHits part_hits = PartHits::SHARED_WITH_BODY;
    float intro_orbit_radius = 3600;     // the camera's circle round the boss during its intro
    bool boss_timers_in_talk = false;    // the boss's defeat keeps playing under the outro talk
    bool boss_smoke_columns = false;     // tall columns behind the boss instead of a ring of dust
    bool alpha_warning_marks = false;    // the warning marks blend by alpha instead of adding light
    bool blue_enemy_trails = false;      // the enemies' trail puffs are blue, not green
    bool lance_sound = false;            // the lances ring out as they flash
    bool water_bullets = false;          // bullets leave sparks and big drops sink instead of lying
    bool boss_theme_at_pre_boss = false; // the road theme plays on until the pre-boss step, which
                                         // starts the boss theme; a boss retry goes back to the road

    bool playable() const { return setup_field && draw_field && boss.draw && boss.update; }
};

// The six stages in story order, index = stage index.
extern const StageDesc STAGES[STAGE_COUNT];

// The row of the stage being played. Outside the stages (title, menus, epilogue) a row with no
// hooks and every rule at its usual value.
const StageDesc& current_stage();
// The row of stage index i (0..5), or nullptr.
const StageDesc* stage_desc(int i);
// No stage selected: the title and the menus.
bool no_stage_selected();
bool in_epilogue();
