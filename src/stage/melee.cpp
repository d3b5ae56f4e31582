/*
 * Resolves the rod's blows and pulls her towards a locked enemy during a swing. On the strike
 * frame resolve_melee_hits builds one Strike, the point ahead of her with the combo step and
 * damage base, and hands it to enemies, boss and parts in turn. Each pass tests reach, takes HP
 * and goes through count_hit for shake, chain and sound. melee_lunge is separate: it moves her on
 * the early frames of a swing and relies on the lock states set by update_lock_on.
 */
#include "stage/melee.h"

#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/stage_desc.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_groups.h"
#include "services/sound_manager.h"
#include "stage/camera.h"
#include "stage/hit_chain.h"
#include "stage/hit_resolution.h"
#include "stage/lock_on.h"
#include "stage/player.h"
#include "stage/player_steps.h"

namespace {

constexpr float STRIKE_AHEAD = 200;        // the rod's strike point ahead of her
constexpr float MELEE_REACH = 500;         // added to the target's own hit radius
constexpr float LOW_HP = 10;
constexpr float BASE_DAMAGE = 5;
constexpr float LOW_HP_DAMAGE = 15;        // a cornered heroine hits three times as hard
constexpr float SHAKE_FINISHER = 1.0f;
constexpr float SHAKE_SWING = 0.5f;
constexpr int32_t ROD_KILL_SHOWN = 10;     // a rod kill's popup shows 10; the score is still 100
constexpr int LUNGE_FRAMES = 11;
constexpr float LUNGE_MIN_DISTANCE = 400;
constexpr float LUNGE_SHARE = 12;          // each frame closes a twelfth of the distance

// Damage in multiples of the base and the reaction, by combo step (two steps share a swing).
struct RodBlow {
    // Multiplied by the damage base: a factor of 2 costs 10 HP normally and 30 when she is low.
    float enemy_factor;
    int32_t enemy_kind;
    float boss_factor;
    int32_t boss_kind;
    float part_factor;
};
// Indexed directly by combo step; row 0 is a filler, as step 0 never strikes.
constexpr RodBlow ROD_BLOWS[COMBO_LEAP + 1] = {
    {0, HIT_NONE, 0, HIT_NONE, 0},
    {2, HIT_LIGHT, 2, HIT_LIGHT, 2},   {2, HIT_LIGHT, 2, HIT_LIGHT, 2},
    {2, HIT_LIGHT, 2, HIT_LIGHT, 2},   {2, HIT_LIGHT, 2, HIT_LIGHT, 2},
    {1, HIT_HEAVY, 6, HIT_HEAVY, 2},   {1, HIT_HEAVY, 6, HIT_HEAVY, 2},
    {2, HIT_FINISHER, 10, HIT_FINISHER, 4},
};

struct Strike {
    float x, y, z;
    int step;
    float c;
    // No bounds check here: resolve_melee_hits admits only steps 1 to COMBO_LEAP.
    const RodBlow& blow() const { return ROD_BLOWS[step]; }
    double distance_to(float px, float py, float pz) const {
        double dx = x - px, dy = y - py, dz = z - pz;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
};

// Every rod hit shakes the camera, extends the chain and rings.
void count_hit(const Strike& k) {
    start_camera_shake(k.step == COMBO_LEAP ? SHAKE_FINISHER : SHAKE_SWING);
    extend_hit_chain();
    request_sound(SOUND_ROD_HIT);
}

void rod_against_enemies(const Strike& k) {
    for (EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        for (Enemy& e : g.members) {
            if (e.alive <= ENEMY_EMPTY) continue;
            // Measured from the strike point, not from her: an enemy of radius 100 is hit at any
            // distance below 600.
            if (k.distance_to(e.position.x, e.position.y, e.position.z) >= e.radius + MELEE_REACH) continue;
            e.hp -= k.blow().enemy_factor * k.c;
            e.hit_kind = k.blow().enemy_kind;
            e.reaction_timer = 0;
            if (k.step == COMBO_LEAP) e.spawn_yaw = static_cast<float>(g_player.facing);
            count_hit(k);
            spawn_hit_burst(e);
            // Exactly 0 HP survives: 10 HP less a blow of 10 leaves the enemy standing.
            if (e.hp < 0 && e.alive > ENEMY_EMPTY) {
                defeat_enemy(e, ROD_KILL_SHOWN);
                break;   // a kill ends this group's scan for the frame
            }
        }
    }
}

void rod_against_boss(const Strike& k) {
    Boss* b = current_boss();
    if (!b || !b->active) return;
    if (k.distance_to(b->pos[0], b->pos[1], b->pos[2]) >= b->hit_radius + MELEE_REACH) return;
    b->hp -= k.blow().boss_factor * k.c;
    b->hit_kind = k.blow().boss_kind;
    // The first two steps restart the boss's animation, the leap its sub_timer; in an UNTOUCHABLE
    // stage every hit restarts both.
    if (k.step <= 2) b->anim_time = 0;
    if (k.step == COMBO_LEAP) b->sub_timer = 0;
    if (current_stage().part_hits == PartHits::UNTOUCHABLE) {
        b->anim_time = 0;
        b->sub_timer = 0;
    }
    count_hit(k);
    spawn_boss_hit_burst();
}

// The first live part in reach; in stage 4 the parts take the blow alone, elsewhere the body shares it.
void rod_against_parts(const Strike& k) {
    PartHits rule = current_stage().part_hits;
    if (rule == PartHits::UNTOUCHABLE) return;
    for (int i = 0; i < MAX_BOSS_PARTS; ++i) {
        BossPart& part = g_boss_parts[i];
        if (!part.alive) continue;
        if (k.distance_to(part.pos[0], part.pos[1], part.pos[2]) >= part.hit_radius + MELEE_REACH) continue;
        float damage = k.blow().part_factor * k.c;
        part.hp -= damage;
        // This adds to the body's own hit: a first-step blow at base 5 that reaches both takes 10
        // here and 10 in rod_against_boss.
        if (rule != PartHits::PARTS_ALONE) {
            if (Boss* b = current_boss()) b->hp -= damage;
        }
        count_hit(k);
        spawn_part_hit_burst(i);
        // One part per strike, the lowest index in reach, even if another is nearer.
        return;
    }
}

}  // namespace

float melee_damage_base() { return g_player.hp <= LOW_HP ? LOW_HP_DAMAGE : BASE_DAMAGE; }

void resolve_melee_hits() {
    const Player& p = g_player;
    // The exact frame match keeps the later frames of a swing from striking again.
    if (p.combo_frames != MELEE_HIT_FRAME || p.combo_step < 1 || p.combo_step > COMBO_LEAP) return;
    Strike k{static_cast<float>(p.position[0] + std::cos(p.facing) * STRIKE_AHEAD), p.position[1],
             static_cast<float>(p.position[2] + std::sin(p.facing) * STRIKE_AHEAD), p.combo_step,
             melee_damage_base()};
    rod_against_enemies(k);
    rod_against_boss(k);
    rod_against_parts(k);
}

void melee_lunge() {
    Player& p = g_player;
    if (p.combo_step < 1 || p.combo_frames > LUNGE_FRAMES) return;
    for (const EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        for (const Enemy& e : g.members) {
            // At 400 or closer the pull stops, so she halts short of the enemy.
            if (e.alive <= ENEMY_EMPTY || e.lock_state != LOCK_LOCKED || e.player_distance <= LUNGE_MIN_DISTANCE)
                continue;
            p.facing = std::atan2(e.position.z - p.position[2], e.position.x - p.position[0]);
            // At a distance of 1200 she moves 100 this frame; the step shrinks as she closes in.
            double step = e.player_distance / LUNGE_SHARE;
            p.position[0] += static_cast<float>(std::cos(p.facing) * step);
            p.position[2] += static_cast<float>(std::sin(p.facing) * step);
            break;
        }
    }
}
