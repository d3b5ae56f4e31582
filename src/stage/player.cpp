/*
 * Owns the heroine's record and drives her through hit, knock-back, getting up, dying and dead.
 * The damage functions set a state, take HP and give feedback; player_hp_test then decides whether
 * she dies, and update_life_state carries the state on, using life_frames as the time spent in it.
 * That same counter gives the invulnerable spell, so a reset of it matters twice.
 */
#include "stage/player.h"

#include <algorithm>

#include "core/game_state.h"
#include "core/stage_stats.h"
#include "platform/kit.h"
#include "services/sound_manager.h"
#include "stage/camera.h"

Player g_player;
PlayerModels g_player_models;

namespace {
constexpr int INVULNERABLE_FRAMES = 120;
constexpr float HIT_SHAKE = 0.5f;
constexpr float BLOW_OFF_LIFT = 50;
constexpr float BLOW_OFF_SPEED = 200;
}  // namespace

void reset_player() {
    Player p;
    p.facing = PI / 2;
    g_player = p;
    g_camera.yaw = PI / 2;
}

bool player_can_be_hurt() {
    // life_frames goes back to 0 after a hit and on getting up, so protection lasts through frame
    // 120 from there.
    return g_player.life_frames > INVULNERABLE_FRAMES && g_player.evade_state != EVADE_ROLL &&
           g_player.life_state <= LIFE_GETTING_UP;
}

namespace {

void hurt_feedback() {
    request_sound(SOUND_PLAYER_HURT);
    play_requested_sound();
    start_camera_shake(HIT_SHAKE);
}

void blown_off_falling(int n) {
    // Dropping below 201 at frame 40 shows her lying until frame 61, when she starts to get up;
    // still in the air at 121, she is put down and gets up at once.
    if (g_player.position[1] >= 201 && n <= 120) {
        g_player.anim = ANIM_BLOWN_OFF;
        return;
    }
    g_player.anim = ANIM_DOWN;
    if (n > 60) {
        g_player.life_state = LIFE_GETTING_UP;
        g_player.life_frames = 0;
    }
}

}  // namespace

// No floor on the loss: a hit may take HP below 0 for the rest of the frame, which starts dying.
void player_small_hit(float hp_loss) {
    g_player.life_state = LIFE_HIT;
    g_player.hp -= hp_loss;
    hurt_feedback();
}

void player_blow_off(double away_angle, float hp_loss) {
    Player& p = g_player;
    p.facing = away_angle;
    p.vertical_speed = BLOW_OFF_LIFT;
    p.speed = BLOW_OFF_SPEED;
    p.air_frames = 0;
    p.life_state = LIFE_BLOWN_OFF;
    p.hp -= hp_loss;
    hurt_feedback();
}

// Only a negative value kills: exactly 0 HP keeps playing.
void player_hp_test() {
    Player& p = g_player;
    // Tested before the clamp, which would hide a negative value; the state check keeps dying from
    // restarting.
    if (p.hp < 0 && p.life_state < LIFE_DYING) {
        p.life_state = LIFE_DYING;
        p.life_frames = 0;
        p.anim_time = 0;
        g_game.input_held = 0;
    }
    p.hp = std::clamp(p.hp, 0.0f, 100.0f);
}

bool update_life_state() {
    Player& p = g_player;
    int n = p.life_frames;
    switch (p.life_state) {
        case LIFE_HIT:
            p.life_frames = 0;
            p.frames_since_hurt = 0;
            g_stage_stats.no_damage = false;
            p.life_state = LIFE_NORMAL;
            return true;
        case LIFE_BLOWN_OFF:
            p.life_state = LIFE_BLOWN_OFF_FALLING;
            p.life_frames = 0;
            p.frames_since_hurt = 0;
            g_stage_stats.no_damage = false;
            // n still holds the count from before the blow, so the fall is given 0 instead.
            blown_off_falling(0);
            return true;
        case LIFE_BLOWN_OFF_FALLING:
            blown_off_falling(n);
            return true;
        case LIFE_GETTING_UP:
            p.anim = n > 60 ? ANIM_STAND_UP : ANIM_DOWN;
            if (n > 105) {
                p.life_state = LIFE_NORMAL;
                p.life_frames = 0;
            }
            return true;
        case LIFE_DYING:
            p.anim = ANIM_DYING;
            if (n > 120) {
                p.life_state = LIFE_DEAD;
                p.life_frames = 0;
                p.frames_since_hurt = 0;
                p.anim = ANIM_DOWN;
            }
            return true;
        case LIFE_DEAD:
            p.anim = ANIM_DOWN;
            // Turns false from frame 65, which opens the retry menu.
            return n <= 64;
        default:
            return true;
    }
}

void reattach_player_animations() {
    PlayerModels& m = g_player_models;
    for (int i = 0; i < PLAYER_MODEL_SLOTS; ++i) {
        if (m.slots[i] < 0) continue;
        // Slots past the table pass -1, as they have no source of their own.
        int source = i < PLAYER_ANIM_COUNT ? m.anim_sources[i] : -1;
        detach_animation(m.slots[i], m.attach[i]);
        m.attach[i] = attach_animation(m.slots[i], 0, source);
        // Read through the new attachment, so it must follow the attach; draw_player loops against
        // this length.
        m.anim_length[i] = get_animation_total_time(m.slots[i], m.attach[i]);
    }
}
