/*
 * Pairs the path of each common image and model with the address of the handle it fills, then
 * walks that list to load the media or to let go of it. ManifestBuilder collects the pairs and
 * keeps the path text in one shared store. The common list serves twice: load_common_images loads
 * through it, and forget_all_handles uses it only to find the handles to set to -1. A full reload
 * therefore goes in a fixed order: delete the media, forget the handles, load again.
 */
#include "services/manifests.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <string>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "platform/kit.h"
#include "services/frame.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "services/trophies.h"
#include "stage/player.h"

// Starts every handle at -1 by walking the struct as one array of ints. This holds only while
// CommonImages has nothing but int members; a member of another type would be overwritten with the
// same bit pattern.
CommonImages g_common = [] {
    CommonImages c;
    int* p = reinterpret_cast<int*>(&c);
    for (size_t i = 0; i < sizeof c / sizeof(int); ++i) p[i] = -1;
    return c;
}();

namespace {

constexpr const char* EMBLEM = "Vel/img/system/loading_emblem.png";

// Entry i fills title[i], so the order must follow TitleImage: "logo.png" is TITLE_LOGO (0) and
// "bar2.png" is TITLE_BAR (8).
constexpr const char* TITLE_PATHS[TITLE_IMAGE_COUNT] = {
    "Vel/img/system/logo.png", "Vel/img/system/plz_push_2.png", "Vel/img/system/fiction.png",
    "Vel/img/system/title_menu_story.png", "Vel/img/system/title_menu_option.png",
    "Vel/img/system/title_menu_score.png", "Vel/img/system/title_menu_trophy.png",
    "Vel/img/system/title_menu_quit.png", "Vel/img/system/bar2.png"};

constexpr const char* OPTION_NAMES[OPTION_IMAGE_COUNT] = {
    "keyconfig", "sound", "screenmode", "talkscene", "mam", "seclet", "tutorial", "return", "frame", "ON",
    "OFF", "BGM", "SE", "fullscreen", "window1280", "kpo", "switching", "notavailable", "option"};

constexpr const char* TROPHY_NAMES[TROPHY_IMAGE_COUNT] = {
    "trophy_all_clear", "trophy_no_continue", "trophy_diet_success", "trophy_elite_rat", "trophy_destroy_all",
    "trophy_kyuuso_neko_all", "trophy_rod_master", "trophy_soji_tohu", "trophy_tuto_master",
    "trophy_all_complete", "trophy_none"};

constexpr const char* TALK_FRAME_NAMES[9] = {"hukidashi", "waku", "houtou2", "houtou_tensen2", "name_tesska",
                                             "name_bellan", "name_alraune", "name_ordin", "oden"};

constexpr const char* RANK_NAMES[5] = {"S", "A", "B", "C", "D"};

// Text beyond 127 characters is cut off. A format with a single conversion ignores b.
std::string format(const char* fmt, int a, int b = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

// Paths live here for the whole run so manifest entries can point at them.
std::deque<std::string>& path_store() {
    // A deque leaves its elements in place when it grows at the end, so the c_str pointers held by
    // earlier entries stay valid. A vector could move the strings and leave those pointers
    // dangling.
    static std::deque<std::string> store;
    return store;
}

}  // namespace

void ManifestBuilder::add(const char* path, int* handle, bool model) {
    // A full table drops the entry silently: count stays put and the handle keeps its old value.
    if (count >= capacity) return;
    auto& store = path_store();
    const std::string* kept = nullptr;
    // Reusing the stored copy keeps the store from growing each time the same manifest is rebuilt,
    // as every reload does.
    for (const std::string& s : store)
        if (s == path) kept = &s;
    if (!kept) {
        store.emplace_back(path);
        kept = &store.back();
    }
    out[count++] = ManifestEntry{kept->c_str(), handle, model};
}

void ManifestBuilder::add_fmt(const char* fmt, int a, int* handle, bool model) {
    add(format(fmt, a).c_str(), handle, model);
}

// Each handle is overwritten without releasing what it held, so old media must be deleted before a
// list is loaded a second time.
void load_entries(const ManifestEntry* entries, int n) {
    for (int i = 0; i < n; ++i)
        *entries[i].handle = entries[i].model ? load_model(entries[i].path) : load_image(entries[i].path);
}

// Lists 166 entries, which fits the 256 that both callers in this file allow; a caller with less
// room would lose the last ones. The emblem must stay at index 0, because load_common_images loads
// that entry on its own.
int common_manifest(ManifestEntry* out, int capacity) {
    ManifestBuilder b{out, capacity};
    CommonImages& c = g_common;
    b.add(EMBLEM, &c.emblem);
    for (int i = 0; i < 10; ++i) b.add_fmt("Vel/img/num%d.png", i, &c.digits[i]);
    b.add("Vel/img/system/black.png", &c.digits[10]);
    for (int i = 0; i < 10; ++i) b.add_fmt("Vel/img/p_num_%d.png", i, &c.small_digits[i]);
    b.add("Vel/img/stage_clear_.png", &c.stage_clear[0]);
    for (int i = 1; i <= 6; ++i) b.add_fmt("Vel/img/stage_clear_%d.png", i, &c.stage_clear[i]);
    for (int i = 0; i < 5; ++i) b.add((std::string("Vel/img/rank_") + RANK_NAMES[i] + ".png").c_str(), &c.ranks[i]);
    b.add("Vel/img/effects/shadow1.png", &c.ranks[5]);
    b.add("Vel/img/total_score.png", &c.result_panels[0]);
    b.add("Vel/img/hiscoreupdate.png", &c.result_panels[1]);
    b.add("Vel/img/rankbar.png", &c.result_panels[2]);
    b.add("Vel/img/skirt.png", &c.result_panels[3]);
    for (int i = 0; i < TROPHY_IMAGE_COUNT; ++i)
        b.add((std::string("Vel/img/Trophy/") + TROPHY_NAMES[i] + ".png").c_str(), &c.trophies[i]);
    b.add("Vel/img/Trophy/tolophy_0.png", &c.trophy_frames[0]);
    b.add("Vel/img/Trophy/tolophy_1.png", &c.trophy_frames[1]);
    b.add("Vel/img/Trophy/tolophy_waku.png", &c.trophy_frames[2]);
    for (int i = 0; i < TITLE_IMAGE_COUNT; ++i) b.add(TITLE_PATHS[i], &c.title[i]);
    for (int i = 0; i < OPTION_IMAGE_COUNT; ++i)
        b.add((std::string("Vel/img/Option/option_") + OPTION_NAMES[i] + ".png").c_str(), &c.options[i]);
    for (int i = 0; i < 9; ++i)
        b.add((std::string("Vel/img/Talking/item/") + TALK_FRAME_NAMES[i] + ".png").c_str(), &c.talk_frame[i]);
    b.add("Vel/img/Talking/Tesska/01_nomal.png", &c.player_portraits[0]);
    for (int i = 0; i < 6; ++i) b.add_fmt("Vel/img/bust_%02d.png", i, &c.busts[i]);
    b.add("Vel/img/dot_white.png", &c.dot_white);
    b.add("Vel/img/kirakira.png", &c.kirakira);
    b.add("Vel/img/HITS.png", &c.hits);
    b.add("Vel/img/system/game_over.png", &c.game_over);
    for (int i = 0; i < 15; ++i) b.add_fmt("Vel/img/effects/circle_%03d.png", i, &c.circles[i]);
    // File frames count from 1 while slots count from 0: lightning[0][0] takes lightning_0_1.png
    // and lightning[3][11] takes lightning_3_12.png.
    for (int r = 0; r < LIGHTNING_ROWS; ++r)
        for (int f = 0; f < LIGHTNING_FRAMES; ++f)
            b.add(format("Vel/img/effects/thunder/lightning_%d_%d.png", r, f + 1).c_str(), &c.lightning[r][f]);
    b.add("Vel/3D_models/Object/Title_Octahedron01.mv1", &c.title_octahedron, true);
    b.add("Vel/3D_models/Object/sphere_pend.mv1", &c.title_sphere, true);
    return b.count;
}

void load_common_images() {
    static ManifestEntry entries[256];
    int n = common_manifest(entries, 256);
    // The emblem is on screen while the rest loads, so it comes first and synchronously.
    set_async_load(false);
    load_entries(entries, 1);
    set_async_load(true);
    load_entries(entries + 1, n - 1);
    set_async_load(false);
    show_loading_screen(true);
}

// Returns early when begin_frame fails, possibly with loads still pending. Otherwise it ends with
// a frame begun but not flipped, even when nothing was pending at the start.
void show_loading_screen(bool with_emblem) {
    SceneScope scene("show_loading_screen");
    if (!begin_frame()) return;
    int c = 0;
    while (pending_load_count() > 0) {
        clear_screen();
        set_draw_bright(255, 255, 255);
        // The text pulses about once in 126 frames: 128 at c = 0, 255 at c = 31 and 0 at c = 94.
        set_draw_blend(BLEND_ALPHA, static_cast<int>(std::sin(c * 0.05) * 128 + 128));
        char text[32];
        std::snprintf(text, sizeof text, "NowLoading %d", pending_load_count());
        draw_string(1120, 688, text, get_color(255, 255, 255));
        if (with_emblem) {
            // Ends the pulsing blend, so the emblem is drawn steadily while the text fades.
            set_draw_blend(BLEND_NONE, 0);
            draw_image_rotated(640, 380, 0.5, 0, g_common.emblem, true);
        } else {
            draw_trophy_notices();
        }
        flip_screen();
        finish_pending_loads();
        ++c;
        if (!begin_frame()) return;
    }
}

// Deletes nothing itself: a handle still in use would be lost here, so the media must be released
// first.
void forget_all_handles() {
    ManifestEntry entries[256];
    int n = common_manifest(entries, 256);
    for (int i = 0; i < n; ++i) *entries[i].handle = -1;
    for (int& h : g_sounds.effects) h = -1;
    for (int& h : g_sounds.positional) h = -1;
    for (int& h : g_sounds.music) h = -1;
    g_player_models = PlayerModels{};
    for (Boss& b : g_bosses)
        for (int32_t& m : b.models) m = -1;
    for (int& snap : g_game.stage_snapshots) snap = -1;
    forget_stage_handles();
}

// Only the common images and sounds are loaded again; the boss models stay at -1 until their own
// load runs.
void reload_all_media() {
    delete_all_images();
    delete_all_sounds();
    delete_all_models();
    // Freed handles are handed out again, so every table that held one must let go of it.
    forget_all_handles();
    load_common_images();
    load_common_sounds();
}
