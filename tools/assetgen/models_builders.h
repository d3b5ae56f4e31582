// The model builders, one per Build of the model table, and the material presets they share.
#pragma once

#include "gltf_model.h"
#include "models_mesh.h"

namespace bake::mdl {

// Flat colours from the palette; the game may tint it through the material's diffuse.
inline gltf::Material palette_material(const char* name) {
    gltf::Material m;
    m.name = name;
    return m;
}
// Samples its own texture slot with the shape's UVs (the game swaps these by slot).
inline gltf::Material texture_material(const char* name, int slot) {
    gltf::Material m;
    m.name = name;
    m.texture = slot;
    return m;
}
// A glowing part: palette colour plus an emissive lift (the bosses draw material 3 additively).
inline gltf::Material glow_material(const char* name, vec3 emissive) {
    gltf::Material m;
    m.name = name;
    m.emissive = emissive;
    return m;
}

// Shared pieces and objects (models_objects.cpp, models_props.cpp).
Model build_floor_tile(int variant);
Model build_rectangle(int variant);
Model build_sky_dome(int variant);
Model build_valhalla(int variant);
Model build_title_octahedron(int variant);
Model build_sphere_pend(int variant);
Model build_stars(int variant);
Model build_recover(int variant);
Model build_train(int variant);
Model build_crossing(int variant);
Model build_grave_stone(int variant);
Model build_cactus(int variant);
Model build_kaname_stone(int variant);
Model build_mahoujin(int variant);
Model build_hahen(int variant);
Model build_sankakusui(int variant);

// Enemies (models_enemies.cpp, models_creatures.cpp).
Model build_enemy_cube(int variant);
Model build_enemy_octahedron(int variant);
Model build_enemy_sphere(int variant);
Model build_enemy_wheel(int variant);
Model build_enemy_wheel_b(int variant);
Model build_enemy_grave(int variant);
Model build_enemy_bomb(int variant);
Model build_explosion(int variant);
Model build_spider(int variant);
Model build_bee(int variant);
Model build_fish(int variant);
Model build_fly(int variant);

// The heroine (models_heroine.cpp, models_heroine_anims.cpp).
Model build_heroine(int variant);

// Bosses (models_boss_*.cpp).
Model build_big_sphere(int variant);
Model build_skull_head(int variant);
Model build_skeleton_body(int variant);
Model build_skeleton_hand(int variant);
Model build_skeleton_forearm(int variant);
Model build_skeleton_upper_arm(int variant);
Model build_worm_head(int variant);
Model build_worm_body(int variant);
Model build_worm_tail(int variant);
Model build_alraune(int variant);
Model build_lotus(int variant);
Model build_lotus_bud(int variant);
Model build_fish_head(int variant);
Model build_fish_slice(int variant);
Model build_fish_fin(int variant);
Model build_cannon(int variant);
Model build_laser(int variant);
Model build_guardian(int variant);
Model build_pagoda(int variant);

}  // namespace bake::mdl
