// The boss record and its table, indexed by the stage index, the parts table, and what every
// boss shares: appearance, intro, drawing, turning, the time limit and the defeat sequence.
#pragma once

#include <cstdint>

constexpr int MAX_BOSSES = 12;
constexpr int MAX_BOSS_PARTS = 32;
constexpr int BOSS_POSES = 16;
constexpr int BOSS_PART_POSES = 8;
enum GaugeMode { GAUGE_FIGHT = 0, GAUGE_INTRO = 1, GAUGE_DEFEATED = 2 };

constexpr int BOSS_INTRO_FRAMES = 300;
constexpr int BOSS_TIME_UP_FRAME = 50000;
constexpr int BOSS_TIME_UP_END = 50500;
constexpr int BOSS_INTRO_STATE = 1;
constexpr int BOSS_FIGHT_STATE = 2;

// Hazard patterns the bosses place: the row of warning marks and the stars above a stunned boss.
constexpr int HAZARD_WARNING_ROW = 122;
constexpr int HAZARD_BOSS_STARS = 123;

struct Boss {
    uint8_t active = 0;
    uint8_t impact = 0;
    int32_t state_timer = 0;
    int32_t state = 0;
    int32_t pose = 0;
    int32_t sub_timer = 0;
    int32_t hit_kind = 0;
    int32_t appear_frame = -1;
    int32_t gauge_mode = GAUGE_FIGHT;
    int32_t reserve = 100;
    int32_t models[32] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                          -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t anim_attach[BOSS_POSES] = {};
    float scale = 10;
    float pitch = 0;
    float speed = 0;
    float player_distance = 0;
    float hp = 0;
    float hp_max = 0;
    float anim_time = 0;
    float anim_length[BOSS_POSES] = {};
    float hit_radius = 0;
    double heading = 0;
    float pos[3] = {0, 0, 0};
};

extern Boss g_bosses[MAX_BOSSES];

// A separately drawn and hittable piece of a boss (one table shared by all stages).
struct BossPart {
    int32_t alive = 0;
    int32_t model = -1;
    int32_t timer = 0;
    int32_t pose = 0;
    int32_t models[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t anim_attach[BOSS_PART_POSES] = {};
    float pitch = 0;
    float scale = 1;
    float hp = 0;
    float hp_max = 0;
    float anim_time = 0;
    float anim_length[BOSS_PART_POSES] = {};
    double heading = 0;
    double hit_radius = 0;
    float pos[3] = {0, 0, 0};
    float rest_pos[3] = {0, 0, 0};
};

extern BossPart g_boss_parts[MAX_BOSS_PARTS];
extern bool g_boss_defeated;   // set by the defeat sequence; ends the play phase

// The boss of the current stage, or nullptr when the stage index selects none.
Boss* current_boss();

// The current stage's boss, once per play frame at the places its runner gives: appearance
// check and drawing (with the TIME UP trigger), then the behaviour. Stages without a boss of
// their own yet do nothing.
void draw_boss();
void update_boss();

// Stage set-up: animation 0 of each pose's source attached to the pose's model, lengths kept.
void attach_boss_animations();

// The shared appearance values: active, intro state and gauge, hp 2000, the stage's position,
// scale and hit radius; the entrance sound. The caller adds its own (speed, heading, music).
void begin_boss_appearance(Boss& b);
// The intro's end (state 1 at 300 frames): the fight starts and the follow camera comes back.
void start_boss_fight(Boss& b);
// The body drawn at pos with its pose's animation, turned by (pitch, heading + yaw_offset, 0).
void draw_boss_body(Boss& b, double yaw_offset, float anim_step);
// The end of every boss's drawing: the flinch undone (a shot's lasts the one frame it was drawn in),
// the TIME UP trigger, then the pending sound.
void end_boss_draw(Boss& b, float base_scale);
// The TIME UP trigger at scene frame 50000 (a boss already going down keeps its defeat).
void check_boss_time_up(Boss& b);
// True once the TIME UP wait is over (scene frame past 50500).
bool boss_time_up_over();
void draw_time_up_text(const Boss& b);
void update_player_distance(Boss& b);

// The heading that faces the player, and one turning step of `step` toward it (no step while
// the angle is within dead_zone).
double heading_to_player(const Boss& b);
void face_player(Boss& b);
void turn_toward(Boss& b, double step, double dead_zone = 0);
// The same for any piece at `from` with its own heading (a boss part), toward a point on the ground.
double heading_toward(const float from[3], float x, float z);
void turn_heading_toward(double& heading, const float from[3], float x, float z, double step, double dead_zone = 0);
// The signed turn from `heading` to the one facing the point, wrapped into [-pi, pi].
double angle_to(double heading, const float from[3], float x, float z);

// Removes every live group of the stars that circle over a stunned boss.
void clear_boss_stars();

// The defeat sequence shared by stages 1-3, run every frame of the defeat state.
void run_boss_defeat(Boss& b);
// Its two halves, for a boss that stays after its defeat: the frames up to the last burst (true
// once they are over), and the close (strokes gone, ring, shake, kill time, sound, stage cleared).
bool run_boss_defeat_frames(Boss& b);
void close_boss_defeat(const Boss& b);
// Four lightning strokes from random points around the boss, and a burst at it.
void spawn_boss_blast(const Boss& b);
// The lightning stroke table emptied (stage start, retry, the end of a defeat).
void clear_boss_strokes();
