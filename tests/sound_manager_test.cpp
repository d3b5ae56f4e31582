// The game's sound rules on the headless kit: effects by id, the music slots and their fades.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "platform/kit.h"
#include "platform/kit_dev.h"
#include "services/sound_manager.h"
#include "sound_fixtures.h"
#include "story/talk_state.h"
#include "test_support.h"

namespace {

using fixtures::RATE;

// A store with the few effects and tracks these tests play, loaded the way boot loads them.
struct Sounds {
    TempDir dir;
    Sounds() {
        add("Vel/sound/train2.wav", 0.5, false);       // effect 20
        add("Vel/sound/hyux.wav", 0.2, false);         // effect 6
        add("Vel/sound/attack_hit2.wav", 0.2, false);  // effect 1, play volume 200
        add("Vel/sound/shot1.wav", 0.2, false);        // effect 2, no play volume
        add("Vel/sound/water_01.wav", 0.2, false);     // positional 9
        add("Vel/BGM/title.ogg", 16.0, true);
        add("Vel/BGM/victory.ogg", 3.0, true);
        add("Vel/BGM/game_over.ogg", 3.0, true);
        start_headless_kit(dir.file("user"), dir.file("Vel"));
        g_game = GameState{};
        g_config = ConfigData{};
        g_boss_defeated = false;
        g_talk.talk_active = false;
        for (Boss& b : g_bosses) b.appear_frame = -1;
        load_common_sounds();
    }
    ~Sounds() {
        for (int slot = 1; slot < MUSIC_SLOT_COUNT; ++slot) release_music_slot(slot);
        stop_kit();
    }
    void add(const std::string& name, double seconds, bool ogg) {
        auto frames = static_cast<int64_t>(seconds * RATE);
        ASSERT_TRUE(fixtures::write_sound(dir.file(name), fixtures::noise(frames, 1, 0.2f), 1, ogg));
    }
    // One scene frame of sound: pending request, music, clock.
    void frame() {
        process_messages();
        play_requested_sound();
        update_music();
        wait_frame_end(now_ms());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void request(int id) {
        g_game.sound_request = id;
        play_requested_sound();
    }
};

int effect(int id) { return g_sounds.effects[id]; }
int music(int slot) { return g_sounds.music[slot]; }

}  // namespace

TEST(SoundEffects, TheTrainIsNotRestartedWhileItPlaysButOtherEffectsRestart) {
    Sounds s;
    ASSERT_GE(effect(20), 0);
    s.request(20);
    s.frames(10);
    s.request(20);  // 170 ms into its 500: left alone
    EXPECT_EQ(kit_sound_play_count(effect(20)), 1);
    EXPECT_EQ(get_sound_position_ms(effect(20)), 170);
    s.frames(20);  // 510 ms: over
    s.request(20);
    EXPECT_EQ(kit_sound_play_count(effect(20)), 2);

    s.request(6);
    s.frame();
    s.request(6);  // still playing: stopped and played again from the start
    EXPECT_EQ(kit_sound_play_count(effect(6)), 2);
    EXPECT_EQ(get_sound_position_ms(effect(6)), 0);
    EXPECT_TRUE(is_sound_playing(effect(6)));
    EXPECT_EQ(g_game.sound_request, 0);
}

TEST(SoundEffects, PlayVolumesApplyAtPlayAndAVolumeResetReachesEveryEffect) {
    Sounds s;
    g_config.se_volume = 0.5f;
    set_all_effect_volumes();
    EXPECT_EQ(kit_sound_volume(effect(1)), 127);
    EXPECT_EQ(kit_sound_volume(effect(2)), 127);
    EXPECT_EQ(kit_sound_volume(g_sounds.positional[9]), 127);
    s.request(1);  // trunc(0.5 x 200)
    s.request(2);
    EXPECT_EQ(kit_sound_volume(effect(1)), 100);
    EXPECT_EQ(kit_sound_volume(effect(2)), 127);
    // Ids outside 1-45 play nothing and clear the request.
    for (int id : {0, 46, -3}) {
        s.request(id);
        EXPECT_EQ(g_game.sound_request, 0);
    }
}

TEST(Music, SelectingASlotStopsTheOthersAndStartsItLoopingAtFullVolume) {
    Sounds s;
    g_game.music_slot = 1;
    s.frame();
    EXPECT_TRUE(is_sound_playing(music(1)));
    EXPECT_EQ(kit_sound_volume(music(1)), 178);  // trunc(0.7 x 255)
    g_game.music_slot = 2;
    s.frame();
    EXPECT_FALSE(is_sound_playing(music(1)));
    EXPECT_TRUE(is_sound_playing(music(2)));
    s.frames(200);  // 3.4 s: past the end of the 3 s track, which loops
    EXPECT_TRUE(is_sound_playing(music(2)));
    EXPECT_EQ(kit_sound_play_count(music(2)), 1);
    g_game.music_slot = 0;  // silence
    s.frame();
    for (int slot = 1; slot <= 3; ++slot) EXPECT_FALSE(is_sound_playing(music(slot))) << slot;
}

TEST(Music, AFadeTakesAHundredFramesAndLeavesTheTrackPlayingSilent) {
    Sounds s;
    g_game.music_slot = 1;
    s.frame();
    g_game.music_fading = true;
    int frames = 0;
    while (g_game.music_fading && frames < 1000) {
        s.frame();
        ++frames;
        if (g_game.music_fade_level == 50) {
            EXPECT_EQ(kit_sound_volume(music(1)), 89);  // trunc(0.5 x 255 x 0.7)
        }
    }
    EXPECT_EQ(frames, 100);
    EXPECT_EQ(g_game.music_fade_level, 0);
    EXPECT_EQ(kit_sound_volume(music(1)), 0);
    s.frames(30);
    EXPECT_TRUE(is_sound_playing(music(1)));
    EXPECT_EQ(kit_sound_volume(music(1)), 0);
}

// The road theme fades from 500 frames before the boss arrives, except in stages 4 and 6
// (indices 3 and 5), after the boss is beaten and during talk.
TEST(Music, TheBossTimeFadeStartsFiveHundredFramesAheadWhereTheStageHasOne) {
    struct Case {
        int stage;
        int ahead;
        bool defeated, talk;
        bool fades;
    };
    const Case cases[] = {{0, 500, false, false, true},  {2, 500, false, false, true}, {3, 500, false, false, false},
                          {4, 500, false, false, true},  {5, 500, false, false, false}, {0, 499, false, false, false},
                          {0, 500, true, false, false}, {0, 500, false, true, false}, {-1, 500, false, false, false}};
    Sounds s;
    g_game.music_slot = 1;
    s.frame();
    for (const Case& c : cases) {
        g_game.music_fading = false;
        g_game.music_fade_level = 100;
        for (Boss& b : g_bosses) b.appear_frame = -1;
        g_game.stage_index = c.stage;
        g_game.scene_frame = 2000;
        if (c.stage >= 0) g_bosses[c.stage].appear_frame = 2000 + c.ahead;
        g_boss_defeated = c.defeated;
        g_talk.talk_active = c.talk;
        update_music();
        EXPECT_EQ(g_game.music_fading, c.fades) << "stage " << c.stage << " ahead " << c.ahead;
        EXPECT_EQ(g_game.music_fade_level, c.fades ? 99 : 100);
    }
}

TEST(Music, TheTitleThemeLoopsBackToItsLoopPoint) {
    Sounds s;
    ASSERT_EQ(get_sound_total_ms(music(1)), 16000);
    g_game.music_slot = 1;
    s.frame();
    s.frames(999);  // 17 s from the start: a second past the end of the 16 s track
    EXPECT_NEAR(get_sound_position_ms(music(1)), 14505 + 1000, 1);
    EXPECT_TRUE(is_sound_playing(music(1)));
}
