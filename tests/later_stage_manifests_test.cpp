// The stage 2-6 manifests with the baked store: after a load every role a stage's runner indexes
// holds a live handle, the boss record and its parts hold their models, the music slots hold the
// scene's tracks; the stage release gives every handle back.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "bosses/boss.h"
#include "enemies/enemy_groups.h"
#include "enemies/hazard_groups.h"
#include "platform/kit.h"
#include "platform/kit_dev.h"
#include "services/later_stage_manifests.h"
#include "services/manifests.h"
#include "services/music_tracks.h"
#include "services/sound_manager.h"
#include "stage/player.h"
#include "test_support.h"

namespace {

using Handles = std::vector<const int*>;

// Collects the addresses of n consecutive ints, not their values. The list can therefore be built
// before a load and read through after it, or after a release.
Handles run(const int* first, int n) {
    Handles h;
    for (int i = 0; i < n; ++i) h.push_back(first + i);
    return h;
}

// Concatenates the lists in order, so the role number printed on a failure is the position in the
// joined list.
Handles join(std::initializer_list<Handles> parts) {
    Handles all;
    for (const Handles& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// One row describes what a stage must hold after its load and, by omission, what it must not: the
// test also expects the slots, kinds and parts left out here to be empty.
struct StageCase {
    int stage;
    void (*load)();
    Handles roles;                 // what the stage's runner and boss draw with
    int boss_sources;              // pose sources in the boss record's slots 16 and up
    std::vector<int> enemy_kinds;  // the model kinds its schedule and boss place
    int bound_parts;               // boss parts that get a model of their own
};

// The rows hold pointers into the global asset tables, so building them loads nothing. The sizeof
// divisions walk a whole struct of handles from its first member. They hold only while that struct
// consists of ints alone; a field of another type would make the run read something that is not a
// handle.
std::vector<StageCase> stage_cases() {
    SceneAssets& s = g_scene_assets;
    StageImageAssets& i = g_stage_images;
    StageObjectAssets& o = g_stage_objects;
    BossPieceAssets& p = g_boss_pieces;
    HazardAssets& h = g_hazard_assets;
    // The handles that all five rows share: portraits, enemy textures and three common models.
    Handles faces = join({run(s.portraits, 6), run(s.enemy_textures, 2),
                          {&s.recover_model, &s.floor_model, &s.stars_model}});
    return {
        {2, load_stage_assets_2,
         join({faces, run(s.backgrounds, 4), run(i.crossing_signs, CROSSING_SIGN_COUNT),
               {&o.train, &o.crossing, &o.grave, &s.sky_model},
               run(&p.skeleton.body, sizeof(SkeletonModels) / sizeof(int))}),
         3, {MODEL_CUBE, MODEL_OCTAHEDRON, MODEL_SPHERE, MODEL_WHEEL, MODEL_SPIDER, MODEL_GRAVE}, 9},
        {3, load_stage_assets_3,
         join({faces, run(s.backgrounds, 5), run(i.snow, SNOW_IMAGE_COUNT),
               {&i.backdrop, &o.cactus, &p.worm.tail, &p.worm.segment}}),
         4, {MODEL_CUBE, MODEL_OCTAHEDRON, MODEL_SPHERE, MODEL_WHEEL, MODEL_SPIDER, MODEL_GRAVE}, 2},
        {4, load_stage_assets_4,
         join({faces, run(s.backgrounds, 6), run(s.partner_portraits, 6),
               {&s.water_pillar, &i.backdrop, &p.lotus.lotus, &p.lotus.bud},
               run(p.lotus.lotus_poses, LOTUS_POSES), run(p.lotus.bud_poses, LOTUS_POSES)}),
         12, {MODEL_CUBE, MODEL_SPHERE, MODEL_SPIDER, MODEL_BEE, MODEL_FISH}, 0},
        {5, load_stage_assets_5,
         join({faces, run(s.backgrounds, 4), run(i.snow, SNOW_IMAGE_COUNT),
               {&s.sky_model, &i.sky, &i.fish_skin, &i.fish_flesh, &i.laser_core, &h.explosion_model, &h.blue,
                &h.white, &h.pink},
               run(&p.fish.cannon, sizeof(FishModels) / sizeof(int))}),
         1, {MODEL_CUBE, MODEL_SPHERE, MODEL_BOMB, MODEL_FLY, MODEL_WHEEL_B}, 12},
        {6, load_stage_assets_6,
         join({faces, run(s.partner_portraits, 6), run(i.snow, SNOW_IMAGE_COUNT),
               {&i.backdrop, &s.water_pillar, &o.hall, &h.stone_model, &h.sphere_model, &h.white},
               run(&p.pagoda.pedestal, sizeof(PagodaModels) / sizeof(int))}),
         5, {MODEL_CUBE, MODEL_OCTAHEDRON, MODEL_CUBE_B, MODEL_FLY}, 7},
    };
}

// The kinds that are expected to have an animation source next to their model. For other kinds the
// source must stay empty even when the stage uses the model.
bool animates(int kind) {
    return kind == MODEL_SPIDER || kind == MODEL_BEE || kind == MODEL_FISH || kind == MODEL_FLY;
}

// Every handle table a stage manifest writes, as one list.
Handles every_stage_handle() {
    // Each struct is viewed as a flat array of ints, so a handle added to one of them is covered
    // without a change here. A new table, or a field that is not an int handle, does need a
    // change.
    Handles all = join({run(reinterpret_cast<const int*>(&g_scene_assets), sizeof(SceneAssets) / sizeof(int)),
                        run(reinterpret_cast<const int*>(&g_stage_common), sizeof(CommonStageAssets) / sizeof(int)),
                        run(reinterpret_cast<const int*>(&g_stage_objects), sizeof(StageObjectAssets) / sizeof(int)),
                        run(reinterpret_cast<const int*>(&g_stage_images), sizeof(StageImageAssets) / sizeof(int)),
                        run(reinterpret_cast<const int*>(&g_boss_pieces), sizeof(BossPieceAssets) / sizeof(int)),
                        run(&g_hazard_assets.stone_model, sizeof(HazardAssets) / sizeof(int)),
                        run(&g_sounds.music[4], 3), {&g_player_models.base},
                        run(g_player_models.slots, PLAYER_MODEL_SLOTS)});
    // Boss and BossPart are not viewed as flat arrays like the tables above; only their model
    // members are picked out.
    for (const Boss& b : g_bosses) all = join({all, run(b.models, 32)});
    for (const BossPart& part : g_boss_parts) all = join({all, {&part.model}, run(part.models, 16)});
    return all;
}

// A snapshot of how many kit resources are alive. The defaulted comparison lets whole snapshots be
// compared with EXPECT_EQ.
struct Live {
    int images, models, sounds;
    bool operator==(const Live&) const = default;
};
// GoogleTest finds this overload by argument lookup and uses it to print both snapshots when a
// comparison fails.
void PrintTo(const Live& l, std::ostream* os) {
    *os << l.images << " images, " << l.models << " models, " << l.sounds << " sounds";
}
Live live() {
    KitCounters c = kit_counters();
    return {c.images_alive, c.models_alive, c.sounds_alive};
}

class LaterStageManifests : public ::testing::Test {
protected:
    TempDir user;
    void SetUp() override { start_headless_kit(user.path); }
    void TearDown() override {
        // Runs also when a failed ASSERT left the test early with a stage still loaded, and it has
        // to come before the kit stops. After a test that already released its stage, this is a
        // second release.
        release_stage_media();
        stop_kit();
    }
};

}  // namespace

TEST_F(LaterStageManifests, EveryStageFillsItsRolesAndItsReleaseGivesEverythingBack) {
    ASSERT_TRUE(asset_store_found()) << asset_store_searched();
    // Taken once, before the first load, and compared after every release. A resource that one
    // stage leaves alive is therefore reported under that stage's trace.
    const Live before = live();
    // One stage after another, as a run goes: nothing of one stage may stay into the next.
    for (const StageCase& c : stage_cases()) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        c.load();
        for (size_t r = 0; r < c.roles.size(); ++r) EXPECT_GE(*c.roles[r], 0) << "role " << r;

        // Stages count from 1 and boss records from 0, so stage 4 reads g_bosses[3].
        const Boss& boss = g_bosses[c.stage - 1];
        // A set drops duplicates, so its size equals BOSS_POSES only when each pose slot holds a
        // handle of its own. The -1 check is separate because a single failed slot would still
        // count as distinct.
        std::set<int> copies(boss.models, boss.models + BOSS_POSES);
        EXPECT_EQ(copies.size(), static_cast<size_t>(BOSS_POSES));
        EXPECT_EQ(copies.count(-1), 0u);
        // Checks both directions. With 3 sources, as in stage 2, the first three slots from
        // BOSS_POSES must be live and the rest up to slot 31 must be empty.
        for (int slot = BOSS_POSES; slot < 32; ++slot)
            EXPECT_EQ(boss.models[slot] >= 0, slot < BOSS_POSES + c.boss_sources) << "boss slot " << slot;

        for (int k = 0; k < ENEMY_MODEL_COUNT; ++k) {
            // A kind missing from the row must have no model, so a needless load fails here just
            // as a missing one does.
            bool used = std::find(c.enemy_kinds.begin(), c.enemy_kinds.end(), k) != c.enemy_kinds.end();
            EXPECT_EQ(g_scene_assets.enemy_models[k] >= 0, used) << "enemy kind " << k;
            EXPECT_EQ(g_scene_assets.enemy_anim_sources[k] >= 0, used && animates(k)) << "enemy kind " << k;
        }
        // Bound parts are the leading ones: in stage 5 parts 0 to 11 have a model and the later
        // ones none. Stage 4 expects 0 because its parts use their per-pose models array instead.
        for (int k = 0; k < MAX_BOSS_PARTS; ++k)
            EXPECT_EQ(g_boss_parts[k].model >= 0, k < c.bound_parts) << "part " << k;

        // The scene index is offset from stage 1, so stage 2 reads the entry right after
        // MUSIC_SCENE_STAGE_1.
        const SceneMusic& music = SCENE_MUSIC[MUSIC_SCENE_STAGE_1 + c.stage - 1];
        const int tracks[3] = {music.slot4, music.slot5, music.slot6};
        for (int slot = 4; slot <= 6; ++slot) {
            int track = tracks[slot - 4];
            EXPECT_EQ(g_sounds.music[slot] >= 0, track != NO_TRACK) << "music slot " << slot;
            if (track != NO_TRACK) {
                EXPECT_EQ(g_sounds.music_loop_start_ms[slot], MUSIC_TRACKS[track].loop_start_ms) << "slot " << slot;
            }
        }

        release_stage_media();
        // The counters and the handles catch different mistakes. A handle cleared without freeing
        // its resource shows in the counters, and a resource freed while its handle stays set
        // shows in the loop below.
        EXPECT_EQ(live(), before);
        Handles all = every_stage_handle();
        for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(*all[i], -1) << "handle " << i << " after the release";
    }
}

TEST_F(LaterStageManifests, BossPartsTakeThePiecesTheirBossesDrawWith) {
    load_stage_assets_2();
    const SkeletonModels& k = g_boss_pieces.skeleton;
    // Both elbows, parts 3 and 7, use the sphere enemy's model, so this handle belongs to the
    // enemy table and not to the skeleton pieces.
    const int elbow = g_scene_assets.enemy_models[MODEL_SPHERE];
    const int skeleton[9] = {k.body, k.right_hand, k.right_forearm, elbow, k.right_upper_arm,
                             k.left_hand, k.left_forearm, elbow, k.left_upper_arm};
    for (int part = 0; part < 9; ++part) EXPECT_EQ(g_boss_parts[part].model, skeleton[part]) << "part " << part;
    release_stage_media();

    load_stage_assets_5();
    const FishModels& f = g_boss_pieces.fish;
    // The pods draw with the holders 10 and 11, which hold the same cannon and fin.
    EXPECT_EQ(g_boss_parts[10].model, f.cannon);
    EXPECT_EQ(g_boss_parts[11].model, f.fin);
    EXPECT_EQ(g_boss_parts[8].model, f.tail_fin);
    EXPECT_EQ(g_boss_parts[9].model, f.laser);
    release_stage_media();

    load_stage_assets_4();
    // Each lotus part animates copies of its own, one per pose, from sources shared by their kind.
    std::set<int> drawables;
    for (int part = 0; part < MAX_BOSS_PARTS; ++part) {
        const BossPart& bp = g_boss_parts[part];
        // Part 0 is the lotus itself and all the other parts are buds, so they are checked against
        // different source lists.
        const int* sources = part == 0 ? g_boss_pieces.lotus.lotus_poses : g_boss_pieces.lotus.bud_poses;
        for (int pose = 0; pose < LOTUS_POSES; ++pose) {
            EXPECT_GE(bp.models[pose], 0) << "part " << part << " pose " << pose;
            drawables.insert(bp.models[pose]);
            // The sources sit BOSS_PART_POSES slots above the copies. They are compared for
            // equality because parts of one kind share them, while the copies must differ.
            EXPECT_EQ(bp.models[BOSS_PART_POSES + pose], sources[pose]) << "part " << part << " pose " << pose;
        }
        // The slot just past the last pose must be empty, and so must the single model, since
        // these parts keep their models in the array.
        EXPECT_EQ(bp.models[LOTUS_POSES], -1) << "part " << part;
        EXPECT_EQ(bp.model, -1) << "part " << part;
    }
    // If any two parts or poses shared a copy, the set would be smaller than parts times poses.
    EXPECT_EQ(drawables.size(), static_cast<size_t>(MAX_BOSS_PARTS * LOTUS_POSES));
    // The copies animate like the files they come from.
    int attach = attach_animation(g_boss_parts[3].models[LOTUS_OPENING], 0,
                                  g_boss_parts[3].models[BOSS_PART_POSES + LOTUS_OPENING]);
    // A positive length shows that the copy accepted the animation from its source slot.
    EXPECT_GT(get_animation_total_time(g_boss_parts[3].models[LOTUS_OPENING], attach), 0);
}

TEST_F(LaterStageManifests, ARetryLoadsTheStageAgainAtTheSameCost) {
    load_stage_assets_4();
    const Live loaded = live();
    release_stage_media();
    load_stage_assets_4();
    // Equal counts mean that the release freed all that the first load created and that the second
    // load skipped nothing.
    EXPECT_EQ(live(), loaded);
    for (int pose = 0; pose < LOTUS_POSES; ++pose) EXPECT_GE(g_boss_parts[31].models[pose], 0);
}

TEST_F(LaterStageManifests, AFullReloadLeavesNoStaleStageHandle) {
    load_stage_assets_6();
    // Called while stage 6 is still loaded and without a stage release in between, so the reload
    // itself has to clear the stage tables.
    reload_all_media();
    Handles all = every_stage_handle();
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(*all[i], -1) << "handle " << i;
    // The next stage loads into clean tables.
    load_stage_assets_5();
    EXPECT_GE(g_hazard_assets.explosion_model, 0);
    // The stone model is a stage 6 role that stage 5 does not list, so a live handle here would be
    // left over from the earlier load.
    EXPECT_EQ(g_hazard_assets.stone_model, -1);
}
