// The stem pool filled at once, spread over the middle of the field, for the stem benchmark and the
// stem rendering check: either 64 stems of every kind, each with the link count and radius its
// spawner uses, or 64 stems with all 64 links each. The full one is what a boss could have out at
// most without stacking: one fan (there is one fan part), the rest stalks, plants, bolts and
// tethers, each plant or tether on a part of its own; the other kinds' links would all lie on one
// another. The boss and the parts the tied kinds follow are set up too (the stage-1 boss record
// stands in for the later stages' bosses).
#pragma once

#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "stage/stems.h"

namespace stem_fill {

struct KindRow {
    int kind, links;
    float radius, elevation;   // elevation: kind 9's sweep radius, the lances' tilt, the bolts' climb
};
constexpr KindRow KIND_ROWS[] = {
    {STEM_COIN_STALK, 8, 75, 0},   {STEM_PLANT, 16, 50, 0},      {STEM_TETHER, 16, 50, 0},
    {STEM_AIM_LINE, 2, 2, 0},      {STEM_TAIL_JOINT, 2, 50, 0},  {STEM_BOLT, 16, 100, PI_F / 2},
    {STEM_LANCE, 2, 5, 0.05f},     {STEM_FAN, 64, 50, 0},        {STEM_SWEEP, 2, 2, 2500},
    {STEM_ADVANCE, 2, 2, 0},       {STEM_LIGHT_COLUMN, 2, 2, 0}, {STEM_RISING_COLUMN, 2, 2, 0},
};
constexpr int KINDS = static_cast<int>(sizeof KIND_ROWS / sizeof KIND_ROWS[0]);
// The full pool after its one fan (row 7), in turn: stalk, plant, bolt, tether.
constexpr int FULL_CYCLE[] = {0, 1, 5, 2};
constexpr int FAN_ROW = 7;
constexpr float CENTRE = 12800;
constexpr int TAIL_PART = 7, FIN_PART = 8, BEAM_PART = 9, FAN_PART = 10;

inline bool tied_part(int k) { return k > 0 && (k < TAIL_PART || k > FAN_PART); }

inline void put_part(int k, float x, float y, float z, double heading) {
    BossPart& p = g_boss_parts[k];
    p.alive = 1;
    p.hp = 100;
    p.heading = heading;
    p.pos[0] = x, p.pos[1] = y, p.pos[2] = z;
}

// The boss at (12800, 3000, 17000); the roots of plants and tethers (parts 1-6 and 11-31) on an arc
// before it, 7 and 8 the tail joint, 10 the fan's centre. Part 9 stays dead (it would end the aim
// lines).
inline void set_up_boss_and_parts(Boss& b) {
    b.pos[0] = CENTRE, b.pos[1] = 3000, b.pos[2] = 17000;
    b.heading = PI / 2;
    for (int k = 0; k < MAX_BOSS_PARTS; ++k) {
        if (!tied_part(k)) continue;
        float a = static_cast<float>(k) / MAX_BOSS_PARTS * PI_F;
        put_part(k, CENTRE - std::cos(a) * 6000, 2500.0f + 500.0f * static_cast<float>(k % 3),
                 17000 - std::sin(a) * 3000, 0);
    }
    put_part(TAIL_PART, CENTRE + 3000, 2500, 16000, 0);
    put_part(FIN_PART, CENTRE + 3600, 2000, 15000, 0);
    put_part(FAN_PART, CENTRE - 5000, 1500, 13000, 0);
    g_boss_parts[BEAM_PART].alive = 0;
}

// Every stem in use, on a grid of 8 x 8 points from z 9000 to 16000; the links are laid out at once
// (timer 0, the creation pass run).
inline void fill(Boss& b, bool all_links) {
    set_up_boss_and_parts(b);
    clear_stems();
    int next_part = 0;
    for (int i = 0; i < MAX_STEMS; ++i) {
        const KindRow& r = KIND_ROWS[!all_links ? i % KINDS : i == 0 ? FAN_ROW : FULL_CYCLE[i % 4]];
        float x = CENTRE + (static_cast<float>(i % 8) - 3.5f) * 1400;
        float z = 9000 + static_cast<float>(i / 8) * 1000;
        float y = r.kind == STEM_COIN_STALK ? 4000.0f : r.kind == STEM_LANCE ? 300.0f : 1200.0f;
        float heading = static_cast<float>(i) * 0.7f;
        int owner = r.kind == STEM_SWEEP ? i % 2 : 0;
        if (r.kind == STEM_PLANT || r.kind == STEM_TETHER) {
            do next_part = (next_part + 1) % MAX_BOSS_PARTS;
            while (!tied_part(next_part));
            owner = next_part;
        }
        int s = spawn_stem(r.kind, all_links ? STEM_LINKS : r.links, r.radius, Vec3(x, y, z), heading, r.elevation, owner);
        g_stems[s].timer = 0;
    }
    create_stem_links();
}

}  // namespace stem_fill
