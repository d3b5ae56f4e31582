#include "bosses/stage1_boss.h"

#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_groups.h"
#include "enemies/hazard_groups.h"
#include "services/sound_manager.h"
#include "stage/camera.h"
#include "stage/player.h"

namespace {

constexpr int STAGE_1 = 0;
constexpr float FLOOR_Y = 210;          // the sphere's landing height
constexpr float START_SPEED = 10;
constexpr float BASE_SCALE = 10;
constexpr float ANIM_STEP = 1.0f;

constexpr int BOUNCE_FRAMES = 600;
constexpr int REST_WAVE_FRAME = 30;
constexpr int REST_FRAMES = 100;
constexpr float CHARGE_HP = 1500;
constexpr float FRENZY_HP = 500;
constexpr float BOUNCE_FALL = 0.5f;
constexpr float FRENZY_FALL = 1.0f;
constexpr float BOUNCE_LIFT = 10;       // upward speed per unit of speed at a landing
constexpr float BOUNCE_ROLL = static_cast<float>(PI / 30);
constexpr float CHARGE_ROLL = static_cast<float>(PI / 40);
constexpr double CHARGE_TURN = PI / 200;

constexpr int STARS_FRAME = 1;
constexpr int AIM_FRAMES = 299;
constexpr int WARNING_FRAME = 300;
constexpr float STARS_SIZE = 250;
constexpr float WARNING_ROW_Y = 10;
constexpr int WARNING_MARKS = 32;
constexpr float CHARGE_ACCEL = 1.5f;
constexpr float IMPACT_SPEED = 45;
constexpr int IMPACT_AFTER = 31;
constexpr int FRENZY_WAVE_PERIOD = 30;

constexpr int PATTERN_SHOCK_WAVE = 103;
constexpr float SHAKE = 1.0f;

Boss& sphere() { return g_bosses[STAGE_1]; }

void shock_wave(const Boss& b) { place_enemy_group(PATTERN_SHOCK_WAVE, 1, Vec3(b.pos[0], b.pos[1], b.pos[2])); }

void crash(bool at_once) {
    if (at_once) play_effect_now(SOUND_EXPLOSION);
    else request_sound(SOUND_EXPLOSION);
}

void enter(Boss& b, int state) {
    b.state = state;
    b.state_timer = 0;
    b.sub_timer = 0;
}

void appear(Boss& b) {
    begin_boss_appearance(b);
    b.speed = START_SPEED;
    b.pitch = 0;
    face_player(b);
    g_game.music_slot = SLOT_BOSS;
}

// One frame of bouncing: falling, the landing that aims at the player, the roll and the hop.
void bounce(Boss& b, float fall, bool crash_at_once) {
    if (b.pos[1] > FLOOR_Y) {
        b.pos[1] -= static_cast<float>(b.sub_timer) * fall;
        b.impact = 0;
    }
    if (b.pos[1] < FLOOR_Y) {
        b.sub_timer = 0;
        face_player(b);
        b.impact = 1;
        spawn_boss_ring();
        start_camera_shake(SHAKE);
        crash(crash_at_once);
    }
    b.pitch += BOUNCE_ROLL;
    b.pos[0] += static_cast<float>(std::cos(-b.heading) * b.speed);
    b.pos[1] += b.speed * BOUNCE_LIFT - static_cast<float>(b.sub_timer);
    b.pos[2] += static_cast<float>(std::sin(-b.heading) * b.speed);
}

void run_bounce(Boss& b) {
    bounce(b, BOUNCE_FALL, true);
    if (b.state_timer > BOUNCE_FRAMES) enter(b, SPHERE_REST);
    if (b.hp < CHARGE_HP) {
        enter(b, SPHERE_CHARGE);
        b.speed = 0;
    }
}

// No motion: a sphere caught in the air stays there until the bouncing resumes.
void run_rest(Boss& b) {
    if (b.state_timer == REST_WAVE_FRAME) shock_wave(b);
    else if (b.state_timer > REST_FRAMES) enter(b, SPHERE_BOUNCE);
    if (b.hp < CHARGE_HP) {
        enter(b, SPHERE_CHARGE);
        b.speed = 0;
        request_sound(SOUND_EXPLOSION);
    }
}

void hit_wall(Boss& b) {
    b.speed = 0;
    b.state_timer = 0;
    spawn_boss_ring();
    start_camera_shake(SHAKE);
    shock_wave(b);
    crash(true);
}

// Walls in a fixed order; each one hit restarts the aim-and-charge cycle.
void stop_at_walls(Boss& b) {
    float& x = b.pos[0];
    float& z = b.pos[2];
    if (z > ARENA_MAX) {
        z = ARENA_MAX;
        hit_wall(b);
    }
    if (z < 0) {
        z = 0;
        hit_wall(b);
    }
    if (x > ARENA_MAX) {
        x = ARENA_MAX;
        hit_wall(b);
    }
    if (x < 0) {
        x = 0;
        hit_wall(b);
    }
}

// Stars while it aims at the player, the warning row, then a roll that speeds up until a wall.
void run_charge(Boss& b) {
    if (b.pos[1] > FLOOR_Y) {
        b.pos[1] -= static_cast<float>(b.sub_timer) * BOUNCE_FALL;
        if (b.pos[1] < FLOOR_Y) {
            spawn_boss_ring();
            start_camera_shake(SHAKE);
            b.pos[1] = FLOOR_Y;
        }
    }
    b.impact = (b.speed > IMPACT_SPEED && b.sub_timer >= IMPACT_AFTER) ? 1 : 0;
    int t = b.state_timer;
    if (t == STARS_FRAME) place_sized_hazard_group(HAZARD_BOSS_STARS, 1, Vec3(b.pos[0], b.pos[1], b.pos[2]), STARS_SIZE);
    if (t <= AIM_FRAMES) turn_toward(b, CHARGE_TURN);
    b.pitch += CHARGE_ROLL;
    b.pos[0] += static_cast<float>(std::cos(-b.heading) * b.speed);
    b.pos[2] += static_cast<float>(std::sin(-b.heading) * b.speed);
    if (t == WARNING_FRAME) {
        clear_boss_stars();
        place_warning_row(Vec3(b.pos[0], WARNING_ROW_Y, b.pos[2]), WARNING_MARKS, static_cast<float>(-b.heading));
        play_effect_now(SOUND_BOSS_CHARGE);
    }
    if (t > WARNING_FRAME) b.speed += CHARGE_ACCEL;
    stop_at_walls(b);
    if (b.hp < FRENZY_HP) {
        clear_boss_stars();
        enter(b, SPHERE_FRENZY);
        b.speed = START_SPEED;
        crash(true);
    }
}

void go_down(Boss& b) {
    enter(b, SPHERE_DEFEATED);
    b.speed = 0;
    request_sound(SOUND_LONG_EXPLOSION);
    clear_all_enemies();
}

void run_frenzy(Boss& b) {
    bounce(b, FRENZY_FALL, false);
    if (b.state_timer % FRENZY_WAVE_PERIOD == 0) shock_wave(b);
    if (b.hp < 0) go_down(b);
}

// Bouncing on under the TIME UP text until the wait is over.
void run_time_up(Boss& b) {
    bounce(b, BOUNCE_FALL, false);
    draw_time_up_text(b);
    if (boss_time_up_over()) go_down(b);
}

}  // namespace

void draw_boss_stage_1() {
    Boss& b = sphere();
    if (g_game.scene_frame == b.appear_frame && !b.active) appear(b);
    if (b.active) draw_boss_body(b, PI / 2, ANIM_STEP);
    end_boss_draw(b, BASE_SCALE);
}

// Each test sees the state an earlier one may just have set, so a new state runs its first
// frame at once when it comes later in the order.
void update_boss_stage_1() {
    Boss& b = sphere();
    if (!b.active) return;
    if (b.state == SPHERE_INTRO && b.state_timer == BOSS_INTRO_FRAMES) start_boss_fight(b);
    if (b.state == SPHERE_BOUNCE) run_bounce(b);
    if (b.state == SPHERE_REST) run_rest(b);
    if (b.state == SPHERE_CHARGE) run_charge(b);
    if (b.state == SPHERE_FRENZY) run_frenzy(b);
    if (b.state == SPHERE_DEFEATED) run_boss_defeat(b);
    if (b.state == SPHERE_TIME_UP) run_time_up(b);
    update_player_distance(b);
}
