/*
 * Lists the files each scene needs and loads or frees them together. A manifest function only
 * fills an array of entries, each pairing a path with the address of the handle that receives it;
 * load_entries then does the loading. Scene loaders first load the player and boss models, then
 * build the manifest and load the music, and finish_scene_manifest loads the common set and the
 * entries. The handles live in shared tables, chiefly g_stage_common, g_scene_assets,
 * g_player_models and g_bosses, so release_stage_media has to run before those tables are
 * overwritten or forgotten.
 */
#include "services/stage_manifests.h"

#include <iterator>
#include <string>

#include "bosses/boss.h"
#include "platform/kit.h"
#include "services/later_stage_manifests.h"
#include "services/manifest_steps.h"
#include "services/manifests.h"
#include "services/sound_manager.h"

CommonStageAssets g_stage_common = unset_table<CommonStageAssets>();
SceneAssets g_scene_assets = unset_table<SceneAssets>();

namespace {

// The position in the list is the index in the handle table, so reordering paths changes which
// picture is drawn. The last two entries name the same file and fill hud[12] and hud[13].
constexpr const char* HUD_PATHS[HUD_IMAGE_COUNT] = {
    "Vel/img/gauge.png", "Vel/img/field/field_mesh.png", "Vel/img/back_circle.png", "Vel/img/no_target.png",
    "Vel/img/cheese.png", "Vel/img/cheese_gain.png", "Vel/img/perfect_elimin.png", "Vel/img/sankaku.png",
    "Vel/img/map_camera_direct.png", "Vel/img/disp_sikaku.png", "Vel/img/target_rock.png",
    "Vel/img/target_lock2_.png", "Vel/img/vit_circle.png", "Vel/img/vit_circle.png"};

constexpr const char* FLOOR_PATHS[FLOOR_TEXTURE_COUNT] = {
    "Vel/3D_models/Floor/field_004.png", "Vel/3D_models/Floor/block_001.png", "Vel/3D_models/Object/tex_bomb2.png",
    "Vel/img/field/field_003.png", "Vel/img/field/red.png"};

constexpr const char* EFFECT_PATHS[EFFECT_IMAGE_COUNT] = {
    "Vel/img/effects/danger_zone.png", "Vel/img/effects/light2.png", "Vel/img/effects/shadow1.png",
    "Vel/img/effects/damage.png", "Vel/img/effects/smoke1.png", "Vel/img/effects/fire.png",
    "Vel/img/effects/heart.png", "Vel/img/effects/shuuchuu.png", "Vel/img/effects/yajirushi_ue.png",
    "Vel/img/effects/shadow.png", "Vel/img/bullet2.png"};

constexpr const char* PLAYER_MODEL = "Vel/3D_models/Player/tess_02h_animation_05.mv1";
// Each suffix is joined to the common file prefix in common_stage_manifest: the first gives
// tess_02h_animation_05_00_stand.mv1, stored in anim_sources[0].
constexpr const char* PLAYER_ANIM_SUFFIXES[PLAYER_ANIM_COUNT] = {
    "05_00_stand", "05_01_walk", "05_02_roll", "05_03_fall", "06_01_attack1", "06_01_attack2", "06_01_attack3",
    "06_01_attack4", "06_01_attack1_wait", "06_01_attack2_wait", "06_01_attack3_wait", "06_01_walk_shot_Back",
    "06_01_walk_shot_L", "06_01_walk_shot_R", "06_01_dash", "06_01_dash_stop", "06_01_landing", "06_01_shot",
    "06_01_dieing2", "06_01_dead2", "06_01_blown_off2", "06_01_stand_up2"};

constexpr const char* PORTRAIT_NAMES[6] = {"01_nomal", "02_komari", "03_bikkuri", "04_nikkori", "05_niko", "06_maitta"};

// Writes six handles from the given address on, so the target must have room for six. With the
// prefix "Vel/img/Talking/Tesska/" the first path is "Vel/img/Talking/Tesska/01_nomal.png". The
// joined string lives only until the statement ends, so add has to copy the text instead of
// keeping the pointer.
void add_faces(ManifestBuilder& b, const char* prefix, int* handles) {
    for (int i = 0; i < 6; ++i) b.add((std::string(prefix) + PORTRAIT_NAMES[i] + ".png").c_str(), &handles[i]);
}

// The model file of each enemy model kind (the enemy groups' model numbers), and the file its
// animation comes from ("" for the kinds that do not animate).
struct EnemyModelFile {
    const char* model;
    const char* anim_source;
};
// Indexed by kind, so the order must follow the model numbers. Kinds 0 and 7 share one model file
// but have separate handles, and the fish (kind 9) takes its animation from its own model file.
constexpr EnemyModelFile ENEMY_MODEL_FILES[ENEMY_MODEL_COUNT] = {
    {"Vel/3D_models/Enemies/Cube/Enemy_Cube_01.mv1", ""},
    {"Vel/3D_models/Enemies/Octahedron/Enemy_Octahedron01.mv1", ""},
    {"Vel/3D_models/Enemies/Sphere/Enemy_sphere01.mv1", ""},
    {"Vel/3D_models/Enemies/Wheel/Enemy_wheel01.mv1", ""},
    {"Vel/3D_models/Enemies/Spider/spider03b.mv1", "Vel/3D_models/Enemies/Spider/spider03b_walk.mv1"},
    {"Vel/3D_models/Enemies/Grave/grave02b.mv1", ""},
    {"Vel/3D_models/Enemies/Another/spred_bomb.mv1", ""},
    {"Vel/3D_models/Enemies/Cube/Enemy_Cube_01.mv1", ""},
    {"Vel/3D_models/Enemies/Bee/bee01.mv1", "Vel/3D_models/Enemies/Bee/bee01_motion.mv1"},
    {"Vel/3D_models/Enemies/Fish/fish01b.mv1", "Vel/3D_models/Enemies/Fish/fish01b.mv1"},
    {"Vel/3D_models/Enemies/Fly/fly.mv1", "Vel/3D_models/Enemies/Fly/fly_motion.mv1"},
    {"Vel/3D_models/Enemies/Wheel/Enemy_wheel02.mv1", ""},
};
constexpr const char* TUTORIAL_PANEL_PATHS[TUTORIAL_PANEL_COUNT] = {
    "Vel/img/Tutorial/sucsess.png", "Vel/img/Tutorial/tuto_sutamina.png", "Vel/img/Tutorial/tuto_site.png",
    "Vel/img/Tutorial/tuto_item.png", "Vel/img/Tutorial/tuto_cheese.png"};
constexpr int STAGE1_ENEMY_KINDS[] = {0, 1, 2, 3};   // cube, octahedron, sphere, wheel
constexpr int MANIFEST_CAPACITY = 256;

// What stage 1 and the tutorial share: the icy field, its four enemy kinds, sky, floor and portraits.
void add_stage1_set(ManifestBuilder& b) {
    SceneAssets& s = g_scene_assets;
    // File numbers start at 000 here, the same as the index.
    for (int i = 0; i < STAGE_BACKGROUND_COUNT; ++i) b.add_fmt("Vel/img/back/hokkai_m_%03d.png", i, &s.backgrounds[i]);
    add_enemy_models(b, STAGE1_ENEMY_KINDS, std::size(STAGE1_ENEMY_KINDS));
    b.add("Vel/3D_models/Backscreen/backscreen_001.mv1", &s.sky_model, true);
    add_stage_basics(b);
}

// The heroine and her master.
void add_home_portraits(ManifestBuilder& b) {
    add_player_portraits(b);
    add_partner_portraits(b, "Vel/img/Talking/Bellan/");
}

}  // namespace

// -1 marks a handle that holds nothing.
void reset_handles(int* first, int count) {
    for (int i = 0; i < count; ++i) first[i] = -1;
}

// The handles go back to -1 after deletion, so the table keeps no value that refers to a deleted
// model.
void delete_models(int* first, int count) {
    for (int i = 0; i < count; ++i) delete_model(first[i]);
    reset_handles(first, count);
}

void delete_images(int* first, int count) {
    for (int i = 0; i < count; ++i) delete_image(first[i]);
    reset_handles(first, count);
}

// The file is read once and each slot gets a duplicate of the base. The old handles are
// overwritten without being deleted, so release_stage_media has to come before a second load.
void load_player_models() {
    PlayerModels& m = g_player_models;
    m.base = load_model(PLAYER_MODEL);
    for (int& slot : m.slots) slot = duplicate_model(m.base);
}

// models[0] is the loaded model itself and the other poses are duplicates of it. Entries from
// BOSS_POSES on are not touched here.
void load_boss_models(Boss& boss, const char* model_path) {
    int base = load_model(model_path);
    boss.models[0] = base;
    for (int i = 1; i < BOSS_POSES; ++i) boss.models[i] = duplicate_model(base);
}

void add_player_portraits(ManifestBuilder& b) {
    add_faces(b, "Vel/img/Talking/Tesska/", g_scene_assets.portraits);
}

void add_partner_portraits(ManifestBuilder& b, const char* prefix) {
    add_faces(b, prefix, g_scene_assets.partner_portraits);
}

// Handles are stored by kind, not by position in the list, so a group's model number indexes
// enemy_models directly. For kinds {0, 4} the cube adds one entry and the spider two, its model
// and its animation source, both at index 4. Kinds that are not listed keep their earlier handles.
void add_enemy_models(ManifestBuilder& b, const int* kinds, int count) {
    SceneAssets& s = g_scene_assets;
    for (int i = 0; i < count; ++i) {
        int k = kinds[i];
        b.add(ENEMY_MODEL_FILES[k].model, &s.enemy_models[k], true);
        if (ENEMY_MODEL_FILES[k].anim_source[0] != '\0')
            b.add(ENEMY_MODEL_FILES[k].anim_source, &s.enemy_anim_sources[k], true);
    }
}

void add_stage_basics(ManifestBuilder& b) {
    SceneAssets& s = g_scene_assets;
    b.add("Vel/3D_models/Enemies/Cube/Marbl.png", &s.enemy_textures[0]);
    b.add("Vel/3D_models/Enemies/Cube/attackFX.png", &s.enemy_textures[1]);
    b.add("Vel/3D_models/Object/recover.mv1", &s.recover_model, true);
    b.add("Vel/3D_models/Floor/floor_003.mv1", &s.floor_model, true);
    b.add("Vel/3D_models/Object/stars.mv1", &s.stars_model, true);
    add_player_portraits(b);
}

// The scene indexes SCENE_MUSIC without a check, so it must be a MusicScene value below
// MUSIC_SCENE_COUNT. All three slots are set each time: for stage 3 the opening slot is emptied,
// and the road and boss slots get that stage's tracks.
void load_scene_music(int scene) {
    load_music_slot(SLOT_OPENING, SCENE_MUSIC[scene].slot4);
    load_music_slot(SLOT_ROAD, SCENE_MUSIC[scene].slot5);
    load_music_slot(SLOT_BOSS, SCENE_MUSIC[scene].slot6);
}

// Expects load_player_models to have run already. Asynchronous loading is on just for the two
// batches and is switched off again before the drawing state is set.
void finish_scene_manifest(const ManifestEntry* entries, int n) {
    set_async_load(true);
    load_common_stage_assets();
    load_entries(entries, n);
    set_async_load(false);
    set_draw_target(SCREEN_BACK);
    set_font_size(16);
    show_loading_screen(false);
    // The animation sources arrive with the common set, so this has to follow its load.
    reattach_player_animations();
}

// Serves both loading and release: release_stage_media builds the same list to find what to
// delete, so an asset added here is freed without further code. The true argument marks a model
// and decides which delete call it gets there.
int common_stage_manifest(ManifestEntry* out, int capacity) {
    ManifestBuilder b{out, capacity};
    CommonStageAssets& c = g_stage_common;
    b.add("Vel/img/back/site.png", &c.site);
    b.add("Vel/3D_models/Backscreen/IMG_3593x.jpg", &c.sky_photo);
    b.add("Vel/img/system/get_ready.png", &c.get_ready);
    b.add("Vel/img/system/get_start.png", &c.get_start);
    b.add("Vel/img/warning_.png", &c.warning);
    for (int i = 0; i < HUD_IMAGE_COUNT; ++i) b.add(HUD_PATHS[i], &c.hud[i]);
    for (int i = 0; i < FLOOR_TEXTURE_COUNT; ++i) b.add(FLOOR_PATHS[i], &c.floor_textures[i]);
    for (int i = 0; i < EFFECT_IMAGE_COUNT; ++i) b.add(EFFECT_PATHS[i], &c.effects[i]);
    for (int i = 0; i < PLAYER_ANIM_COUNT; ++i)
        b.add((std::string("Vel/3D_models/Player/tess_02h_animation_") + PLAYER_ANIM_SUFFIXES[i] + ".mv1").c_str(),
              &g_player_models.anim_sources[i], true);
    b.add("Vel/3D_models/mahoujin.mqo", &c.magic_circle, true);
    b.add("Vel/3D_models/hahen.mqo", &c.debris_shard, true);
    b.add("Vel/3D_models/sankakusui2.x", &c.crystal, true);
    return b.count;
}

int stage1_manifest(ManifestEntry* out, int capacity) {
    ManifestBuilder b{out, capacity};
    add_stage1_set(b);
    // Belongs to the stage 1 boss, g_bosses[0], and fills one entry beside those set by
    // load_boss_models. It is freed with the rest of that array.
    b.add("Vel/3D_models/Boss/Boss01/Big_sphere_anim_01.mv1", &g_bosses[0].models[16], true);
    return b.count;
}

// Same set as stage 1, with the instruction panels in place of the boss entry.
int tutorial_manifest(ManifestEntry* out, int capacity) {
    ManifestBuilder b{out, capacity};
    add_stage1_set(b);
    for (int i = 0; i < TUTORIAL_PANEL_COUNT; ++i) b.add(TUTORIAL_PANEL_PATHS[i], &g_scene_assets.tutorial_panels[i]);
    return b.count;
}

int prologue_manifest(ManifestEntry* out, int capacity) {
    ManifestBuilder b{out, capacity};
    b.add("Vel/img/back/prologue_back.png", &g_scene_assets.story[STORY_BACK]);
    add_home_portraits(b);
    return b.count;
}

// The epilogue talks in the same room; the staff roll and the final results follow with its pictures.
int epilogue_manifest(ManifestEntry* out, int capacity) {
    ManifestBuilder b{out, capacity};
    SceneAssets& s = g_scene_assets;
    b.add("Vel/img/back/prologue_back.png", &s.story[STORY_BACK]);
    add_home_portraits(b);
    b.add("Vel/img/stage_all_clear.png", &s.story[STORY_ALL_CLEAR]);
    b.add("Vel/img/final_score.png", &s.story[STORY_FINAL_SCORE]);
    b.add("Vel/img/StaffRoll/fin.png", &s.story[STORY_FIN]);
    b.add("Vel/img/StaffRoll/thankyou4playing.png", &s.story[STORY_THANK_YOU]);
    b.add("Vel/img/StaffRoll/Velmortane.png", &s.story[STORY_TITLE_CARD]);
    // The files are numbered from 1 and the handles from 0: credit_01.png goes to
    // story[STORY_CREDITS].
    for (int i = 0; i < CREDIT_IMAGE_COUNT; ++i)
        b.add_fmt("Vel/img/StaffRoll/credit_%02d.png", i + 1, &s.story[STORY_CREDITS + i]);
    return b.count;
}

void load_common_stage_assets() {
    // Needs an array of its own: finish_scene_manifest calls this while the caller's entries still
    // wait to be loaded, and a shared array would overwrite them.
    static ManifestEntry entries[MANIFEST_CAPACITY];
    load_entries(entries, common_stage_manifest(entries, MANIFEST_CAPACITY));
}

// The stage counts from 1 while the tables count from 0: stage 3 uses g_bosses[2],
// BOSS_MODEL_PATHS[2] and MUSIC_SCENE_STAGE_3. Nothing checks the range.
void load_stage_scene(int stage, int (*manifest)(ManifestEntry* out, int capacity)) {
    // Off for the base models, because they are duplicated immediately after the load call.
    set_async_load(false);
    load_player_models();
    load_boss_models(g_bosses[stage - 1], BOSS_MODEL_PATHS[stage - 1]);
    static ManifestEntry entries[MANIFEST_CAPACITY];
    int n = manifest(entries, MANIFEST_CAPACITY);
    load_scene_music(MUSIC_SCENE_STAGE_1 + stage - 1);
    finish_scene_manifest(entries, n);
}

void load_stage_assets_1() {
    load_stage_scene(1, stage1_manifest);
}

// Follows load_stage_scene without the boss models, and picks the tutorial's music row, which
// names the same tracks as stage 1.
void load_tutorial_assets() {
    set_async_load(false);
    load_player_models();
    static ManifestEntry entries[MANIFEST_CAPACITY];
    int n = tutorial_manifest(entries, MANIFEST_CAPACITY);
    load_scene_music(MUSIC_SCENE_TUTORIAL);
    finish_scene_manifest(entries, n);
}

void load_prologue_assets() {
    set_async_load(false);
    load_player_models();
    static ManifestEntry entries[MANIFEST_CAPACITY];
    int n = prologue_manifest(entries, MANIFEST_CAPACITY);
    // Only the opening slot gets a track; the road and boss slots are emptied.
    load_scene_music(MUSIC_SCENE_PROLOGUE);
    finish_scene_manifest(entries, n);
}

// No play follows the epilogue, so it loads neither the heroine nor the common stage set.
void load_epilogue_assets() {
    static ManifestEntry entries[MANIFEST_CAPACITY];
    int n = epilogue_manifest(entries, MANIFEST_CAPACITY);
    load_scene_music(MUSIC_SCENE_EPILOGUE);
    // The same closing steps as finish_scene_manifest, minus the common set and the player's
    // animations, which have no models to go on here.
    set_async_load(true);
    load_entries(entries, n);
    set_async_load(false);
    set_draw_target(SCREEN_BACK);
    set_font_size(16);
    show_loading_screen(false);
}

// Clears the tables without deleting anything, so handles that are still live would be lost. The
// player and boss models are not reset here.
void forget_stage_handles() {
    reset_table(g_scene_assets);
    reset_table(g_stage_common);
    forget_later_stage_handles();
}

// Frees what the scene loaders filled, whichever scene it was, by going through the whole tables.
// The title, victory and game over music stays loaded, since only the slots from SLOT_OPENING to
// SLOT_BOSS are released.
void release_stage_media() {
    for (int slot = SLOT_OPENING; slot <= SLOT_BOSS; ++slot) release_music_slot(slot);
    PlayerModels& m = g_player_models;
    delete_model(m.base);
    for (int h : m.slots) delete_model(h);
    for (int h : m.anim_sources) delete_model(h);
    // Has to come before the common manifest is walked: that list also points at anim_sources, and
    // without the reset the handles deleted above would be deleted a second time.
    m = PlayerModels{};
    // Goes through every boss and the full array, so it covers the poses as well as extra entries
    // such as the one stage1_manifest adds.
    for (Boss& b : g_bosses) delete_models(b.models, std::size(b.models));
    // The common stage set is loaded again by every stage, so it goes with the stage too.
    ManifestEntry entries[MANIFEST_CAPACITY];
    // Nothing is loaded here; the list is built only for its handle addresses and model flags.
    int n = common_stage_manifest(entries, MANIFEST_CAPACITY);
    for (int i = 0; i < n; ++i) {
        if (entries[i].model) delete_models(entries[i].handle, 1);
        else delete_images(entries[i].handle, 1);
    }
    SceneAssets& s = g_scene_assets;
    delete_images(s.backgrounds, STAGE_BACKGROUND_COUNT);
    delete_models(s.enemy_models, ENEMY_MODEL_COUNT);
    delete_models(s.enemy_anim_sources, ENEMY_MODEL_COUNT);
    delete_images(s.enemy_textures, std::size(s.enemy_textures));
    delete_images(&s.water_pillar, 1);
    delete_images(s.portraits, std::size(s.portraits));
    delete_images(s.partner_portraits, std::size(s.partner_portraits));
    delete_images(s.tutorial_panels, TUTORIAL_PANEL_COUNT);
    delete_images(s.story, STORY_IMAGE_COUNT);
    // Single handles are passed as arrays of one, so they are reset to -1 like the others.
    for (int* h : {&s.sky_model, &s.recover_model, &s.floor_model, &s.stars_model}) delete_models(h, 1);
    reset_table(s);
    release_later_stage_media();
}
