// How each kind of stem moves its links every frame and when a link ends. Kinds tied to the boss
// follow its parts; bolts, lances, strikes and columns live by their link timer.
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/stage_desc.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_motion.h"
#include "enemies/hazard_groups.h"
#include "services/sound_manager.h"
#include "stage/stems.h"

namespace {


// Kind 2: the plant leans toward the boss, waves, and reaches down to the lake bottom.
constexpr float PLANT_STEP = 100;
constexpr float PLANT_WAVE = 200;
constexpr float PLANT_BOTTOM = 2000;
constexpr float PLANT_SWELL = 20;
constexpr Color4 PLANT_GLOW(0, 0.4f, 0, 1);
// Kind 3: the tether sags this far at its middle.
constexpr float TETHER_SAG = 1000;
// Kinds 4 and 7 reach across the whole field.
constexpr float FIELD_REACH = 25600;
constexpr float AIM_LINE_RAISE = 200;
constexpr float AIM_LINE_SNAP = 0.01f;
// These part numbers index g_boss_parts; unlike the plant and tether, these kinds ignore the
// stem's owner.
constexpr int BEAM_PART = 9;
constexpr int TAIL_PART = 7;
constexpr int FIN_PART = 8;
// Kind 6: the head steers for two seconds and lives three.
constexpr int BOLT_STEER_FRAMES = 120;
constexpr int BOLT_LIFE = 180;
// Kind 7: warning line, then the flash.
constexpr int LANCE_FLASH = 30;
constexpr int LANCE_SWELL_END = 40;
constexpr float LANCE_FLASH_RADIUS = 100;
constexpr float LANCE_FADE = 0.05f;
constexpr Color4 LANCE_FLASH_GLOW(0, 0.3f, 1, 1);
// Kind 8: four prongs of 16 links about part 10; tips and centre points hold still.
constexpr int FAN_PART = 10;
constexpr int PRONG_LINKS = 16;
constexpr int PRONG_HALF = 8;
constexpr float PRONG_REACH = 4000;
// Only the height uses the slope, as its sine: the outer prongs end about 3236 above or below the
// centre and the inner ones about 1816, all 4000 out along the ground.
constexpr float PRONG_SLOPES[] = {0.3f * PI_F, 0.15f * PI_F, -0.15f * PI_F, -0.3f * PI_F};
constexpr int FAN_JITTER = 400;
constexpr int FAN_RADIUS = 50;
// Kept below FAN_RADIUS so that the random thinning leaves a radius of at least 1.
constexpr int FAN_RADIUS_SPREAD = 49;
// Kinds 9-12: ground strikes and columns.
constexpr int STRIKE_LIFE = 60;
constexpr int STRIKE_MARK_PERIOD = 4;
constexpr float STRIKE_HEIGHT = -10;
constexpr int HAZARD_PILLAR_STRIKE = 117;
constexpr int HAZARD_BLUE_STRIKE = 120;
constexpr int STRIKE_PARAM = 10;
// Starts the swing behind the link's heading: -15 degrees at frame 0, through zero near frame 15,
// to about +44 at frame 60.
constexpr float SWEEP_SHIFT = 1.0f / 12;
constexpr float ADVANCE_STEPS = 40;
constexpr float COLUMN_TOP = 10000;
constexpr int COLUMN_DROP = 30;
constexpr float RISE_STEP = 1500;
constexpr float RISE_TOP = 20000;
constexpr float RISE_FADE = 8100;   // opacity 1 - t^2 / this: gone at 90 frames
constexpr float RISE_WIDTH = 600;
constexpr int RISE_LIFE = 90;
constexpr int RISE_BURST_PERIOD = 5;
constexpr float RISE_BURST_SCALE = 100;
constexpr Color4 RISE_BURST_COLOUR(0.5f, 0.75f, 1, 1);

float tf(int t) { return static_cast<float>(t); }

Vec3 vec(const float* p) { return Vec3(p[0], p[1], p[2]); }

// The stems of a stage without a boss record follow a boss standing at the origin.
const Boss& boss_b() {
    static const Boss none;
    const Boss* b = current_boss();
    return b ? *b : none;
}

const BossPart* part_at(int k) { return k >= 0 && k < MAX_BOSS_PARTS ? &g_boss_parts[k] : nullptr; }

// An index outside the part table counts as dead; move_plant and move_tether rely on this before
// they index with the stem's owner.
bool part_alive(int k) {
    const BossPart* p = part_at(k);
    return p && p->alive > 0;
}

// Clears only the flag, so the link's positions stay readable for the link after it. The stem
// itself is released by create_stem_links once no link is active.
void remove(StemLink& l) { l.active = 0; }

float ground_distance(Vec3 a, Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }

// The lean of kinds 2 and 3: from the stem's root (link 0) toward the boss.
float lean(Stem& s, const Boss& b) {
    // Link 0 is moved first and lands on the owner part, so the later links of the same frame aim
    // from the root's new place. The angle has no effect on link 0 itself, whose distance along it
    // is zero.
    s.heading = std::atan2(b.pos[2] - s.links[0].position.z, b.pos[0] - s.links[0].position.x);
    return s.heading;
}

void move_plant(Stem& s, int j, StemLink& l) {
    if (!part_alive(s.owner)) return remove(l);
    const BossPart& part = g_boss_parts[s.owner];
    float phi = lean(s, boss_b());
    float fj = tf(j), n = tf(s.link_count);
    float w = PLANT_WAVE * std::sin(0.1f * PI_F * fj);
    // Height runs evenly from the part down toward -2000: with the part at 1000 and 10 links, link
    // 5 is at -500. The last link is n - 1, so it stops one step short of the bottom.
    l.position = Vec3(std::cos(phi) * PLANT_STEP * fj + part.pos[0] + w,
                      part.pos[1] - (part.pos[1] + PLANT_BOTTOM) * fj / n,
                      std::sin(phi) * PLANT_STEP * fj + part.pos[2] + w);
    // Each link is 10 frames ahead of the one before in a 60-frame cycle, so the swelling travels
    // up toward the root.
    l.radius = s.radius + PLANT_SWELL * std::sin((tf(l.timer) + 10 * fj) / 30 * PI_F);
    l.glow = PLANT_GLOW;
}

void move_tether(Stem& s, int j, StemLink& l) {
    if (!part_alive(s.owner) || g_boss_defeated) return remove(l);
    const BossPart& part = g_boss_parts[s.owner];
    const Boss& b = boss_b();
    float d = ground_distance(vec(part.pos), vec(b.pos));
    float phi = lean(s, b);
    float fj = tf(j), n = tf(s.link_count);
    // The span is divided by n but the last link is n - 1, so the chain ends one step short of the
    // boss: with 10 links, at nine tenths of the way. The sag is added to the straight slope
    // between the two heights and is zero at the part.
    l.position = Vec3(std::cos(phi) * d / n * fj + part.pos[0],
                      part.pos[1] - TETHER_SAG * std::sin(fj / n * PI_F) + (b.pos[1] - part.pos[1]) / n * fj,
                      std::sin(phi) * d / n * fj + part.pos[2]);
}

void move_aim_line(int j, StemLink& l) {
    if (part_alive(BEAM_PART)) return remove(l);
    const Boss& b = boss_b();
    Vec3 p = player_position();
    float g = std::atan2(p.z - b.pos[2], p.x - b.pos[0]);
    float heading = static_cast<float>(b.heading);
    // The boss's heading has the opposite sign to the atan2 angle, so their sum is near zero when
    // it faces her. With heading -0.5 and g 0.505 the line snaps to 0.505 and points exactly at
    // her; beyond the 0.01 margin it follows the boss's own facing.
    float a = std::fabs(heading + g) <= AIM_LINE_SNAP ? g : -heading;
    l.position = Vec3(std::cos(a) * FIELD_REACH * tf(j) + b.pos[0], p.y + AIM_LINE_RAISE,
                      std::sin(a) * FIELD_REACH * tf(j) + b.pos[2]);
    l.opacity = 0.5f + 0.5f * std::sin(0.5f * tf(l.timer));
}

void move_tail_joint(int j, StemLink& l) {
    if (!part_alive(FIN_PART)) return remove(l);
    l.position = vec(g_boss_parts[j == 0 ? TAIL_PART : FIN_PART].pos);
}

void steer_bolt_head(StemLink& l) {
    Vec3 p = player_position();
    Vec3& at = l.position;
    l.heading = wrap_angle(l.heading);
    // Closes a tenth of the remaining turn each frame, and the elevation below a fifteenth. A bolt
    // starts upright, so against a level target its elevation goes from 1.571 to 1.466 in the
    // first step and it climbs before it levels out.
    l.heading += wrap_angle(std::atan2(p.z - at.z, p.x - at.x) - l.heading) / 10;
    float wanted = std::atan2(p.y - at.y, ground_distance(at, p));
    l.elevation += (wanted - l.elevation) / 15;
}

void move_bolt(Stem& s, int j, StemLink& l) {
    // The previous position is this frame's starting point, so a link that dips below the ground
    // ends on the following update. The links behind it pass the same point later and end in turn.
    if (l.timer > BOLT_LIFE || l.previous_position.y < 0) return remove(l);
    if (j > 0) {
        // Takes the place the link ahead held when this frame began, so the body retraces the
        // head's path one frame later per link. This needs the links updated in ascending order.
        l.position = s.links[j - 1].previous_position;
        return;
    }
    if (l.timer < BOLT_STEER_FRAMES) steer_bolt_head(l);
    // The step grows by 2 each frame: none at frame 0, 120 at frame 60. After the steering ends
    // the head keeps its last angles and still accelerates.
    float step = 2 * tf(l.timer);
    l.position += Vec3(std::cos(l.heading), std::sin(l.elevation), std::sin(l.heading)) * step;
}

void move_lance(int j, StemLink& l) {
    int t = l.timer;
    if (t > STRIKE_LIFE) return remove(l);
    if (j == 0) return;
    // Throws the far end across the field once, from the stem's position. The link must be updated
    // while its timer is still 0, or the lance stays without length.
    if (t == 0)
        l.position += Vec3(std::cos(l.heading), std::sin(l.elevation), std::sin(l.heading)) * FIELD_REACH;
    if (t == LANCE_FLASH) {
        l.glow = LANCE_FLASH_GLOW;
        l.harmful = 1;
        if (current_stage().lance_sound) {
            request_sound(SOUND_LASER);
            play_requested_sound();
        }
    }
    // The radius peaks at 100 on frame 35 and is last set on frame 39, to about 31, which it keeps
    // through the fade. From frame 41 twenty steps of 0.05 bring the opacity from 1 to 0 at frame
    // 60, the last frame before removal; the link stays harmful until then.
    if (t > LANCE_FLASH && t < LANCE_SWELL_END)
        l.radius = LANCE_FLASH_RADIUS * std::sin(tf(t - LANCE_FLASH) / 10 * PI_F);
    if (t > LANCE_SWELL_END) l.opacity -= LANCE_FADE;
}

void move_fan(Stem& s, int j, StemLink& l) {
    if (!part_alive(FAN_PART)) return remove(l);
    const BossPart& part = g_boss_parts[FAN_PART];
    Vec3 c = vec(part.pos);
    float theta = static_cast<float>(part.heading);
    int prong = (j / PRONG_LINKS) % 4, i = j % PRONG_LINKS;
    Vec3 dir(std::cos(theta), std::sin(PRONG_SLOPES[prong]), std::sin(theta));
    // Links 0 to 8 run from the centre to the tip and 9 to 15 come back along the same line, so
    // the next prong's link 0 continues the chain from near the centre. Link 12, for example, lies
    // 2000 out. The tip is already placed this frame because its index is lower.
    if (i <= PRONG_HALF) {
        l.position = c + dir * (PRONG_REACH * tf(i) / PRONG_HALF);
    } else {
        Vec3 tip = s.links[j - i + PRONG_HALF].position;
        l.position = tip - dir * (PRONG_REACH * tf(i - PRONG_HALF) / PRONG_HALF);
    }
    // Jitter is added to a position just computed afresh, so it never accumulates. Links 0 and 8
    // of a prong are left out, which keeps the tip exact for the return links that measure from
    // it.
    if (j % PRONG_HALF != 0) {
        l.position.x += tf(random_int(FAN_JITTER) - FAN_JITTER / 2);
        l.position.y += tf(random_int(FAN_JITTER) - FAN_JITTER / 2);
        l.position.z += tf(random_int(FAN_JITTER) - FAN_JITTER / 2);
    }
    l.radius = tf(FAN_RADIUS - random_int(FAN_RADIUS_SPREAD));
}

void mark_strike(const StemLink& l) {
    // With a life of 60 frames a link marks at 0, 4 and so on up to 60, sixteen times in all.
    if (l.timer % STRIKE_MARK_PERIOD == 0) place_hazard_group(HAZARD_PILLAR_STRIKE, 1, l.position, STRIKE_PARAM);
}

void move_sweep(const Stem& s, int j, StemLink& l) {
    if (l.timer > STRIKE_LIFE) return remove(l);
    if (j == 0) {
        l.position = vec(boss_b().pos);
        return;
    }
    float swing = (std::sin(tf(l.timer) / 180) - SWEEP_SHIFT) * PI_F;
    // Owner here is no part number but the swing direction: 0 one way, 1 mirrored, other values
    // straight. Elevation likewise serves as the ground distance from the stem's position.
    float c = s.owner == 0 ? l.heading + swing : s.owner == 1 ? l.heading - swing : l.heading;
    l.position = Vec3(s.position.x + std::cos(c) * l.elevation, STRIKE_HEIGHT, s.position.z + std::sin(c) * l.elevation);
    mark_strike(l);
}

void move_advance(const Stem& s, int j, StemLink& l) {
    if (l.timer > STRIKE_LIFE) return remove(l);
    if (j == 0) {
        l.position = vec(boss_b().pos);
        return;
    }
    // Measured afresh each frame, so the strike's pace changes as she moves. If she stays 4000
    // away, it starts at 2000, gains 100 per frame including the first, and covers the full 4000
    // on frame 19 before running on past.
    float d = ground_distance(s.position, player_position());
    Vec3 ahead(std::cos(l.heading), 0, std::sin(l.heading));
    if (l.timer == 0) l.position = s.position + ahead * (d / 2);
    l.position += ahead * (d / ADVANCE_STEPS);
    l.position.y = STRIKE_HEIGHT;
    mark_strike(l);
}

void move_light_column(int j, StemLink& l) {
    if (l.timer > STRIKE_LIFE) return remove(l);
    if (j == 0) return;
    l.position.y = COLUMN_TOP;
    // Started from the column's top at 10000, since the link's height was set just above.
    if (l.timer == COLUMN_DROP) place_hazard_group(HAZARD_BLUE_STRIKE, 1, l.position, STRIKE_PARAM);
}

void move_rising_column(int j, StemLink& l) {
    int t = l.timer;
    if (t > RISE_LIFE) return remove(l);
    if (j == 0) {
        if (t % RISE_BURST_PERIOD == 0) spawn_coloured_burst(l.position, 0, PI_F / 2, RISE_BURST_SCALE, RISE_BURST_COLOUR);
        return;
    }
    // The limit is tested before the step, so the top can pass it: from height 0 it stops at
    // 21000.
    if (l.position.y < RISE_TOP) l.position.y += RISE_STEP;
    l.opacity = 1 - tf(t) * tf(t) / RISE_FADE;
    l.radius += (RISE_WIDTH - l.radius) / 10;
}

void move_link(Stem& s, int j, StemLink& l) {
    switch (s.kind) {
        case STEM_PLANT: move_plant(s, j, l); break;
        case STEM_TETHER: move_tether(s, j, l); break;
        case STEM_AIM_LINE: move_aim_line(j, l); break;
        case STEM_TAIL_JOINT: move_tail_joint(j, l); break;
        case STEM_BOLT: move_bolt(s, j, l); break;
        case STEM_LANCE: move_lance(j, l); break;
        case STEM_FAN: move_fan(s, j, l); break;
        case STEM_SWEEP: move_sweep(s, j, l); break;
        case STEM_ADVANCE: move_advance(s, j, l); break;
        case STEM_LIGHT_COLUMN: move_light_column(j, l); break;
        case STEM_RISING_COLUMN: move_rising_column(j, l); break;
        default: break;   // coin stalks hang still
    }
}

}  // namespace

void update_stems() {
    for (Stem& s : g_stems) {
        if (!s.active) continue;
        for (int j = 0; j < STEM_LINKS; ++j) {
            StemLink& l = s.links[j];
            if (!l.active) continue;
            // Saved before the move, because bolts read it both for their ground test and to pass
            // the path from link to link.
            l.previous_position = l.position;
            move_link(s, j, l);
        }
    }
}
