#include "stage/hit_resolution.h"

#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/stage_desc.h"
#include "core/stage_stats.h"
#include "enemies/enemy_shots.h"
#include "enemies/hazard_groups.h"
#include "services/sound_manager.h"
#include "stage/hit_chain.h"
#include "stage/items.h"
#include "stage/melee.h"
#include "stage/player.h"
#include "stage/score_popups.h"
#include "stage/shots.h"

namespace {

constexpr float SHOT_REACH = 300;          // added to the target's own hit radius
constexpr float SHOT_DAMAGE = 1;
constexpr float SHOT_DAMAGE_BOSS = 1.1f;
constexpr float FLINCH = 0.95f;            // the boss shrinks for the one frame it is hit
constexpr int KILL_SCORE = 100;
constexpr int32_t POPUP_SCALE = 10;        // popups hold ten times the number they show

double distance_to(const double s[3], double x, double y, double z) {
    double dx = s[0] - x, dy = s[1] - y, dz = s[2] - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The slot stays taken until the impact flash that STRUCK starts has run its course.
void strike(Shot& s) {
    s.spent = SHOT_STRUCK;
    s.active = 0;
}

void shot_against_enemies(Shot& s) {
    for (EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        for (Enemy& e : g.members) {
            if (e.alive <= ENEMY_EMPTY || e.dying) continue;
            if (distance_to(s.position, e.position.x, e.position.y, e.position.z) >= e.radius + SHOT_REACH) continue;
            strike(s);
            request_sound(SOUND_KNOCK);
            e.hp -= SHOT_DAMAGE;
            if (e.hp < 0) defeat_enemy(e, KILL_SCORE);
        }
    }
}

void shot_against_boss(Shot& s) {
    Boss* b = current_boss();
    if (!b || !b->active) return;
    if (distance_to(s.position, b->pos[0], b->pos[1], b->pos[2]) < b->hit_radius + SHOT_REACH) {
        request_sound(SOUND_BOSS_SHOT_HIT);
        b->hp -= SHOT_DAMAGE_BOSS;
        b->scale *= FLINCH;
        strike(s);
    }
    // Only the stage-4 boss's parts take shots.
    if (current_stage().part_hits != PartHits::PARTS_ALONE) return;
    for (BossPart& part : g_boss_parts) {
        if (!part.alive) continue;
        if (distance_to(s.position, part.pos[0], part.pos[1], part.pos[2]) >= part.hit_radius + SHOT_REACH) continue;
        part.hp -= SHOT_DAMAGE_BOSS;
        request_sound(SOUND_KNOCK);
        strike(s);
    }
}

}  // namespace

void defeat_enemy(Enemy& e, int32_t shown) {
    g_game.score += KILL_SCORE;
    g_stage_stats.kills += 1;
    e.dying = 1;
    e.lock_state = 0;
    e.alive = ENEMY_EMPTY;
    const float at[3] = {e.position.x, e.position.y, e.position.z};
    spawn_score_popup(at, shown * POPUP_SCALE, POPUP_WHITE);
    request_sound(SOUND_CRASH);
}

// A striking shot goes on being tested this frame, so it hurts every target it overlaps once.
void resolve_shot_hits() {
    for (auto& pool : g_shots) {
        for (Shot& s : pool) {
            if (!shot_flying(s)) continue;
            shot_against_enemies(s);
            shot_against_boss(s);
        }
    }
}

void resolve_hits() {
    resolve_shot_hits();
    resolve_melee_hits();
    player_damage_step();
    block_collision_step();
    record_chain_max();
    pay_chain_bonus();
    collect_crystals();
    player_hp_test();
}

void resolve_finale_hits() {
    record_chain_max();
    pay_chain_bonus();
    collect_crystals();
}
