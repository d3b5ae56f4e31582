// Asynchronous image loading with a window: handles at once, pixels after the upload.
#include "render_support.h"

#include <chrono>
#include <thread>
#include <vector>

using namespace render_test;

namespace {

// Polls until nothing is pending. The limit counts only the nominal 2 ms sleeps, so the default
// allows 2500 rounds and real time can run longer. With nothing pending it returns true at once.
bool drain(int limit_ms = 5000) {
    for (int waited = 0; pending_load_count() > 0 && waited < limit_ms; waited += 2) {
        finish_pending_loads();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pending_load_count() == 0;
}

// Tied to scope so that async mode is switched off even when a failed ASSERT returns early from
// the test. It sets false rather than restoring the earlier mode, so scopes must not be nested.
struct AsyncScope {
    AsyncScope() { set_async_load(true); }
    ~AsyncScope() { set_async_load(false); }
};

}  // namespace

TEST(Loading, AsyncLoadsCompleteInFinishPendingLoads) {
    int q, solid, jpeg;
    {
        AsyncScope async;
        q = load_image("Vel/img/quadrants.png");
        solid = load_image("Vel/img/solid.png");
        jpeg = load_image("Vel/img/flat.jpg");
        // A missing file fails at once and queues nothing, hence three pending loads below, not
        // four.
        EXPECT_EQ(load_image("Vel/img/missing.png"), -1);
    }
    ASSERT_GE(q, 0);
    int w = 0, h = 0;
    EXPECT_TRUE(get_image_size(jpeg, &w, &h));   // known from the header straight away
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(pending_load_count(), 3);           // nothing is uploaded before finish_pending_loads
    ASSERT_TRUE(drain());
    fresh_frame();
    draw_image(0, 0, q, false);
    draw_image(20, 0, solid, false);
    draw_image(40, 0, jpeg, false);
    Picture p = picture();
    EXPECT_TRUE(near(p.at(1, 1), {255, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(21, 1), {200, 100, 50, 255}));
    // JPEG is lossy, so the colour gets a wider tolerance.
    EXPECT_TRUE(near(p.at(41, 1), {40, 160, 220, 255}, 6));
    for (int img : {q, solid, jpeg}) delete_image(img);
}

TEST(Loading, DrawingAPendingImageFinishesItFirst) {
    int q;
    {
        AsyncScope async;
        q = load_image("Vel/img/quadrants.png");
    }
    fresh_frame();
    draw_image(0, 0, q, false);
    // No drain() here: the draw itself has to bring the count to zero.
    EXPECT_EQ(pending_load_count(), 0);
    EXPECT_TRUE(near(picture().at(12, 12), {255, 255, 255, 255}));
    delete_image(q);
}

TEST(Loading, DeletedAndBrokenLoadsLeaveNothingPending) {
    AsyncScope async;
    int broken = load_image("Vel/img/broken.png");
    ASSERT_GE(broken, 0);                        // its header is fine; the pixels are not
    int gone = load_image("Vel/img/solid.png");
    int also_gone = load_image("Vel/img/white.png");
    delete_image(gone);
    // Three started, one deleted: the broken one still counts, as nothing has finished it yet.
    EXPECT_EQ(pending_load_count(), 2);
    delete_all_images();
    EXPECT_EQ(pending_load_count(), 0);
    // Loaded again so that this time the failure goes through finish_pending_loads, which must
    // still clear it from the count.
    broken = load_image("Vel/img/broken.png");
    ASSERT_TRUE(drain());
    fresh_frame(0, 0, 60);
    draw_image(0, 0, broken, true);              // draws nothing
    draw_image(20, 0, also_gone, true);          // a stale handle draws nothing either
    Picture p = picture();
    EXPECT_TRUE(near(p.at(2, 2), {0, 0, 60, 255}));
    EXPECT_TRUE(near(p.at(22, 2), {0, 0, 60, 255}));
    delete_image(broken);
}

// Scripted runs count their inputs in frames, so on the virtual clock a loading screen must last
// the same number of frames on a slow machine as on a fast one: every load lands at the first ask.
TEST(Loading, OnTheVirtualClockOneFinishLandsEveryLoad) {
    std::vector<int> images;
    {
        AsyncScope async;
        for (int i = 0; i < 64; ++i) images.push_back(load_image(i % 2 ? "Vel/img/quadrants.png" : "Vel/img/flat.jpg"));
    }
    finish_pending_loads();
    EXPECT_EQ(pending_load_count(), 0);
    fresh_frame();
    draw_image(0, 0, images[1], false);
    EXPECT_TRUE(near(picture().at(1, 1), {255, 0, 0, 255}));
    for (int img : images) delete_image(img);
}
