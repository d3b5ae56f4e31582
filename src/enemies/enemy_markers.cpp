// Emitters fire one volley and go; markers shadow the boss or a boss part so that the lock-on
// and the radar can treat them like enemies.
#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "services/sound_manager.h"

namespace {
constexpr float PART_GONE_RADIUS = -50000;
constexpr int PART_SCORE = 100;
}  // namespace

void behave_emitter(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    fire_emitter_volley(e);
    e.alive = ENEMY_EMPTY;   // also when the volley table was full
}

void behave_boss_marker(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    const Boss* b = current_boss();
    if (!b || !b->active) {
        e.alive = ENEMY_EMPTY;
        return;
    }
    e.position = Vec3(b->pos[0], b->pos[1], b->pos[2]);
    e.hp = b->hp;
}

void behave_part_marker(EnemyGroup& g, int slot) {
    Enemy& e = g.members[slot];
    BossPart& part = g_boss_parts[slot];
    e.position.x = part.pos[0];
    e.position.z = part.pos[2];
    e.hp = part.hp;
    // A part that is not there (a bud never grown, or cleared) is no kill.
    if (part.alive == 0) {
        e.alive = ENEMY_EMPTY;
        part.hit_radius = PART_GONE_RADIUS;
        return;
    }
    if (part.hp <= 0) {
        e.alive = ENEMY_EMPTY;
        part.hit_radius = PART_GONE_RADIUS;
        // The boss's spare counter limits how many broken parts pay out and burst.
        Boss* b = current_boss();
        if (b && b->reserve > 0) {
            g_game.score += PART_SCORE;
            e.dying = 1;
            b->reserve -= 1;
        }
        request_sound(SOUND_CRASH);
    }
}
