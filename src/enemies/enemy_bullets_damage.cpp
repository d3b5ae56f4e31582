// The damage the heroine takes in a frame, in its fixed order: the boss's body and parts push her
// out (a boss landing or rolling blows her off), then one enemy body, one bullet and one harmful
// stem segment at most hurt her. Nothing here runs while she cannot be hurt (start of an attempt, rolling, dying).
#include <cmath>

#include "bosses/boss.h"
#include "enemies/enemy_shots.h"
#include "services/sound_manager.h"
#include "stage/player.h"
#include "stage/stems.h"

namespace {

constexpr float PUSH_DIVISOR = 25;        // a body pushes her out by a 25th of its radius a frame
constexpr float BOSS_IMPACT_DAMAGE = 30;
constexpr float BULLET_DAMAGE = 30;
constexpr float BULLET_TEST_RANGE = 200;  // only bullets this close on the ground are tested

Vec3 player_at() { return Vec3(g_player.position[0], g_player.position[1], g_player.position[2]); }

float ground_distance(const float* p) {
    float dx = g_player.position[0] - p[0], dz = g_player.position[2] - p[2];
    return std::sqrt(dx * dx + dz * dz);
}

float distance_3d(const float* p) {
    float dy = g_player.position[1] - p[1];
    float g = ground_distance(p);
    return std::sqrt(g * g + dy * dy);
}

// Moves her away from the centre, on the ground; returns the direction she went.
double push_away_from(const float* centre, double radius) {
    double a = std::atan2(g_player.position[2] - centre[2], g_player.position[0] - centre[0]);
    g_player.position[0] += static_cast<float>(std::cos(a) * radius / PUSH_DIVISOR);
    g_player.position[2] += static_cast<float>(std::sin(a) * radius / PUSH_DIVISOR);
    return a;
}

void boss_body_contact(const Boss& boss) {
    float r = boss.hit_radius;
    if (!(boss.player_distance < r && distance_3d(boss.pos) < r)) return;
    double a = push_away_from(boss.pos, r);
    if (boss.impact) player_blow_off(a, BOSS_IMPACT_DAMAGE);
}

void boss_part_contact() {
    for (const BossPart& part : g_boss_parts) {
        if (part.alive <= 0) continue;
        float r = static_cast<float>(part.hit_radius);
        if (ground_distance(part.pos) < r && distance_3d(part.pos) < r) push_away_from(part.pos, part.hit_radius);
    }
}

// The first bullet in table order whose swept segment reaches her is spent on her.
void bullet_contact() {
    Vec3 p = player_at();
    for (EnemyVolley& v : g_volleys) {
        if (!v.active) continue;
        for (int k = 0; k < v.count; ++k) {
            EnemyBullet& b = v.bullets[k];
            if (b.state != 2 || !(b.player_distance < BULLET_TEST_RANGE)) continue;
            if (segment_point_distance(b.position, b.previous_position, p) < v.radius) {
                player_small_hit(BULLET_DAMAGE);
                b.state = 0;
                b.age = 0;
                return;
            }
        }
    }
}

}  // namespace

void player_damage_step() {
    if (!player_can_be_hurt()) return;
    if (const Boss* boss = current_boss(); boss && boss->active) {
        boss_body_contact(*boss);
        boss_part_contact();
    }
    enemy_contact_damage();
    bullet_contact();
    stem_contact();
    play_requested_sound();
}
