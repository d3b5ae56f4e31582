// The hint a player gets when none of the bindings can fire.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/kit_dev.h"
#include "services/binding_presets.h"
#include "services/key_config.h"
#include "stage/keyboard_hint.h"
#include "test_support.h"

TEST(KeyboardHint, ShownOnlyWhenNoBindingCanFire) {
    auto with_one_key = [] {
        // The copy keeps the pad defaults apart from one entry, so the row that expects no hint
        // depends on that single key. The same defaults without a pad are expected to show it.
        KeyConfig k = DEFAULT_KEY_CONFIG;
        k.bindings[IN_PAUSE] = Binding{-1, KIND_KEY, 0x19, 0};
        return k;
    };
    struct Case {
        const char* name;
        KeyConfig bindings;
        int connected_pad;   // -1: none
        bool shown;
    } cases[] = {
        {"pad defaults, no pad", DEFAULT_KEY_CONFIG, -1, true},
        {"pad defaults, pad 0 connected", DEFAULT_KEY_CONFIG, 0, false},
        {"pad defaults, only another pad connected", DEFAULT_KEY_CONFIG, 3, false},
        {"one binding on the keyboard, no pad", with_one_key(), -1, false},
        {"the keyboard layout, no pad", KEYBOARD_KEY_CONFIG, -1, false},
        {"a file cut short (zeroed bindings), no pad", KeyConfig{}, -1, true},
    };
    for (const Case& c : cases) {
        // Rebuilt for each case, so a pad connected in one row does not carry over into the next.
        bool pads[MAX_PADS] = {};
        if (c.connected_pad >= 0) pads[c.connected_pad] = true;
        EXPECT_EQ(keyboard_hint_needed(c.bindings, pads), c.shown) << c.name;
    }
}

class KeyboardHintRun : public ::testing::Test {
protected:
    TempDir user, store;
    // Initialised when the fixture object is constructed, before SetUp overwrites g_key_config, so
    // TearDown can put the earlier bindings back.
    KeyConfig saved = g_key_config;
    void SetUp() override {
        std::filesystem::create_directories(store.file("Vel"));
        start_headless_kit(user.path, store.file("Vel"));
        // Every pad is reported as disconnected first, because one connected pad is enough to
        // suppress the hint under the default bindings.
        for (int p = 0; p < MAX_PADS; ++p) kit_inject_pad_connect(p, false);
        g_key_config = DEFAULT_KEY_CONFIG;
        g_keyboard_hint = KeyboardHint{};
    }
    void TearDown() override {
        g_key_config = saved;
        g_keyboard_hint = KeyboardHint{};
        stop_kit();
    }
    // Play frames until the hint is gone; how many it was drawn on.
    int frames_shown() {
        int shown = 0;
        // The bound ends the loop even if the hint never goes away. In that case the count is 3600
        // and the caller's EXPECT_LT fails instead of the test hanging.
        for (int f = 0; f < 3600; ++f) {
            draw_keyboard_hint();
            if (g_keyboard_hint.frames >= 0) ++shown;
        }
        return shown;
    }
};

TEST_F(KeyboardHintRun, ShowsForAWhileOnceAProgramRunAndNeverWithAPad) {
    arm_keyboard_hint();
    int first = frames_shown();
    EXPECT_GT(first, 300);    // long enough to read
    EXPECT_LT(first, 3600);   // and then it goes
    arm_keyboard_hint();      // the next stage, or a retry
    // The hint state is not reset between the two arm calls, so the zero shows that the first
    // showing is remembered.
    EXPECT_EQ(frames_shown(), 0);

    // A fresh state removes that memory, so the zero below can only be due to the connected pad.
    g_keyboard_hint = KeyboardHint{};
    kit_inject_pad_connect(0, true);
    arm_keyboard_hint();
    EXPECT_EQ(frames_shown(), 0);
}
