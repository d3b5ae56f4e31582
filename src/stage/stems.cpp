// The stem pool's records: taking a stem, laying out its links once, releasing it when its last
// link is gone, the heroine's contact with harmful links, and the pool's counters.
#include "stage/stems.h"

#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "enemies/enemy_motion.h"
#include "stage/player.h"

Stem g_stems[MAX_STEMS];

namespace {

// A coin stalk hangs in a spiral: each link a step down and an eighth of a turn round.
constexpr float STALK_SWIRL = 200;
constexpr float STALK_DROP = 500;
constexpr float STALK_RAISE = 40;
constexpr float STALK_SLOT_TWIST = 1.4137167f;
constexpr float STALK_HEADING = 0.45f * PI_F;
constexpr float LINK_DAMAGE = 30;
constexpr float HIT_REACH = 2;   // a harmful segment reaches twice its far link's radius

// How each kind's links start: colour, whether they hurt, and where heading and elevation come from.
enum class Angles { NONE, STALK, UPRIGHT, STEM };
struct KindStart {
    Color4 glow;
    uint8_t harmful;
    Angles angles;
    float opacity;
};
constexpr KindStart KIND_STARTS[] = {
    {{0, 0, 0, 0}, 0, Angles::NONE, 1},             // (no kind 0)
    {{0, 0.175f, 0, 1}, 0, Angles::STALK, 1},       // 1 coin stalk
    {{0, 0.5f, 0, 1}, 0, Angles::NONE, 1},          // 2 plant
    {{0.8f, 0, 0, 1}, 0, Angles::NONE, 1},          // 3 tether
    {{1, 0, 0, 1}, 0, Angles::NONE, 0.75f},         // 4 aim line
    {{0.8f, 0, 0, 1}, 0, Angles::NONE, 1},          // 5 tail joint
    {{0, 0.3f, 1, 1}, 1, Angles::UPRIGHT, 1},       // 6 bolt
    {{1, 1, 1, 1}, 0, Angles::STEM, 1},             // 7 lance
    {{1, 0, 0.9f, 1}, 1, Angles::UPRIGHT, 1},       // 8 fan
    {{1, 1, 0.8f, 1}, 1, Angles::STEM, 1},          // 9 sweep
    {{1, 1, 0.8f, 1}, 1, Angles::STEM, 1},          // 10 advance
    {{0.5f, 0.75f, 1, 1}, 0, Angles::STEM, 1},      // 11 light column
    {{0, 0.5f, 1, 1}, 1, Angles::STEM, 1},          // 12 rising column
};
constexpr int KIND_COUNT = static_cast<int>(std::size(KIND_STARTS));

Vec3 stalk_point(const Stem& s, int slot, int i) {
    float fi = static_cast<float>(i);
    float u = i == 0 ? 0 : static_cast<float>(slot) * STALK_SLOT_TWIST;
    return Vec3(std::sin(fi * PI_F / 4) * STALK_SWIRL + s.position.x - std::sin(u) * STALK_SWIRL,
                s.position.y - STALK_DROP * fi + STALK_RAISE,
                std::cos(fi * PI_F / 4) * STALK_SWIRL + s.position.z - std::cos(u) * STALK_SWIRL);
}

void create_link(const Stem& s, int slot, int i, StemLink& l) {
    const KindStart& k = KIND_STARTS[s.kind >= 0 && s.kind < KIND_COUNT ? s.kind : 0];
    l = StemLink{};
    l.active = 1;
    l.kind = s.kind;
    l.radius = s.radius;
    l.opacity = k.opacity;
    l.glow = k.glow;
    l.harmful = k.harmful;
    l.position = s.kind == STEM_COIN_STALK ? stalk_point(s, slot, i) : s.position;
    l.previous_position = l.position;
    switch (k.angles) {
        case Angles::STALK: l.heading = STALK_HEADING; break;
        case Angles::UPRIGHT:
            l.heading = s.heading;
            l.elevation = PI_F / 2;
            break;
        case Angles::STEM:
            l.heading = s.heading;
            l.elevation = s.elevation;
            break;
        case Angles::NONE: break;
    }
}

bool has_active_link(const Stem& s) {
    return std::any_of(std::begin(s.links), std::end(s.links), [](const StemLink& l) { return l.active != 0; });
}

}  // namespace

int spawn_stem(int kind, int link_count, float radius, Vec3 position, float heading, float elevation, int owner) {
    for (int i = 0; i < MAX_STEMS; ++i) {
        Stem& s = g_stems[i];
        if (s.active) continue;
        s.active = 1;
        s.kind = kind;
        s.timer = -1;
        s.owner = owner;
        s.link_count = std::clamp(link_count, 0, STEM_LINKS);
        s.elevation = elevation;
        s.heading = heading;
        s.radius = radius;
        s.position = position;
        return i;
    }
    return -1;
}

void create_stem_links() {
    for (int slot = 0; slot < MAX_STEMS; ++slot) {
        Stem& s = g_stems[slot];
        if (!s.active || s.timer != 0) continue;
        for (int i = 0; i < s.link_count; ++i)
            if (!s.links[i].active) create_link(s, slot, i, s.links[i]);
    }
    // A stem spawned in a frame without the end-of-frame tick (a talk frame) has had no pass at 0
    // yet: it is kept until it has, rather than dropped unseen.
    for (Stem& s : g_stems)
        if (s.active && s.timer >= 0 && !has_active_link(s)) {
            s.active = 0;
            s.timer = 0;
        }
}

bool stem_contact() {
    Vec3 p = player_position();
    for (const Stem& s : g_stems) {
        if (!s.active) continue;
        for (int k = 1; k < STEM_LINKS; ++k) {
            const StemLink& l = s.links[k];
            if (!l.active || !l.harmful) continue;
            if (segment_point_distance(s.links[k - 1].position, l.position, p) < HIT_REACH * l.radius) {
                player_small_hit(LINK_DAMAGE);
                return true;
            }
        }
    }
    return false;
}

void clear_stems() {
    for (Stem& s : g_stems) {
        s.active = 0;
        s.timer = 0;
        for (StemLink& l : s.links) l.active = 0;
    }
}

void tick_stem_counters() {
    for (Stem& s : g_stems) {
        if (!s.active) continue;
        ++s.timer;
        for (StemLink& l : s.links)
            if (l.active) ++l.timer;
    }
}

int count_stems_in_use() {
    return static_cast<int>(std::count_if(std::begin(g_stems), std::end(g_stems), [](const Stem& s) { return s.active != 0; }));
}
