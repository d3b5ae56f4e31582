#include "services/later_stage_manifests.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>

#include "bosses/boss.h"
#include "enemies/enemy_groups.h"
#include "enemies/hazard_groups.h"
#include "platform/kit.h"
#include "services/manifest_steps.h"

StageObjectAssets g_stage_objects = unset_table<StageObjectAssets>();
StageImageAssets g_stage_images = unset_table<StageImageAssets>();
BossPieceAssets g_boss_pieces = unset_table<BossPieceAssets>();

namespace {

// Each stage loads the enemy kinds its wave schedule and its boss place (stage 3 meets stage 2's);
// the cube also stands for the one-shot emitters every boss places.
constexpr int STAGE2_ENEMY_KINDS[] = {MODEL_CUBE, MODEL_OCTAHEDRON, MODEL_SPHERE, MODEL_WHEEL, MODEL_SPIDER,
                                      MODEL_GRAVE};
constexpr int STAGE4_ENEMY_KINDS[] = {MODEL_CUBE, MODEL_SPHERE, MODEL_SPIDER, MODEL_BEE, MODEL_FISH};
constexpr int STAGE5_ENEMY_KINDS[] = {MODEL_CUBE, MODEL_SPHERE, MODEL_BOMB, MODEL_FLY, MODEL_WHEEL_B};
// The thrown cube draws with the cube, the lines and rings round the heroine and the markers of the
// finishing blow with the octahedron; the cube's second handle serves the group model CUBE_B.
constexpr int STAGE6_ENEMY_KINDS[] = {MODEL_CUBE, MODEL_OCTAHEDRON, MODEL_CUBE_B, MODEL_FLY};

constexpr const char* SKULL_POSES[] = {"head_03a_animation", "head_03a_close", "head_03a_open"};
constexpr const char* SKELETON_FILES[] = {"body_03a", "right_hand_01", "right_zenwan_01", "right_johwan_01",
                                          "left_hand_01", "left_zenwan_01", "left_johwan_01"};
// Pose 0 crawls slowly; 1-3 are the faster runs.
constexpr const char* WORM_POSES[] = {"sandwarm01d_slow", "sandwarm_head02a_middle", "sandwarm_head02a_fast",
                                      "sandwarm_head02a_verryfast"};
constexpr const char* WORM_FILES[] = {"sandwarm_tail02a", "sandwarm_body02a"};
constexpr const char* FISH_POSES[] = {"onikinme02b_00_head_anm"};
constexpr const char* FISH_FILES[] = {"canon_runcher_01", "onikinme02e_hire", "onikinme02b_01_mune",
                                      "onikinme02b_02_sebire", "onikinme02b_03_sebire", "onikinme02b_04_siribire",
                                      "onikinme02b_05_tsukene", "onikinme02b_06_o", "onikinme02b_07_obire", "Laser2"};
// The pagoda's corner cannons and the laser come from the fish's folder.
constexpr const char* PAGODA_FILES[] = {"Boss06/Houtou01_daiza", "Boss06/Houtou01_yane", "Boss06/Houtou01_hougyoku",
                                        "Boss05/canon_runcher_01", "Boss05/Laser2"};
constexpr const char* LOTUS_POSE_SUFFIXES[LOTUS_POSES] = {"_close", "_opening", "_open", "_closing"};
constexpr const char* ALRAUNE_POSES[] = {"wait", "right_hand_01", "right_hand_02", "right_hand_03",
                                         "guard_01", "guard_02", "guard_03", "sitting_01",
                                         "sitting_02", "banzai_01", "banzai_02", "banzai_03"};
// Poses 1 and 4 both raise the arms.
constexpr const char* ORDIN_POSES[] = {"wait", "banzai", "dbl_punch", "guard", "banzai"};
constexpr int PART_POSE_SOURCES = BOSS_PART_POSES;   // part `models` slot of pose p's source: 8 + p

std::string path(const char* folder, const std::string& name, const char* ext = ".mv1") {
    return folder + name + ext;
}

void add_model(ManifestBuilder& b, const std::string& p, int* handle) { b.add(p.c_str(), handle, true); }
void add_image(ManifestBuilder& b, const std::string& p, int* handle) { b.add(p.c_str(), handle); }

// Files named in the field order of a table of models, one a field.
template <class T, size_t N>
void add_pieces(ManifestBuilder& b, const char* folder, const char* const (&names)[N], T& table) {
    static_assert(N == sizeof(T) / sizeof(int), "one file a field");
    int* h = table_handles(table);
    for (size_t i = 0; i < N; ++i) add_model(b, path(folder, names[i]), &h[i]);
}

template <size_t N>
void add_enemies(ManifestBuilder& b, const int (&kinds)[N]) {
    add_enemy_models(b, kinds, static_cast<int>(N));
}

// Slots 16 + p of the boss record: the animation source of each pose p.
template <size_t N>
void add_boss_poses(ManifestBuilder& b, int stage, const char* folder, const char* const (&names)[N]) {
    for (size_t p = 0; p < N; ++p) add_model(b, path(folder, names[p]), &g_bosses[stage - 1].models[BOSS_POSES + p]);
}

void add_snow(ManifestBuilder& b) {
    for (int i = 0; i < SNOW_IMAGE_COUNT; ++i)
        b.add_fmt("Vel/img/effects/yuki_%03d.png", i, &g_stage_images.snow[i]);
}

// The dome of stages 1, 2 and 5 (it goes with every stage release, so each of them loads it).
void add_sky_dome(ManifestBuilder& b) {
    b.add("Vel/3D_models/Backscreen/backscreen_001.mv1", &g_scene_assets.sky_model, true);
}

void add_water_splash(ManifestBuilder& b) {
    b.add("Vel/img/effects/water_pillar.jpg", &g_scene_assets.water_pillar);
}

// The boss-part records take the pieces in table order from part 0.
void set_part_models(std::initializer_list<int> models) {
    int k = 0;
    for (int m : models) g_boss_parts[k++].model = m;
}

// Every lotus part animates its own copy of each pose.
void copy_lotus_parts() {
    LotusModels& l = g_boss_pieces.lotus;
    for (int p = 0; p < LOTUS_POSES; ++p) {
        l.lotus_copies[p] = duplicate_model(l.lotus);
        g_boss_parts[0].models[p] = l.lotus_copies[p];
        g_boss_parts[0].models[PART_POSE_SOURCES + p] = l.lotus_poses[p];
        for (int k = 0; k < BUD_COUNT; ++k) {
            l.bud_copies[k][p] = duplicate_model(l.bud);
            g_boss_parts[1 + k].models[p] = l.bud_copies[k][p];
            g_boss_parts[1 + k].models[PART_POSE_SOURCES + p] = l.bud_poses[p];
        }
    }
}

// A railway through a graveyard, and the skeleton that rises from it.
void add_stage2_rows(ManifestBuilder& b) {
    SceneAssets& s = g_scene_assets;
    const char* field_images[] = {"zassou_000a", "shiba_001", "jari_001", "senro_001"};
    for (int i = 0; i <= STAGE2_RAILS; ++i)
        add_image(b, path("Vel/img/back/", field_images[i], ".png"), &s.backgrounds[i]);
    for (int i = 0; i < CROSSING_SIGN_COUNT; ++i)
        b.add_fmt("Vel/3D_models/Object/fumikiri_%02d.png", i, &g_stage_images.crossing_signs[i]);
    add_enemies(b, STAGE2_ENEMY_KINDS);
    add_sky_dome(b);
    add_boss_poses(b, 2, "Vel/3D_models/Boss/Boss02/gashadokuro_", SKULL_POSES);
    add_pieces(b, "Vel/3D_models/Boss/Boss02/gashadokuro_", SKELETON_FILES, g_boss_pieces.skeleton);
    b.add("Vel/3D_models/Object/train03c.mv1", &g_stage_objects.train, true);
    b.add("Vel/3D_models/Object/fumikiri01a.mv1", &g_stage_objects.crossing, true);
    b.add("Vel/3D_models/Object/grave02a.mv1", &g_stage_objects.grave, true);
}

// A desert under a sandstorm, and the worm below it.
void add_stage3_rows(ManifestBuilder& b) {
    SceneAssets& s = g_scene_assets;
    for (int i = STAGE3_SAND_FIRST; i <= STAGE3_SAND_LAST; ++i)
        b.add_fmt("Vel/img/back/sabaku_%03da.png", i, &s.backgrounds[i]);
    b.add("Vel/img/back/zassou_002a.png", &s.backgrounds[STAGE3_GRASS]);
    b.add("Vel/img/back/stage3_back.png", &g_stage_images.backdrop);
    add_snow(b);
    add_enemies(b, STAGE2_ENEMY_KINDS);
    add_boss_poses(b, 3, "Vel/3D_models/Boss/Boss03/", WORM_POSES);
    add_pieces(b, "Vel/3D_models/Boss/Boss03/", WORM_FILES, g_boss_pieces.worm);
    b.add("Vel/3D_models/Object/Cactus01a.mv1", &g_stage_objects.cactus, true);
}

// A lake under a waterfall, and the flower maiden on her lotus.
void add_stage4_rows(ManifestBuilder& b) {
    SceneAssets& s = g_scene_assets;
    const char* field_images[] = {"Vel/img/back/suiren.png", "Vel/img/back/water_coin_a.png",
                                  "Vel/img/back/water_coin_b.png", "Vel/img/field/stage4_falls_move.png",
                                  "Vel/img/back/zassou_002a.png", "Vel/img/field/015x.jpg"};
    for (int i = 0; i <= STAGE4_LAKE_BED; ++i) b.add(field_images[i], &s.backgrounds[i]);
    add_water_splash(b);
    b.add("Vel/img/field/stage4_falls.png", &g_stage_images.backdrop);
    add_enemies(b, STAGE4_ENEMY_KINDS);
    add_boss_poses(b, 4, "Vel/3D_models/Boss/Boss04/alraune01f_", ALRAUNE_POSES);
    const char* boss = "Vel/3D_models/Boss/Boss04/";
    LotusModels& l = g_boss_pieces.lotus;
    add_model(b, path(boss, "Hasu02g"), &l.lotus);
    add_model(b, path(boss, "Hasu03d"), &l.bud);
    for (int p = 0; p < LOTUS_POSES; ++p) {
        add_model(b, path(boss, std::string("Hasu02g") + LOTUS_POSE_SUFFIXES[p]), &l.lotus_poses[p]);
        add_model(b, path(boss, std::string("Hasu03d") + LOTUS_POSE_SUFFIXES[p]), &l.bud_poses[p]);
    }
    add_partner_portraits(b, "Vel/img/Talking/Boss4/alraune_");
}

// Storm clouds high in the sky, and the flying fish.
void add_stage5_rows(ManifestBuilder& b) {
    SceneAssets& s = g_scene_assets;
    for (int i = 0; i < 4; ++i) b.add_fmt("Vel/img/back/cloud_%03db.png", i, &s.backgrounds[i]);
    add_sky_dome(b);
    b.add("Vel/3D_models/Backscreen/stage5_backscreen_c.jpg", &g_stage_images.sky);
    add_snow(b);
    add_enemies(b, STAGE5_ENEMY_KINDS);
    HazardAssets& h = g_hazard_assets;
    b.add("Vel/3D_models/Enemies/Another/explosion_wb.mv1", &h.explosion_model, true);
    b.add("Vel/3D_models/Enemies/Another/blue.png", &h.blue);
    b.add("Vel/3D_models/Enemies/Another/white.png", &h.white);
    b.add("Vel/3D_models/Boss/Boss05/laser_pink.png", &h.pink);
    const char* boss = "Vel/3D_models/Boss/Boss05/";
    add_boss_poses(b, 5, boss, FISH_POSES);
    add_pieces(b, boss, FISH_FILES, g_boss_pieces.fish);
    add_image(b, path(boss, "Onikinme_tex", ".png"), &g_stage_images.fish_skin);
    add_image(b, path(boss, "kirimi_tex", ".png"), &g_stage_images.fish_flesh);
    add_image(b, path(boss, "laaser_utigawa", ".png"), &g_stage_images.laser_core);
}

// The hall of the gods, its pagoda and the stone guardian.
void add_stage6_rows(ManifestBuilder& b) {
    b.add("Vel/img/back/stage3_back.png", &g_stage_images.backdrop);
    add_water_splash(b);
    add_snow(b);
    add_enemies(b, STAGE6_ENEMY_KINDS);
    add_boss_poses(b, 6, "Vel/3D_models/Boss/Boss06/Ordin01_", ORDIN_POSES);
    add_pieces(b, "Vel/3D_models/Boss/", PAGODA_FILES, g_boss_pieces.pagoda);
    b.add("Vel/3D_models/Backscreen/valhalla01.mv1", &g_stage_objects.hall, true);
    HazardAssets& h = g_hazard_assets;
    b.add("Vel/3D_models/Object/kaname_stone.mv1", &h.stone_model, true);
    b.add("Vel/3D_models/Object/sphere_pend.mv1", &h.sphere_model, true);
    // The pillar strikes of the guardian's lances wear it; stage 5's copy is gone by now.
    b.add("Vel/3D_models/Enemies/Another/white.png", &h.white);
    add_partner_portraits(b, "Vel/img/Talking/Boss6/Ordin_");
}

// The stage's own rows, then what every stage adds.
int with_basics(ManifestEntry* out, int capacity, void (*rows)(ManifestBuilder&)) {
    ManifestBuilder b{out, capacity};
    rows(b);
    add_stage_basics(b);
    return b.count;
}

}  // namespace

int stage2_manifest(ManifestEntry* out, int capacity) { return with_basics(out, capacity, add_stage2_rows); }
int stage3_manifest(ManifestEntry* out, int capacity) { return with_basics(out, capacity, add_stage3_rows); }
int stage4_manifest(ManifestEntry* out, int capacity) { return with_basics(out, capacity, add_stage4_rows); }
int stage5_manifest(ManifestEntry* out, int capacity) { return with_basics(out, capacity, add_stage5_rows); }
int stage6_manifest(ManifestEntry* out, int capacity) { return with_basics(out, capacity, add_stage6_rows); }

void load_stage_assets_2() {
    load_stage_scene(2, stage2_manifest);
    const SkeletonModels& k = g_boss_pieces.skeleton;
    int elbow = g_scene_assets.enemy_models[MODEL_SPHERE];
    set_part_models({k.body, k.right_hand, k.right_forearm, elbow, k.right_upper_arm, k.left_hand, k.left_forearm,
                     elbow, k.left_upper_arm});
}

void load_stage_assets_3() {
    load_stage_scene(3, stage3_manifest);
    set_part_models({g_boss_pieces.worm.tail, g_boss_pieces.worm.segment});
}

void load_stage_assets_4() {
    load_stage_scene(4, stage4_manifest);
    copy_lotus_parts();
}

void load_stage_assets_5() {
    load_stage_scene(5, stage5_manifest);
    const FishModels& f = g_boss_pieces.fish;
    set_part_models({f.cannon, f.fin, f.chest, f.back_fin_front, f.back_fin_rear, f.belly_fin, f.tail_root, f.tail,
                     f.tail_fin, f.laser, f.cannon, f.fin});
}

void load_stage_assets_6() {
    load_stage_scene(6, stage6_manifest);
    const PagodaModels& g = g_boss_pieces.pagoda;
    set_part_models({g.pedestal, g.roof, g.jewel, g.cannon, g.cannon, g.cannon, g.cannon});
}

void forget_later_stage_handles() {
    reset_table(g_stage_objects);
    reset_table(g_stage_images);
    reset_table(g_boss_pieces);
    g_hazard_assets = HazardAssets{};
    for (BossPart& part : g_boss_parts) {
        part.model = -1;
        reset_handles(part.models, static_cast<int>(std::size(part.models)));
    }
}

void release_later_stage_media() {
    release_model_table(g_stage_objects);
    release_image_table(g_stage_images);
    // The boss-part records only borrow these (and the sphere enemy's), so they are not deleted twice.
    release_model_table(g_boss_pieces);
    HazardAssets& h = g_hazard_assets;
    for (int* m : {&h.stone_model, &h.explosion_model, &h.sphere_model}) delete_models(m, 1);
    for (int* image : {&h.blue, &h.white, &h.pink}) delete_images(image, 1);
    forget_later_stage_handles();
}
