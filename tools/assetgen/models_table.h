// Every model file of the store: its path, the builder that makes it and what the game expects of it.
// The game's manifests can be checked against this table; the baker refuses to run if a builder is missing.
//
// Abbreviated names in the manifests resolve as follows (the per-Part tables give the full names):
//   stage-1 "Octahedron, Sphere, Wheel (same pattern)" -> Enemy_Octahedron01, Enemy_sphere01, Enemy_wheel01;
//   "Spider spider03b (+ walk motion)" -> spider03b.mv1 + spider03b_walk.mv1; "Bee bee01 (+ motion)" ->
//   bee01_motion.mv1; "Fly fly (+ motion)" -> fly_motion.mv1; the Boss02-06 models and poses -> the names of the
//   boss tables; the 22 heroine animations -> "tess_02h_animation_" + suffix + ".mv1".
// Builders with several outputs take the variant: 0 is the drawable model, 1.. its animation files.
#pragma once

#include <cstdint>

namespace bake {

// Selects the builder for a row of MODEL_TABLE. The values run from 0 without gaps, so they can
// index an array of COUNT entries, and each name before COUNT has at least one row in the table.
// Adding a builder means adding a name ahead of COUNT and a row that uses it.
enum class Build : uint8_t {
    // FLOOR_TILE has the value 0, so a zero-initialised ModelEntry names a real builder and cannot
    // stand for "none".
    FLOOR_TILE, RECTANGLE, SKY_DOME, VALHALLA, TITLE_OCTAHEDRON, SPHERE_PEND, STARS, RECOVER, TRAIN, CROSSING,
    // The rows of MAHOUJIN and HAHEN end in .mqo and that of SANKAKUSUI in .x, so code that
    // handles paths must not count on every model ending in .mv1.
    GRAVE_STONE, CACTUS, KANAME_STONE, MAHOUJIN, HAHEN, SANKAKUSUI,
    // The two wheels are separate builders, each with variant 0, not two variants of one. The rows
    // from ENEMY_CUBE to ENEMY_BOMB ask for five materials, while EXPLOSION asks for two.
    ENEMY_CUBE, ENEMY_OCTAHEDRON, ENEMY_SPHERE, ENEMY_WHEEL, ENEMY_WHEEL_B, ENEMY_GRAVE, ENEMY_BOMB, EXPLOSION,
    // SPIDER, BEE and FLY each have a second row, variant 1, for their motion; FISH has the
    // drawable row alone.
    SPIDER, BEE, FISH, FLY,
    // One builder serves 23 rows: variant 0 is the model and variants 1 to 22 are its animations,
    // so the builder has to accept the whole range.
    HEROINE,
    BIG_SPHERE,
    // SKULL_HEAD follows the usual scheme, with animations in variants 1 to 3. For SKELETON_HAND,
    // SKELETON_FOREARM and SKELETON_UPPER_ARM the variant picks the side instead, 0 for the right
    // and 1 for the left, and both are drawable. A variant above 0 therefore does not prove that a
    // row is an animation; test anim_of for that.
    SKULL_HEAD, SKELETON_BODY, SKELETON_HAND, SKELETON_FOREARM, SKELETON_UPPER_ARM,
    // WORM_HEAD has animations in variants 1 to 4, ordered from slow to fastest. The slow one has
    // a file name with a different stem from its model, so the pairing has to come from anim_of
    // and not from comparing names.
    WORM_HEAD, WORM_BODY, WORM_TAIL,
    // LOTUS and LOTUS_BUD number their animations alike: 1 close, 2 opening, 3 open, 4 closing.
    // ALRAUNE uses variants 1 to 12 for its poses.
    ALRAUNE, LOTUS, LOTUS_BUD,
    // FISH_SLICE has no variant 0: its rows run from 1 to 7, matching the two-digit number in each
    // file name, and all seven are drawable.
    FISH_HEAD, FISH_SLICE, FISH_FIN, CANNON, LASER,
    // The three PAGODA variants are separate drawable pieces, whereas GUARDIAN variants 1 to 4 are
    // animations of its variant 0.
    GUARDIAN, PAGODA,
    // Not a builder but the number of them, 48 as listed. It has to stay last, and no table row
    // may use it.
    COUNT
};

// One output file of the baker. The table fills the fields by position, so reordering them or
// adding one in the middle would shift the meaning of every row.
struct ModelEntry {
    // Begins with "Vel/3D_models/" in every row and uses forward slashes. Animation rows refer to
    // a model by this same text, so a renamed model needs its anim_of references renamed too.
    const char* path;
    Build build;
    // Has meaning only together with build: it may pick an animation, a side of the body or a
    // separate piece.
    int variant;
    // In each animation row this equals the path of the variant 0 row with the same build. Compare
    // it as text, because equal string literals are not guaranteed to share an address.
    const char* anim_of;  // animation file: the model whose joints it drives; nullptr for a drawable model
    // It is 0 in every animation row, since those files carry no mesh, and at least 1 in every
    // drawable row.
    int materials;        // materials the game addresses by index (at least this many)
};

// The prefixes are macros because the compiler joins only adjacent string literals; a constexpr
// variable could not be pasted in front of a file name. This one ends in the middle of a name, so
// VEL_PLAYER "05_00_stand.mv1" becomes "Vel/3D_models/Player/tess_02h_animation_05_00_stand.mv1".
#define VEL_PLAYER "Vel/3D_models/Player/tess_02h_animation_"
// VEL_PLAYER is expanded where VEL_HEROINE is used, not here, so both must stay defined until the
// table ends.
#define VEL_HEROINE VEL_PLAYER "05.mv1"
#define VEL_B1 "Vel/3D_models/Boss/Boss01/"
#define VEL_B2 "Vel/3D_models/Boss/Boss02/"
#define VEL_B3 "Vel/3D_models/Boss/Boss03/"
#define VEL_B4 "Vel/3D_models/Boss/Boss04/"
#define VEL_B5 "Vel/3D_models/Boss/Boss05/"
#define VEL_B6 "Vel/3D_models/Boss/Boss06/"
// Stops above the folder of each enemy kind, so a row supplies that folder too, as in
// "Spider/spider03b.mv1".
#define VEL_EN "Vel/3D_models/Enemies/"
#define VEL_OBJ "Vel/3D_models/Object/"

// Being inline constexpr, the array is one object shared by all the sources that include the
// header, and it can be checked at compile time. Its size comes from the rows, so a new row needs
// no count changed. Each animation row comes after the row of the model it drives; keep that order
// when adding rows, so a single forward pass meets the model first.
inline constexpr ModelEntry MODEL_TABLE[] = {
    // Shared pieces, title and field objects. The floor tile is 4/3 units square in x-z, facing +y.
    {"Vel/3D_models/Floor/floor_003.mv1", Build::FLOOR_TILE, 0, nullptr, 1},
    {"Vel/3D_models/Floor/chouhoukei.mv1", Build::RECTANGLE, 0, nullptr, 1},
    {"Vel/3D_models/Backscreen/backscreen_001.mv1", Build::SKY_DOME, 0, nullptr, 1},
    {"Vel/3D_models/Backscreen/valhalla01.mv1", Build::VALHALLA, 0, nullptr, 1},
    {VEL_OBJ "Title_Octahedron01.mv1", Build::TITLE_OCTAHEDRON, 0, nullptr, 1},
    {VEL_OBJ "sphere_pend.mv1", Build::SPHERE_PEND, 0, nullptr, 1},
    {VEL_OBJ "stars.mv1", Build::STARS, 0, nullptr, 1},
    {VEL_OBJ "recover.mv1", Build::RECOVER, 0, nullptr, 1},
    {VEL_OBJ "train03c.mv1", Build::TRAIN, 0, nullptr, 1},
    {VEL_OBJ "fumikiri01a.mv1", Build::CROSSING, 0, nullptr, 1},
    {VEL_OBJ "grave02a.mv1", Build::GRAVE_STONE, 0, nullptr, 1},
    {VEL_OBJ "Cactus01a.mv1", Build::CACTUS, 0, nullptr, 1},
    {VEL_OBJ "kaname_stone.mv1", Build::KANAME_STONE, 0, nullptr, 1},
    {"Vel/3D_models/mahoujin.mqo", Build::MAHOUJIN, 0, nullptr, 1},
    {"Vel/3D_models/hahen.mqo", Build::HAHEN, 0, nullptr, 1},
    {"Vel/3D_models/sankakusui2.x", Build::SANKAKUSUI, 0, nullptr, 1},

    // Enemies: radius about 1, facing +z (the bee faces -z: its steering points its back at the player).
    // Materials 0..4 turn red when harmful; material 0 carries texture 0 (the marble) on kinds 0-4.
    {VEL_EN "Cube/Enemy_Cube_01.mv1", Build::ENEMY_CUBE, 0, nullptr, 5},
    {VEL_EN "Octahedron/Enemy_Octahedron01.mv1", Build::ENEMY_OCTAHEDRON, 0, nullptr, 5},
    {VEL_EN "Sphere/Enemy_sphere01.mv1", Build::ENEMY_SPHERE, 0, nullptr, 5},
    {VEL_EN "Wheel/Enemy_wheel01.mv1", Build::ENEMY_WHEEL, 0, nullptr, 5},
    {VEL_EN "Wheel/Enemy_wheel02.mv1", Build::ENEMY_WHEEL_B, 0, nullptr, 5},
    {VEL_EN "Grave/grave02b.mv1", Build::ENEMY_GRAVE, 0, nullptr, 5},
    {VEL_EN "Another/spred_bomb.mv1", Build::ENEMY_BOMB, 0, nullptr, 5},
    {VEL_EN "Another/explosion_wb.mv1", Build::EXPLOSION, 0, nullptr, 2},
    {VEL_EN "Spider/spider03b.mv1", Build::SPIDER, 0, nullptr, 5},
    {VEL_EN "Spider/spider03b_walk.mv1", Build::SPIDER, 1, VEL_EN "Spider/spider03b.mv1", 0},
    {VEL_EN "Bee/bee01.mv1", Build::BEE, 0, nullptr, 5},
    {VEL_EN "Bee/bee01_motion.mv1", Build::BEE, 1, VEL_EN "Bee/bee01.mv1", 0},
    {VEL_EN "Fish/fish01b.mv1", Build::FISH, 0, nullptr, 5},
    {VEL_EN "Fly/fly.mv1", Build::FLY, 0, nullptr, 5},
    {VEL_EN "Fly/fly_motion.mv1", Build::FLY, 1, VEL_EN "Fly/fly.mv1", 0},

    // The heroine: front -z, origin at the centre of her body, feet at y -6.7, 13 units tall.
    {VEL_HEROINE, Build::HEROINE, 0, nullptr, 1},
    {VEL_PLAYER "05_00_stand.mv1", Build::HEROINE, 1, VEL_HEROINE, 0},
    {VEL_PLAYER "05_01_walk.mv1", Build::HEROINE, 2, VEL_HEROINE, 0},
    {VEL_PLAYER "05_02_roll.mv1", Build::HEROINE, 3, VEL_HEROINE, 0},
    {VEL_PLAYER "05_03_fall.mv1", Build::HEROINE, 4, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_attack1.mv1", Build::HEROINE, 5, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_attack2.mv1", Build::HEROINE, 6, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_attack3.mv1", Build::HEROINE, 7, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_attack4.mv1", Build::HEROINE, 8, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_attack1_wait.mv1", Build::HEROINE, 9, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_attack2_wait.mv1", Build::HEROINE, 10, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_attack3_wait.mv1", Build::HEROINE, 11, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_walk_shot_Back.mv1", Build::HEROINE, 12, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_walk_shot_L.mv1", Build::HEROINE, 13, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_walk_shot_R.mv1", Build::HEROINE, 14, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_dash.mv1", Build::HEROINE, 15, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_dash_stop.mv1", Build::HEROINE, 16, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_landing.mv1", Build::HEROINE, 17, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_shot.mv1", Build::HEROINE, 18, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_dieing2.mv1", Build::HEROINE, 19, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_dead2.mv1", Build::HEROINE, 20, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_blown_off2.mv1", Build::HEROINE, 21, VEL_HEROINE, 0},
    {VEL_PLAYER "06_01_stand_up2.mv1", Build::HEROINE, 22, VEL_HEROINE, 0},

    // Bosses: bodies use material 3 as their additive glow; parts draw material 0.
    {VEL_B1 "Big_sphere.mv1", Build::BIG_SPHERE, 0, nullptr, 4},
    {VEL_B1 "Big_sphere_anim_01.mv1", Build::BIG_SPHERE, 1, VEL_B1 "Big_sphere.mv1", 0},

    {VEL_B2 "gashadokuro_head_03a.mv1", Build::SKULL_HEAD, 0, nullptr, 4},
    {VEL_B2 "gashadokuro_head_03a_animation.mv1", Build::SKULL_HEAD, 1, VEL_B2 "gashadokuro_head_03a.mv1", 0},
    {VEL_B2 "gashadokuro_head_03a_close.mv1", Build::SKULL_HEAD, 2, VEL_B2 "gashadokuro_head_03a.mv1", 0},
    {VEL_B2 "gashadokuro_head_03a_open.mv1", Build::SKULL_HEAD, 3, VEL_B2 "gashadokuro_head_03a.mv1", 0},
    {VEL_B2 "gashadokuro_body_03a.mv1", Build::SKELETON_BODY, 0, nullptr, 1},
    {VEL_B2 "gashadokuro_right_hand_01.mv1", Build::SKELETON_HAND, 0, nullptr, 1},
    {VEL_B2 "gashadokuro_left_hand_01.mv1", Build::SKELETON_HAND, 1, nullptr, 1},
    {VEL_B2 "gashadokuro_right_zenwan_01.mv1", Build::SKELETON_FOREARM, 0, nullptr, 1},
    {VEL_B2 "gashadokuro_left_zenwan_01.mv1", Build::SKELETON_FOREARM, 1, nullptr, 1},
    {VEL_B2 "gashadokuro_right_johwan_01.mv1", Build::SKELETON_UPPER_ARM, 0, nullptr, 1},
    {VEL_B2 "gashadokuro_left_johwan_01.mv1", Build::SKELETON_UPPER_ARM, 1, nullptr, 1},

    {VEL_B3 "sandwarm_head02a.mv1", Build::WORM_HEAD, 0, nullptr, 4},
    {VEL_B3 "sandwarm01d_slow.mv1", Build::WORM_HEAD, 1, VEL_B3 "sandwarm_head02a.mv1", 0},
    {VEL_B3 "sandwarm_head02a_middle.mv1", Build::WORM_HEAD, 2, VEL_B3 "sandwarm_head02a.mv1", 0},
    {VEL_B3 "sandwarm_head02a_fast.mv1", Build::WORM_HEAD, 3, VEL_B3 "sandwarm_head02a.mv1", 0},
    {VEL_B3 "sandwarm_head02a_verryfast.mv1", Build::WORM_HEAD, 4, VEL_B3 "sandwarm_head02a.mv1", 0},
    {VEL_B3 "sandwarm_body02a.mv1", Build::WORM_BODY, 0, nullptr, 1},
    {VEL_B3 "sandwarm_tail02a.mv1", Build::WORM_TAIL, 0, nullptr, 1},

    {VEL_B4 "alraune01f.mv1", Build::ALRAUNE, 0, nullptr, 4},
    {VEL_B4 "alraune01f_wait.mv1", Build::ALRAUNE, 1, VEL_B4 "alraune01f.mv1", 0},
    {VEL_B4 "alraune01f_right_hand_01.mv1", Build::ALRAUNE, 2, VEL_B4 "alraune01f.mv1", 0},
    {VEL_B4 "alraune01f_right_hand_02.mv1", Build::ALRAUNE, 3, VEL_B4 "alraune01f.mv1", 0},
    {VEL_B4 "alraune01f_right_hand_03.mv1", Build::ALRAUNE, 4, VEL_B4 "alraune01f.mv1", 0},
    {VEL_B4 "alraune01f_guard_01.mv1", Build::ALRAUNE, 5, VEL_B4 "alraune01f.mv1", 0},
    {VEL_B4 "alraune01f_guard_02.mv1", Build::ALRAUNE, 6, VEL_B4 "alraune01f.mv1", 0},
    {VEL_B4 "alraune01f_guard_03.mv1", Build::ALRAUNE, 7, VEL_B4 "alraune01f.mv1", 0},
    {VEL_B4 "alraune01f_sitting_01.mv1", Build::ALRAUNE, 8, VEL_B4 "alraune01f.mv1", 0},
    {VEL_B4 "alraune01f_sitting_02.mv1", Build::ALRAUNE, 9, VEL_B4 "alraune01f.mv1", 0},
    {VEL_B4 "alraune01f_banzai_01.mv1", Build::ALRAUNE, 10, VEL_B4 "alraune01f.mv1", 0},
    {VEL_B4 "alraune01f_banzai_02.mv1", Build::ALRAUNE, 11, VEL_B4 "alraune01f.mv1", 0},
    {VEL_B4 "alraune01f_banzai_03.mv1", Build::ALRAUNE, 12, VEL_B4 "alraune01f.mv1", 0},
    {VEL_B4 "Hasu02g.mv1", Build::LOTUS, 0, nullptr, 1},
    {VEL_B4 "Hasu02g_close.mv1", Build::LOTUS, 1, VEL_B4 "Hasu02g.mv1", 0},
    {VEL_B4 "Hasu02g_opening.mv1", Build::LOTUS, 2, VEL_B4 "Hasu02g.mv1", 0},
    {VEL_B4 "Hasu02g_open.mv1", Build::LOTUS, 3, VEL_B4 "Hasu02g.mv1", 0},
    {VEL_B4 "Hasu02g_closing.mv1", Build::LOTUS, 4, VEL_B4 "Hasu02g.mv1", 0},
    {VEL_B4 "Hasu03d.mv1", Build::LOTUS_BUD, 0, nullptr, 1},
    {VEL_B4 "Hasu03d_close.mv1", Build::LOTUS_BUD, 1, VEL_B4 "Hasu03d.mv1", 0},
    {VEL_B4 "Hasu03d_opening.mv1", Build::LOTUS_BUD, 2, VEL_B4 "Hasu03d.mv1", 0},
    {VEL_B4 "Hasu03d_open.mv1", Build::LOTUS_BUD, 3, VEL_B4 "Hasu03d.mv1", 0},
    {VEL_B4 "Hasu03d_closing.mv1", Build::LOTUS_BUD, 4, VEL_B4 "Hasu03d.mv1", 0},

    {VEL_B5 "onikinme02b_00_head.mv1", Build::FISH_HEAD, 0, nullptr, 4},
    {VEL_B5 "onikinme02b_00_head_anm.mv1", Build::FISH_HEAD, 1, VEL_B5 "onikinme02b_00_head.mv1", 0},
    {VEL_B5 "onikinme02b_01_mune.mv1", Build::FISH_SLICE, 1, nullptr, 1},
    {VEL_B5 "onikinme02b_02_sebire.mv1", Build::FISH_SLICE, 2, nullptr, 1},
    {VEL_B5 "onikinme02b_03_sebire.mv1", Build::FISH_SLICE, 3, nullptr, 1},
    {VEL_B5 "onikinme02b_04_siribire.mv1", Build::FISH_SLICE, 4, nullptr, 1},
    {VEL_B5 "onikinme02b_05_tsukene.mv1", Build::FISH_SLICE, 5, nullptr, 1},
    {VEL_B5 "onikinme02b_06_o.mv1", Build::FISH_SLICE, 6, nullptr, 1},
    {VEL_B5 "onikinme02b_07_obire.mv1", Build::FISH_SLICE, 7, nullptr, 1},
    {VEL_B5 "onikinme02e_hire.mv1", Build::FISH_FIN, 0, nullptr, 1},
    {VEL_B5 "canon_runcher_01.mv1", Build::CANNON, 0, nullptr, 1},
    {VEL_B5 "Laser2.mv1", Build::LASER, 0, nullptr, 3},

    {VEL_B6 "Ordin01.mv1", Build::GUARDIAN, 0, nullptr, 4},
    {VEL_B6 "Ordin01_wait.mv1", Build::GUARDIAN, 1, VEL_B6 "Ordin01.mv1", 0},
    {VEL_B6 "Ordin01_banzai.mv1", Build::GUARDIAN, 2, VEL_B6 "Ordin01.mv1", 0},
    {VEL_B6 "Ordin01_dbl_punch.mv1", Build::GUARDIAN, 3, VEL_B6 "Ordin01.mv1", 0},
    {VEL_B6 "Ordin01_guard.mv1", Build::GUARDIAN, 4, VEL_B6 "Ordin01.mv1", 0},
    {VEL_B6 "Houtou01_daiza.mv1", Build::PAGODA, 0, nullptr, 1},
    {VEL_B6 "Houtou01_hougyoku.mv1", Build::PAGODA, 1, nullptr, 1},
    {VEL_B6 "Houtou01_yane.mv1", Build::PAGODA, 2, nullptr, 1},
};

#undef VEL_PLAYER
#undef VEL_HEROINE
#undef VEL_B1
#undef VEL_B2
#undef VEL_B3
#undef VEL_B4
#undef VEL_B5
#undef VEL_B6
#undef VEL_EN
#undef VEL_OBJ

}  // namespace bake
