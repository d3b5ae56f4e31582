// The stem pool filled with every kind at once, spread over the middle of the field, for the stem
// benchmark and the stem rendering check: 64 stems, each kind with the link count and radius its
// spawner uses, or every stem with all 64 links. The boss and the parts the tied kinds follow are
// set up too (the stage-1 boss record stands in for the later stages' bosses).
#pragma once

#include "bosses/boss.h"
#include "shell/game_state.h"
#include "stage/stems.h"

namespace stem_fill {

struct KindRow {
    int kind, links;
    float radius, elevation;
};
// Elevation: kind 9's sweep radius, the lances' tilt, the bolts' climb.
constexpr KindRow KIND_ROWS[] = {
    {STEM_COIN_STALK, 8, 75, 0},   {STEM_PLANT, 16, 50, 0},      {STEM_TETHER, 16, 50, 0},
    {STEM_AIM_LINE, 2, 2, 0},      {STEM_TAIL_JOINT, 2, 50, 0},  {STEM_BOLT, 16, 100, PI_F / 2},
    {STEM_LANCE, 2, 5, 0.05f},     {STEM_FAN, 64, 50, 0},        {STEM_SWEEP, 2, 2, 2500},
    {STEM_ADVANCE, 2, 2, 0},       {STEM_LIGHT_COLUMN, 2, 2, 0}, {STEM_RISING_COLUMN, 2, 2, 0},
};
constexpr int KINDS = static_cast<int>(sizeof KIND_ROWS / sizeof KIND_ROWS[0]);
constexpr float CENTRE = 12800;

inline void put_part(int k, float x, float y, float z, double heading) {
    BossPart& p = g_boss_parts[k];
    p.alive = 1;
    p.hp = 100;
    p.heading = heading;
    p.pos[0] = x, p.pos[1] = y, p.pos[2] = z;
}

// The boss at (12800, 3000, 17000) facing the heroine's side; parts 1-6 round it (plant and tether
// roots), 7 and 8 the tail joint, 10 the fan's centre. Part 9 stays dead (it would end the aim lines).
inline void set_up_boss_and_parts(Boss& b) {
    b.pos[0] = CENTRE, b.pos[1] = 3000, b.pos[2] = 17000;
    b.heading = PI / 2;
    for (int k = 1; k <= 6; ++k)
        put_part(k, CENTRE + static_cast<float>(k - 3.5) * 1800, 2500.0f + 500.0f * static_cast<float>(k % 3),
                 14500, 0);
    put_part(7, CENTRE + 3000, 2500, 16000, 0);
    put_part(8, CENTRE + 3600, 2000, 15000, 0);
    put_part(10, CENTRE - 5000, 1500, 13000, 0);
    g_boss_parts[9].alive = 0;
}

// Every stem in use, stem i of kind 1 + i mod 12, on a grid of 8 x 8 points from z 9000 to 16000;
// the links are laid out at once (timer 0, the creation pass run).
inline void fill(Boss& b, bool all_links) {
    set_up_boss_and_parts(b);
    clear_stems();
    for (int i = 0; i < MAX_STEMS; ++i) {
        const KindRow& r = KIND_ROWS[i % KINDS];
        float x = CENTRE + (static_cast<float>(i % 8) - 3.5f) * 1400;
        float z = 9000 + static_cast<float>(i / 8) * 1000;
        float y = r.kind == STEM_COIN_STALK ? 4000.0f : r.kind == STEM_LANCE ? 300.0f : 1200.0f;
        float heading = static_cast<float>(i) * 0.7f;
        int owner = r.kind == STEM_PLANT || r.kind == STEM_TETHER ? 1 + i % 6 : r.kind == STEM_SWEEP ? i % 2 : 0;
        int s = spawn_stem(r.kind, all_links ? STEM_LINKS : r.links, r.radius, Vec3(x, y, z), heading, r.elevation, owner);
        g_stems[s].timer = 0;
    }
    create_stem_links();
}

}  // namespace stem_fill
