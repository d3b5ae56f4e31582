// A headless stage-1 attempt for the stage-play tests: the kit runs for the whole suite (with the
// stage's assets when a suite asks for them) and every test starts from the common stage reset.
#pragma once

#include <gtest/gtest.h>

#include "core/game_state.h"
#include "services/stage_manifests.h"
#include "stage/stage_setup.h"
#include "test_support.h"

class StageFixture : public testing::Test {
protected:
    static void start_suite(bool with_assets) {
        user_ = new TempDir;
        start_headless_kit(user_->path);
        if (with_assets) load_stage_assets_1();
    }
    static void SetUpTestSuite() { start_suite(false); }
    static void TearDownTestSuite() {
        stop_kit();
        delete user_;
        user_ = nullptr;
    }
    // Past the opening frames: input open.
    void SetUp() override {
        g_game.stage_index = 0;
        reset_stage_state();
        g_game.scene_frame = 1000;
    }
    static inline TempDir* user_ = nullptr;
};
