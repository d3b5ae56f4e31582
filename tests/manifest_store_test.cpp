// Every path a manifest loads is in the baked asset store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit.h"
#include "services/later_stage_manifests.h"
#include "services/manifests.h"
#include "services/music_tracks.h"
#include "services/sound_table.h"
#include "services/stage_manifests.h"
#include "test_support.h"

namespace {

using ManifestFn = int (*)(ManifestEntry*, int);

struct NamedManifest {
    const char* name;
    ManifestFn fn;
};

// The list is kept by hand: a new manifest is checked only once it has a row here.
constexpr NamedManifest MANIFESTS[] = {
    {"common", common_manifest},
    {"common stage", common_stage_manifest},
    {"stage 1", stage1_manifest},
    {"stage 2", stage2_manifest},
    {"stage 3", stage3_manifest},
    {"stage 4", stage4_manifest},
    {"stage 5", stage5_manifest},
    {"stage 6", stage6_manifest},
    {"tutorial", tutorial_manifest},
    {"prologue", prologue_manifest},
    {"epilogue", epilogue_manifest},
};

class BakedStore : public ::testing::Test {
protected:
    TempDir user;
    void SetUp() override { start_headless_kit(user.path); }
    void TearDown() override { stop_kit(); }
};

}  // namespace

TEST_F(BakedStore, EveryManifestPathExists) {
    ASSERT_TRUE(asset_store_found()) << "bake the store first: " << asset_store_searched();
    // Missing paths are collected over all tables and reported in one failure, so a single run
    // lists everything the store lacks.
    std::vector<std::string> missing;
    for (const NamedManifest& m : MANIFESTS) {
        ManifestEntry entries[256];
        int n = m.fn(entries, 256);
        ASSERT_GT(n, 0) << m.name;
        // A count equal to the buffer size cannot be told from a list that was cut off, so a
        // manifest may fill at most 255 entries here.
        ASSERT_LT(n, 256) << m.name << " may have been cut short";
        for (int i = 0; i < n; ++i)
            if (!asset_exists(entries[i].path)) missing.push_back(std::string(m.name) + ": " + entries[i].path);
    }
    for (const char* boss : BOSS_MODEL_PATHS)
        if (!asset_exists(boss)) missing.push_back(std::string("boss: ") + boss);
    // Starts at 1, as does the positional loop below, so entry 0 of either table is not looked up.
    for (int id = 1; id < SOUND_EFFECT_COUNT; ++id)
        if (!asset_exists(SOUND_EFFECTS[id].path)) missing.push_back(std::string("effect: ") + SOUND_EFFECTS[id].path);
    for (int id = 1; id < POSITIONAL_SOUND_COUNT; ++id)
        if (!asset_exists(POSITIONAL_SOUNDS[id])) missing.push_back(std::string("positional: ") + POSITIONAL_SOUNDS[id]);
    for (const MusicTrack& t : MUSIC_TRACKS)
        if (!asset_exists(t.path)) missing.push_back(std::string("music: ") + t.path);
    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing:" << list;
}

TEST_F(BakedStore, CommonManifestLoadsEveryHandle) {
    load_common_images();
    ManifestEntry entries[256];
    // The manifest is asked for again only to learn where its handles live. Each entry points at
    // the variable that the load above should have filled, so reading through the pointer gives
    // the loaded handle.
    int n = common_manifest(entries, 256);
    for (int i = 0; i < n; ++i) EXPECT_GE(*entries[i].handle, 0) << entries[i].path;
}
