// The steps the scene manifests share, for the files that hold them: the heroine's and the boss's
// synchronous loads, the rows every stage adds, the music slots and the closing loading screen.
#pragma once

#include <cstddef>

#include "services/manifests.h"

struct Boss;

void reset_handles(int* first, int count);

// A handle table made only of int handles, seen as one array.
template <class T>
int* table_handles(T& table) {
    static_assert(sizeof(T) % sizeof(int) == 0, "a handle table holds ints only");
    return reinterpret_cast<int*>(&table);
}
template <class T>
constexpr int table_size(const T&) {
    return static_cast<int>(sizeof(T) / sizeof(int));
}
template <class T>
void reset_table(T& table) {
    reset_handles(table_handles(table), table_size(table));
}
template <class T>
T unset_table() {
    T table;
    reset_table(table);
    return table;
}
// Deletes every handle of a table of models (or of images) and leaves it at -1.
void delete_models(int* first, int count);
void delete_images(int* first, int count);
template <class T>
void release_model_table(T& table) {
    delete_models(table_handles(table), table_size(table));
}
template <class T>
void release_image_table(T& table) {
    delete_images(table_handles(table), table_size(table));
}

// The heroine: one base model, a duplicate per animation slot.
void load_player_models();
// The boss model once in slot 0 of its record and fifteen copies after it.
void load_boss_models(Boss& boss, const char* model_path);

// The heroine's six faces, and the other speaker's six under a path prefix ("<prefix>01_nomal.png" …).
void add_player_portraits(ManifestBuilder& b);
void add_partner_portraits(ManifestBuilder& b, const char* prefix);
// A stage's enemy kinds: each kind's model, and its animation source where it has one.
void add_enemy_models(ManifestBuilder& b, const int* kinds, int count);
// What every stage adds: the enemy textures, the floor tile, the stars, the healing aura and the faces.
void add_stage_basics(ManifestBuilder& b);

// Slots 4-6 as the scene's music table fills them (a slot the scene leaves empty is released).
void load_scene_music(int scene);
// A whole stage manifest (stage 1-6): the heroine, the boss record's model and its copies, then the
// stage's own table and music behind the loading screen.
void load_stage_scene(int stage, int (*manifest)(ManifestEntry* out, int capacity));
// Steps 2-4 of a scene manifest: the common stage set and the entries asynchronously, then the
// loading screen; the heroine's animations are attached again once her sources are in.
void finish_scene_manifest(const ManifestEntry* entries, int n);
