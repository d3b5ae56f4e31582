#include "stage/player.h"

#include "platform/kit.h"
#include "shell/game_state.h"
#include "stage/camera.h"
#include "story/stage_stats.h"

Player g_player;
PlayerModels g_player_models;

void reset_player() {
    Player p;
    p.facing = PI / 2;
    g_player = p;
    g_camera.yaw = PI / 2;
}

bool player_can_be_hurt() {
    return g_player.life_frames > 120 && g_player.evade_state != EVADE_ROLL && g_player.life_state <= LIFE_GETTING_UP;
}

namespace {

void blown_off_falling(int n) {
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
            return n <= 64;
        default:
            return true;
    }
}

void reattach_player_animations() {
    PlayerModels& m = g_player_models;
    for (int i = 0; i < PLAYER_MODEL_SLOTS; ++i) {
        if (m.slots[i] < 0) continue;
        detach_animation(m.slots[i], m.attach[i]);
        m.attach[i] = attach_animation(m.slots[i], 0, -1);
        m.anim_length[i] = get_animation_total_time(m.slots[i], m.attach[i]);
    }
}
