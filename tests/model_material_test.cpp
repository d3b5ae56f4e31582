// What the kit tells about a model: its rest box and its materials' colours as they stand, per
// handle, and a defined answer for a handle that is not a model.
#include <gtest/gtest.h>

#include "platform/kit.h"
#include "test_support.h"

namespace {

constexpr const char* TILE = "Vel/3D_models/Floor/floor_003.mv1";

class ModelMaterial : public testing::Test {
protected:
    TempDir user;
    void SetUp() override { start_headless_kit(user.path); }
    void TearDown() override { stop_kit(); }
};

TEST_F(ModelMaterial, ReadsTheFilesValuesAndEachCopysOwnChanges) {
    if (!asset_store_found()) GTEST_SKIP() << "no baked store";
    int tile = load_model(TILE);
    ASSERT_GE(tile, 0);
    Vec3 lo, hi;
    ASSERT_TRUE(get_model_bounds(tile, &lo, &hi));
    EXPECT_LT(lo.x, 0);
    EXPECT_GT(hi.x, 0);
    EXPECT_FLOAT_EQ(lo.y, hi.y) << "the tile is flat";
    EXPECT_FLOAT_EQ(hi.x - lo.x, hi.z - lo.z) << "and square";

    // The tile as baked: a white diffuse, a grey ambient and no glow.
    EXPECT_EQ(get_material_diffuse(tile, 0), Color4(1, 1, 1, 1));
    Color4 ambient = get_material_ambient(tile, 0);
    EXPECT_GT(ambient.r, 0);
    EXPECT_EQ(ambient.r, ambient.b);
    EXPECT_EQ(get_material_emissive(tile, 0), Color4(0, 0, 0, 0));

    // A copy starts from the file and keeps its own changes.
    int copy = duplicate_model(tile);
    set_material_diffuse(copy, 0, Color4(0.5f, 0.25f, 0, 1));
    set_material_emissive(copy, 0, Color4(0, 0, 1, 0));
    set_material_ambient(copy, 0, Color4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(get_material_diffuse(copy, 0), Color4(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(get_material_emissive(copy, 0), Color4(0, 0, 1, 0));
    EXPECT_EQ(get_material_ambient(copy, 0), Color4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(get_material_diffuse(tile, 0), Color4(1, 1, 1, 1)) << "the original is untouched";
}

TEST_F(ModelMaterial, AnswersNothingForWhatIsNotAModelOrMaterial) {
    int tile = asset_store_found() ? load_model(TILE) : -1;
    int deleted = duplicate_model(tile);
    delete_model(deleted);
    struct Case {
        const char* what;
        int model, material;
    } cases[] = {{"no handle", -1, 0}, {"a deleted model", deleted, 0}, {"a handle never given", 12345, 0},
                 {"a material past the last", tile, 99}, {"a negative material", tile, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(get_material_diffuse(c.model, c.material), Color4(0));
        EXPECT_EQ(get_material_emissive(c.model, c.material), Color4(0));
        EXPECT_EQ(get_material_ambient(c.model, c.material), Color4(0));
    }
    Vec3 lo(7), hi(7);
    EXPECT_FALSE(get_model_bounds(-1, &lo, &hi));
    EXPECT_FALSE(get_model_bounds(deleted, &lo, &hi));
    EXPECT_EQ(lo, Vec3(7)) << "left as they were";
}

}  // namespace
