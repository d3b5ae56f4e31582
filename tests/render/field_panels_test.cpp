// Stage 1's panels drawn as coloured quads in a few draw calls look as they did drawn as one tile
// model each.
#include "../field_panels_reference.h"
#include "platform/kit_dev.h"
#include "stage/camera.h"
#include "stage_play.h"

using namespace render_test;

namespace {

// The stage's own camera over a cleared picture.
void fresh_field_frame() {
    fresh_frame();
    update_camera();
}

class FieldPanelsRender : public testing::Test {
protected:
    static void SetUpTestSuite() { load_stage1_media(); }
};

}  // namespace

// Each case is a differently scattered field: other places, turns, layers and colours.
TEST_F(FieldPanelsRender, BatchedPanelsMatchThePanelsDrawnAsModels) {
    for (uint32_t seed : {1u, 5u, 9u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        seed_random(seed);
        setup_stage1_play(2000, 100000);

        fresh_field_frame();
        int64_t calls_before = kit_gl_draw_calls_3d_batch();
        draw_stage1_panels();
        Picture batched = picture();
        int64_t calls = kit_gl_draw_calls_3d_batch() - calls_before;
        keep_for_eyes("field_panels_batched");

        fresh_field_frame();
        field_reference::draw_panels_as_models();
        Picture models = picture();
        keep_for_eyes("field_panels_models");

        ASSERT_EQ(batched.width, models.width);
        Difference d = compare(batched, models, 6);
        EXPECT_GT(d.lit, batched.width * batched.height / 20) << "the panels fill a good part of the view";
        // Rounding differs only along edges, where the filtering and triangle split may fall apart.
        EXPECT_LT(d.off, d.lit / 200) << "worst channel difference " << d.worst;
        EXPECT_GE(calls, 1);
        EXPECT_LE(calls, STAGE_BACKGROUND_COUNT) << "one draw call per panel image";
    }
}
