// Stage 5's storm: the clouds' swirl about the field centre, the fog through the stage, the dark snow.
#include <cmath>

#include "bosses/boss.h"
#include "enemy_fixture.h"
#include "stage/field_objects.h"
#include "stage/field_stage5.h"
#include "stage/snow.h"

namespace {

constexpr float CENTRE = 12800;

class Stage5FieldTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        g_game.stage_index = STAGE5_STAGE_INDEX;
        g_bosses[STAGE5_STAGE_INDEX].appear_frame = STAGE5_APPEAR_FRAME;
        g_boss_defeated = false;
        clear_snow();
        setup_stage5_field();
    }
    void TearDown() override {
        g_boss_defeated = false;
        EnemyTest::TearDown();
    }

    static float distance(const FieldObject& o) {
        return std::hypot(o.position[0] - CENTRE, o.position[2] - CENTRE);
    }

    static void fog_at(int frame) {
        g_game.scene_frame = frame;
        update_stage5_fog();
    }
};

TEST_F(Stage5FieldTest, CloudsLieInFourLayersBelowTheField) {
    for (int i = 0; i < MAX_FIELD_OBJECTS; ++i) {
        const FieldObject& o = g_field_objects[i];
        SCOPED_TRACE(i);
        ASSERT_GE(o.kind, 0);
        ASSERT_LT(o.kind, CLOUD_LAYERS);
        EXPECT_EQ(o.texture, i % CLOUD_LAYERS);
        EXPECT_FLOAT_EQ(o.position[1], static_cast<float>(i) - (o.kind + 1) * 1000.0f);
        EXPECT_GE(o.position[0], -6400);
        EXPECT_LE(o.position[0], 32000);
    }
}

// Each frame a cloud steps 0.2 % of its distance at right angles to the line from the centre, the
// same way round wherever it is, so the vortex turns and slowly widens.
TEST_F(Stage5FieldTest, CloudsStepAcrossTheRadiusAndTheVortexWidens) {
    struct Case {
        float dx, dz;
    };
    for (const Case& c : {Case{1000, 0}, Case{0, 5000}, Case{-3000, 4000}, Case{-12800, -12800}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dz);
        FieldObject o;
        o.position[0] = CENTRE + c.dx;
        o.position[2] = CENTRE + c.dz;
        float d = distance(o);
        swirl_cloud(o);
        float sx = o.position[0] - CENTRE - c.dx, sz = o.position[2] - CENTRE - c.dz;
        EXPECT_NEAR(std::hypot(sx, sz), 0.002f * d, 1e-3f * d * 0.002f + 1e-3f);
        EXPECT_NEAR(sx * c.dx + sz * c.dz, 0, 1e-3f * d);   // tangential
        EXPECT_GT(c.dx * sz - c.dz * sx, 0);                // always turning the same way
        EXPECT_GT(distance(o), d);
    }
    FieldObject o;
    o.position[0] = CENTRE + 6400;
    o.position[2] = CENTRE;
    for (int f = 0; f < 3000; ++f) swirl_cloud(o);
    // (1 + 0.002^2)^(3000/2): the widening of ten minutes is slow but sure.
    EXPECT_NEAR(distance(o), 6400 * std::pow(1 + 4e-6, 1500), 2.0);
}

TEST_F(Stage5FieldTest, FogOpensFarClosesWithTheBossAndLiftsAfterTheClear) {
    fog_at(0);
    EXPECT_FLOAT_EQ(g_field.fog_start, 25600);
    EXPECT_FLOAT_EQ(g_field.fog_end, 51201);
    fog_at(5000);
    EXPECT_FLOAT_EQ(g_field.fog_start, 25600);
    fog_at(STAGE5_APPEAR_FRAME);
    EXPECT_FLOAT_EQ(g_field.fog_start, 12800);
    EXPECT_FLOAT_EQ(g_field.fog_end, 51200);
    fog_at(STAGE5_APPEAR_FRAME + 1000);
    EXPECT_FLOAT_EQ(g_field.fog_start, 12800);
    g_boss_defeated = true;
    g_game.scene_frame = 100000;
    for (int f = 1; f <= 30; ++f) {
        update_stage5_fog();
        EXPECT_FLOAT_EQ(g_field.fog_start, std::min(12800.0f + 500 * f, 25600.0f));
        EXPECT_FLOAT_EQ(g_field.fog_end, 51200);
    }
}

// A boss retry sets the scene frame to the appear frame: the close fog comes back with the fish.
TEST_F(Stage5FieldTest, RetryAtTheAppearFrameClosesTheFogAgain) {
    g_field.fog_start = 25600;
    fog_at(STAGE5_APPEAR_FRAME);
    EXPECT_FLOAT_EQ(g_field.fog_start, 12800);
}

TEST_F(Stage5FieldTest, DarkSnowFallsFastAndIsTakenAway) {
    EXPECT_EQ(DARK_SNOW.blend, BLEND_SUB);
    EXPECT_EQ(DARK_SNOW.blend_param, 128);
    g_game.scene_frame = 100;
    draw_stage5_snow();
    ASSERT_TRUE(g_snow[0].active);
    EXPECT_FLOAT_EQ(g_snow[0].fall_speed, 100);
}

}  // namespace
