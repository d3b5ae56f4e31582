/*
 * Sends each enemy member to the function that gives its type its behaviour. The readable list of
 * type and function pairs is turned at compile time into an array indexed by type number, so a
 * call costs one bounds check and one lookup.
 */
#include "enemies/enemy_types.h"

#include <array>
#include <utility>

namespace {

using Behaviour = void (*)(EnemyGroup&, int);

// An emitter type needs a row here and one in RECIPES: without the recipe, behave_emitter would
// empty the member without firing.
constexpr std::pair<int, Behaviour> TYPES[] = {
    {1, behave_chaser},         {4, behave_swaying_sentinel}, {5, behave_orbiter},
    {11, behave_tumbling_cube}, {12, behave_leaping_grave},   {13, behave_sinking_spinner},
    {21, behave_bouncer},       {22, behave_bobbing_orb},     {23, behave_side_dasher},
    {24, behave_bouncing_cube}, {31, behave_wheel},           {32, behave_spider},
    {33, behave_growing_roller},
    {41, behave_leaping_fish},  {42, behave_bee},             {43, behave_scatter_ball},
    {44, behave_spider_chain},  {51, behave_satellite},       {52, behave_bomb},
    {53, behave_bouncing_satellite}, {54, behave_fly_chain},  {55, behave_hovering_wheel},
    {56, behave_pulsing_cube},
    {61, behave_thrown_cube},   {62, behave_turret},          {63, behave_circling_fly_chain},
    {64, behave_ring},
    {100, behave_boss_marker},
    {101, behave_emitter}, {102, behave_emitter}, {103, behave_emitter}, {104, behave_emitter},
    {105, behave_emitter}, {106, behave_emitter}, {107, behave_emitter}, {108, behave_emitter},
    {109, behave_emitter}, {110, behave_emitter}, {111, behave_emitter}, {113, behave_emitter},
    {114, behave_emitter}, {115, behave_emitter}, {116, behave_emitter}, {117, behave_emitter},
    {118, behave_emitter}, {119, behave_emitter}, {120, behave_emitter}, {121, behave_emitter},
    {200, behave_part_marker},
};

// One more than the highest type, 200. A larger type in the list would index past the array, which
// fails to compile in a constant expression.
constexpr int TYPE_NUMBERS = 201;

constexpr std::array<Behaviour, TYPE_NUMBERS> make_type_index() {
    std::array<Behaviour, TYPE_NUMBERS> index{};
    // Numbers not in the list keep the null pointer from the empty initialiser; if a type were
    // listed twice, the later row would win.
    for (const auto& [type, behaviour] : TYPES) index[type] = behaviour;
    return index;
}
constexpr std::array<Behaviour, TYPE_NUMBERS> BEHAVIOURS = make_type_index();

}  // namespace

void enemy_behaviour(EnemyGroup& g, int slot) {
    int type = g.members[slot].type;
    // Types in the gaps, such as 2 or 112, have a null entry and do nothing.
    if (type < 0 || type >= TYPE_NUMBERS || !BEHAVIOURS[type]) return;
    BEHAVIOURS[type](g, slot);
}
