// The options menu: the volume sub-menu re-applying volumes, the screen-mode change with its
// reload, the in-game refusals, and a setting changed from the title and written on return.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/settings.h"
#include "menus/options_menu.h"
#include "menus/options_submenus.h"
#include "platform/kit.h"
#include "platform/kit_dev.h"
#include "services/key_names.h"
#include "services/manifests.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// --- A small store: a silent WAV under every effect and title-music path, one portrait ---------

void put_le(std::vector<unsigned char>* out, uint32_t v, int bytes) {
    // Shifts the lowest byte out first, as WAV fields need: 8000 (0x1F40) in four bytes becomes 40
    // 1F 00 00, and a two-byte field takes just the low half of v.
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Builds a complete file in memory: a 44-byte header and 800 zero samples of 16 bits, which at
// 8000 Hz is a tenth of a second in 1600 data bytes.
std::vector<unsigned char> silent_wav() {
    const uint32_t samples = 800, data = samples * 2;
    std::vector<unsigned char> w;
    w.reserve(44 + data);
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<unsigned char>(t[i]));
    };
    tag("RIFF");
    // A RIFF size leaves out its own eight leading bytes, so it is 44 - 8 + data, here 1636. It
    // has to change along with the header or the sample count.
    put_le(&w, 36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    put_le(&w, 16, 4);
    put_le(&w, 1, 2);       // PCM
    put_le(&w, 1, 2);       // mono
    put_le(&w, 8000, 4);
    // Bytes per second: 8000 samples of 2 bytes. This, the 2-byte frame and the 16 bits below must
    // agree with the `samples * 2` above.
    put_le(&w, 16000, 4);
    put_le(&w, 2, 2);
    put_le(&w, 16, 2);
    tag("data");
    put_le(&w, data, 4);
    w.resize(w.size() + data, 0);
    return w;
}

// Enough of a PNG for the headless kit, which reads only the size.
std::vector<unsigned char> png_header(int width, int height) {
    std::vector<unsigned char> p = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG numbers are big-endian, so the high byte goes first, the reverse of put_le: 600 becomes
    // 00 00 02 58.
    for (int v : {width, height})
        for (int i = 3; i >= 0; --i) p.push_back(static_cast<unsigned char>(v >> (8 * i)));
    // Eight bits a channel, colour type 6 (RGBA), then compression, filter and interlace at 0. The
    // last four bytes fill the place of the chunk's CRC.
    p.insert(p.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return p;
}

// --- Keys pressed at frames counted from the call of play() ------------------------------------

struct KeyAt {
    int frame;
    int key;
    bool down;
};
// The frame hook is a plain function with no object behind it, so the script, its starting frame
// and the notice flag are kept in globals that play() resets.
std::vector<KeyAt> g_script;
int g_first_frame = 0;
bool g_notice_seen = false;

// Runs as the kit's frame hook while a menu loops inside its own call, which is how a test can
// press keys during a blocking run_... function. An event fires on the one frame that equals its
// offset; returning true lets the loop go on.
bool apply_script(int frame) {
    for (const KeyAt& k : g_script)
        if (k.frame == frame - g_first_frame) kit_inject_key(k.key, k.down);
    // Sampled on each hooked frame and never cleared here, because the notice has closed again by
    // the time the menu returns to the test.
    if (std::strcmp(g_scene_name, "show_notice") == 0) g_notice_seen = true;
    return true;
}

void play(std::vector<std::pair<int, int>> taps) {
    kit_release_all_input();   // a menu left on a press never saw its release
    g_script.clear();
    for (auto [frame, key] : taps) {
        // Each tap is two events, down and then up one frame later, so taps of the same key need
        // at least two frames between them to stay separate presses.
        g_script.push_back({frame, key, true});
        g_script.push_back({frame + 1, key, false});
    }
    g_first_frame = kit_frame_number();
    g_notice_seen = false;
    // Installed last, once the script and its starting frame are in place. Loading done before
    // play() therefore does not shift the tap frames.
    kit_set_frame_hook(apply_script);
}

class OptionsMenu : public testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        std::string store = dir.path + "/store/";
        auto put = [&](const std::string& path, const std::vector<unsigned char>& bytes) {
            fs::create_directories(fs::path(store + path).parent_path());
            write_file(store + path, bytes);
        };
        std::vector<unsigned char> wav = silent_wav();
        // Ids count from 1 in both sound tables; entry 0 is skipped here and in the volume checks
        // below.
        for (int id = 1; id < SOUND_EFFECT_COUNT; ++id) put(SOUND_EFFECTS[id].path, wav);
        for (int id = 1; id < POSITIONAL_SOUND_COUNT; ++id) put(POSITIONAL_SOUNDS[id], wav);
        put(MUSIC_TRACKS[TRACK_TITLE].path, wav);
        put("Vel/img/Talking/Tesska/01_nomal.png", png_header(600, 800));
        start_headless_kit(dir.path + "/user", store + "Vel");
        ensure_user_data_dir();
        // These globals outlive a test, so each one starts from defaults; otherwise a volume or
        // screen mode set by one test would carry over to the next.
        g_config = ConfigData{};
        g_game = GameState{};
        g_sound_log.count = 0;
    }
    void TearDown() override {
        // Takes the script off before the kit stops, so its taps cannot reach the frames of a
        // later test.
        kit_set_frame_hook(nullptr);
        kit_release_all_input();
        stop_kit();
    }
    std::vector<int> sounds() const {
        // The clamp keeps the copy inside the log's array if count has run past SOUND_LOG_SIZE.
        return std::vector<int>(g_sound_log.ids, g_sound_log.ids + std::min(g_sound_log.count, SOUND_LOG_SIZE));
    }
};

}  // namespace

TEST_F(OptionsMenu, VolumeStepsReachTheMusicNowPlayingAndEveryEffect) {
    // Sounds are loaded and the music started before the menu opens, so the volume steps have live
    // handles to change.
    load_common_sounds();
    set_all_effect_volumes();
    g_game.music_slot = 1;
    update_music();
    // Music up a tenth, over to the effects column, effects down a tenth, back out.
    play({{12, KEY_UP}, {25, KEY_RIGHT}, {40, KEY_DOWN}, {55, KEY_X}});
    EXPECT_EQ(run_sound_submenu(), 0);
    EXPECT_FLOAT_EQ(g_config.bgm_volume, 0.8f);
    EXPECT_FLOAT_EQ(g_config.se_volume, 0.9f);
    // Volumes are read back on a 0 to 255 scale: 0.8 gives 204, and 0.9 gives 229.5, which is cut
    // to 229 for the effects below.
    EXPECT_EQ(kit_sound_volume(g_sounds.music[1]), 204);
    for (int id = 1; id < SOUND_EFFECT_COUNT; ++id) EXPECT_EQ(kit_sound_volume(g_sounds.effects[id]), 229) << id;
    for (int id = 1; id < POSITIONAL_SOUND_COUNT; ++id) EXPECT_EQ(kit_sound_volume(g_sounds.positional[id]), 229) << id;
}

TEST_F(OptionsMenu, VolumeStopsAtTheEndsWithTheCancelSoundOnlyWhenPushedPast) {
    struct Case {
        float start;
        int key;
        float end;
    } cases[] = {{0.2f, KEY_DOWN, 0.0f}, {0.7f, KEY_UP, 1.0f}};
    for (const Case& c : cases) {
        g_config.bgm_volume = c.start;
        g_sound_log.count = 0;
        // Two steps reach the end from 0.2; from 0.7 it takes three, so give four presses each.
        play({{12, c.key}, {24, c.key}, {36, c.key}, {48, c.key}, {60, KEY_X}});
        EXPECT_EQ(run_sound_submenu(), 0);
        // An exact comparison on purpose: adding or taking tenths must end on exactly 0 or 1, with
        // no rounding remainder.
        EXPECT_EQ(g_config.bgm_volume, c.end);
        std::vector<int> heard = sounds();
        int steps = c.start == 0.2f ? 2 : 3;
        // Sound 19 marks a step that moved and 5 a refused one. From 0.2 the list is 19 19 5 5 and
        // the 5 of X; from 0.7 it is 19 19 19 5 5.
        std::vector<int> expected(static_cast<size_t>(steps), 19);
        expected.resize(4, 5);            // every press past the end
        expected.push_back(5);            // X
        EXPECT_EQ(heard, expected) << c.start;
    }
}

TEST_F(OptionsMenu, EscapeInTheSoundSubMenuAsksToQuit) {
    play({{5, KEY_ESCAPE}});
    EXPECT_EQ(run_sound_submenu(), RESULT_QUIT);
}

TEST_F(OptionsMenu, ConfirmingAScreenModeReloadsTheCommonImagesAndResetsTheGame) {
    struct Case {
        int mode;
        int key;
        int mode_after;
    } cases[] = {{SCREEN_WINDOW, KEY_LEFT, SCREEN_FULL}, {SCREEN_FULL, KEY_RIGHT, SCREEN_WINDOW},
                 {3, KEY_RIGHT, SCREEN_FULL}};   // 3 is a window too
    for (const Case& c : cases) {
        load_common_images();
        int portrait = g_common.player_portraits[0];
        int w = 0, h = 0;
        // Shows the handle is live beforehand, so that its failure after the change means the
        // image was dropped.
        ASSERT_TRUE(get_image_size(portrait, &w, &h));
        // An image outside the common set, to show that the change clears more than the set it
        // reloads.
        int stray = make_screen(8, 8, false);
        g_config.screen_mode = c.mode;
        // This and the values below differ from what the change should leave, so the checks cannot
        // pass on untouched state. The scale is checked just for a change to a window.
        g_config.window_scale = 1.5;
        g_game.score = 777;
        g_game.music_slot = 4;
        g_game.stage_index = -1;
        play({{12, c.key}, {24, KEY_Z}});
        EXPECT_TRUE(run_screen_mode_submenu());
        EXPECT_EQ(g_config.screen_mode, c.mode_after);
        if (c.mode_after == SCREEN_WINDOW) {
            EXPECT_EQ(g_config.window_scale, 1.0);
        }
        // Relies on the reloaded images getting new handle numbers; a reused number would make the
        // old handle look alive.
        EXPECT_FALSE(get_image_size(portrait, &w, &h));   // the old image is gone...
        EXPECT_FALSE(get_image_size(stray, &w, &h));
        ASSERT_TRUE(get_image_size(g_common.player_portraits[0], &w, &h));   // ...and the common set is back
        EXPECT_EQ(w, 600);
        EXPECT_EQ(g_game.score, 0);
        EXPECT_EQ(g_game.music_slot, 1);
    }
}

TEST_F(OptionsMenu, EscapeInAChoiceSubMenuKeepsTheImages) {
    load_common_images();
    int portrait = g_common.player_portraits[0];
    // Left moves the choice first, so this covers leaving with a different mode selected but not
    // confirmed.
    play({{12, KEY_LEFT}, {20, KEY_ESCAPE}});
    EXPECT_FALSE(run_screen_mode_submenu());
    int w = 0, h = 0;
    EXPECT_TRUE(get_image_size(portrait, &w, &h));
}

TEST_F(OptionsMenu, DuringAGameTheScreenModeAndTutorialEntriesOnlyShowARefusal) {
    struct Case {
        const char* entry;
        int key;   // pressed twice to reach the entry from the top
    } cases[] = {{"screen mode", KEY_DOWN}, {"tutorial", KEY_UP}};
    for (const Case& c : cases) {
        // A stage index of 0 means a game is under way; the screen-mode test above uses -1 for
        // none.
        g_game.stage_index = 0;
        g_game.scene_frame = 4321;
        g_config.screen_mode = SCREEN_WINDOW;
        g_sound_log.count = 0;
        // Reach the entry, choose it, dismiss the notice, jump to "Return Game" and leave.
        play({{10, c.key}, {20, c.key}, {30, KEY_Z}, {100, KEY_Z}, {130, KEY_X}, {160, KEY_Z}});
        EXPECT_EQ(run_ingame_options(), RESULT_CONTINUE) << c.entry;
        EXPECT_TRUE(g_notice_seen) << c.entry;
        std::vector<int> heard = sounds();
        // Looks for the refusal sound anywhere in the log, since moving through the menu may add
        // sounds of its own.
        EXPECT_NE(std::find(heard.begin(), heard.end(), 5), heard.end()) << c.entry;
        EXPECT_EQ(g_config.screen_mode, SCREEN_WINDOW);
        EXPECT_EQ(g_game.stage_index, 0);
        EXPECT_EQ(g_game.scene_frame, 4321) << c.entry;   // the stage's counter as it was
        EXPECT_TRUE(file_exists(dir.path + "/user/config.dat"));
    }
}

// Drives the whole program through run_runner instead of the fixture, so script frames count from
// the program's start and the result is judged from its dumps and the config file.
TEST(OptionsMenuFromTheTitle, TalkScenesSwitchedOffAreWrittenWhenTheMenuIsLeft) {
    TempDir dir;
    std::string script =
        "40 press Z\n41 release Z\n200 press Z\n201 release Z\n"
        "250 press DOWN\n251 release DOWN\n270 press Z\n271 release Z\n"   // options
        "290 press DOWN\n291 release DOWN\n300 press DOWN\n301 release DOWN\n310 press DOWN\n311 release DOWN\n"
        "330 press Z\n331 release Z\n"       // talk scenes
        "345 press RIGHT\n346 release RIGHT\n"
        "360 press Z\n361 release Z\n"       // confirm
        "385 press X\n386 release X\n"       // to the return entry
        "410 press Z\n411 release Z\n";      // write and leave
    write_file(dir.file("s.txt"), script);
    // Builds the runner's "frame:path" dump argument; scene_at reads the same file name back.
    auto dump = [&](int f) { return std::to_string(f) + ":" + dir.file("d" + std::to_string(f) + ".json"); };
    auto scene_at = [&](int f) {
        auto b = read_file(dir.file("d" + std::to_string(f) + ".json"));
        return nlohmann::json::parse(b.begin(), b.end())["scene"].get<std::string>();
    };
    // The dumps fall between key presses: 280 after options is chosen, 350 before the confirm at
    // 360, 400 after it, and 430 after leaving at 410. Moving a key means checking the dump frames
    // too.
    ASSERT_EQ(run_runner({"--script", dir.file("s.txt"), "--data-dir", dir.file("data"), "--frames", "440", "--dump",
                          dump(280), "--dump", dump(350), "--dump", dump(400), "--dump", dump(430)}),
              0);
    EXPECT_EQ(scene_at(280), "run_options_menu");
    EXPECT_EQ(scene_at(350), "run_talk_scene_submenu");
    EXPECT_EQ(scene_at(400), "run_options_menu");
    EXPECT_EQ(scene_at(430), "press_a_button_screen");
    auto config = read_file(dir.file("data/config.dat"));
    // Stops here on a wrong size, so the byte checks below cannot read past a short or empty file.
    ASSERT_EQ(config.size(), CONFIG_FILE_SIZE);
    EXPECT_EQ(config[0], 0);   // talk scenes off
    EXPECT_EQ(config[1], 1);   // tutorial untouched
}
