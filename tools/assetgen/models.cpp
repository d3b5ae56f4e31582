// The model bake: every entry of the model table built and written as a glTF binary.
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "bake.h"
#include "models_builders.h"
#include "models_table.h"

namespace bake {

namespace {

using mdl::Model;
using BuildFn = Model (*)(int variant);

// Looks up each row of the model table by its build value in an array of builder functions, calls
// the function found with the row's variant, and adds the result to the store as glTF binary under
// the row's path. The lookup is by position, so the array must hold one row per Build value, in
// numeric order. The compiler checks the length, and bake_models checks the order before it builds
// anything.
struct Builder {
    Build build;
    BuildFn fn;
};

// In Build order; checked at start so a new Build cannot silently miss its builder.
constexpr Builder BUILDERS[] = {
    {Build::FLOOR_TILE, mdl::build_floor_tile},
    {Build::RECTANGLE, mdl::build_rectangle},
    {Build::SKY_DOME, mdl::build_sky_dome},
    {Build::VALHALLA, mdl::build_valhalla},
    {Build::TITLE_OCTAHEDRON, mdl::build_title_octahedron},
    {Build::SPHERE_PEND, mdl::build_sphere_pend},
    {Build::STARS, mdl::build_stars},
    {Build::RECOVER, mdl::build_recover},
    {Build::TRAIN, mdl::build_train},
    {Build::CROSSING, mdl::build_crossing},
    {Build::GRAVE_STONE, mdl::build_grave_stone},
    {Build::CACTUS, mdl::build_cactus},
    {Build::KANAME_STONE, mdl::build_kaname_stone},
    {Build::MAHOUJIN, mdl::build_mahoujin},
    {Build::HAHEN, mdl::build_hahen},
    {Build::SANKAKUSUI, mdl::build_sankakusui},
    {Build::ENEMY_CUBE, mdl::build_enemy_cube},
    {Build::ENEMY_OCTAHEDRON, mdl::build_enemy_octahedron},
    {Build::ENEMY_SPHERE, mdl::build_enemy_sphere},
    {Build::ENEMY_WHEEL, mdl::build_enemy_wheel},
    {Build::ENEMY_WHEEL_B, mdl::build_enemy_wheel_b},
    {Build::ENEMY_GRAVE, mdl::build_enemy_grave},
    {Build::ENEMY_BOMB, mdl::build_enemy_bomb},
    {Build::EXPLOSION, mdl::build_explosion},
    {Build::SPIDER, mdl::build_spider},
    {Build::BEE, mdl::build_bee},
    {Build::FISH, mdl::build_fish},
    {Build::FLY, mdl::build_fly},
    {Build::HEROINE, mdl::build_heroine},
    {Build::BIG_SPHERE, mdl::build_big_sphere},
    {Build::SKULL_HEAD, mdl::build_skull_head},
    {Build::SKELETON_BODY, mdl::build_skeleton_body},
    {Build::SKELETON_HAND, mdl::build_skeleton_hand},
    {Build::SKELETON_FOREARM, mdl::build_skeleton_forearm},
    {Build::SKELETON_UPPER_ARM, mdl::build_skeleton_upper_arm},
    {Build::WORM_HEAD, mdl::build_worm_head},
    {Build::WORM_BODY, mdl::build_worm_body},
    {Build::WORM_TAIL, mdl::build_worm_tail},
    {Build::ALRAUNE, mdl::build_alraune},
    {Build::LOTUS, mdl::build_lotus},
    {Build::LOTUS_BUD, mdl::build_lotus_bud},
    {Build::FISH_HEAD, mdl::build_fish_head},
    {Build::FISH_SLICE, mdl::build_fish_slice},
    {Build::FISH_FIN, mdl::build_fish_fin},
    {Build::CANNON, mdl::build_cannon},
    {Build::LASER, mdl::build_laser},
    {Build::GUARDIAN, mdl::build_guardian},
    {Build::PAGODA, mdl::build_pagoda},
};
// Guards the length only: two swapped rows still pass here and are caught by the loop in
// bake_models.
static_assert(std::size(BUILDERS) == static_cast<size_t>(Build::COUNT));

}  // namespace

// main runs this on its own thread with a Store no other bake touches, so adding needs no lock.
// Table order has no effect on the archive, because main sorts the merged files by path.
void bake_models(Store& store) {
    for (size_t i = 0; i < std::size(BUILDERS); ++i) {
        // CACTUS, for example, stands in row 11 and so must have the value 11.
        if (static_cast<size_t>(BUILDERS[i].build) != i) {
            std::fprintf(stderr, "velmortane-bake: model builder %zu is out of order\n", i);
            std::abort();
        }
    }
    for (const ModelEntry& e : MODEL_TABLE) {
        // What a variant means is up to the builder: build_skull_head returns the mesh for 0 and
        // clips for 1 to 3.
        Model m = BUILDERS[static_cast<size_t>(e.build)].fn(e.variant);
        store.add(e.path, gltf::write_glb(m));
    }
}

}  // namespace bake
