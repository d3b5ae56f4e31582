// The frame floor and the scene-frame wrap.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_state.h"
#include "platform/kit.h"
#include "test_support.h"

TEST(FrameTiming, WaitFrameEndKeepsTheSeventeenMillisecondFloor) {
    TempDir user, store;
    std::filesystem::create_directories(store.file("Vel"));
    start_headless_kit(user.path, store.file("Vel"));
    int t0 = now_ms();
    wait_frame_end(t0);
    EXPECT_EQ(now_ms() - t0, 17);
    // A frame that already took longer is not held further.
    t0 = now_ms();
    wait_frame_end(t0 - 40);
    EXPECT_EQ(now_ms(), t0);
    // Sixty frames take 60 x 17 ms of virtual time.
    int start = now_ms();
    for (int i = 0; i < 60; ++i) wait_frame_end(now_ms());
    EXPECT_EQ(now_ms() - start, 60 * 17);
    stop_kit();
}

TEST(FrameTiming, SceneFramePastTheWrapBecomesAThousand) {
    int32_t cases[][2] = {{SCENE_FRAME_WRAP, SCENE_FRAME_WRAP}, {SCENE_FRAME_WRAP + 1, 1000}, {5, 5}};
    for (auto& c : cases) {
        int32_t f = c[0];
        wrap_scene_frame(&f);
        EXPECT_EQ(f, c[1]);
    }
}
