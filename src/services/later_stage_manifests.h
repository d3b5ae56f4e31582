// The scene manifests of stages 2-6 and the tables of what only those stages load, by role.
// The shared scene table (SceneAssets) holds their field images, enemy models, sky, floor, stars,
// splash and faces as it does for stage 1; the boss record gets its head copies and pose sources.
#pragma once

#include "services/stage_manifests.h"

constexpr int CROSSING_SIGN_COUNT = 5;
constexpr int SNOW_IMAGE_COUNT = 2;
constexpr int LOTUS_POSES = 4;
constexpr int BUD_COUNT = 31;   // boss parts 1-31 of stage 4

// What a field object's `texture` picks in SceneAssets::backgrounds on each stage (stage 5: the
// cloud layers 0-3; stage 3: sand 0-3 and the grass tufts).
enum Stage2Image { STAGE2_WEEDS, STAGE2_LAWN, STAGE2_GRAVEL, STAGE2_RAILS };
enum Stage3Image { STAGE3_SAND_FIRST = 0, STAGE3_SAND_LAST = 3, STAGE3_GRASS = 4 };
enum Stage4Image { STAGE4_LILY_PAD, STAGE4_LOW_COIN, STAGE4_HIGH_COIN, STAGE4_FALLS_LAYER, STAGE4_WEEDS,
                   STAGE4_LAKE_BED };

// The crossing gates' faces: idle, then the two alternating lights for train A and for train B.
enum CrossingSign { SIGN_IDLE, SIGN_A_1, SIGN_A_2, SIGN_B_1, SIGN_B_2 };
// The lotus and bud poses (part poses 0-3 of stage 4).
enum LotusPose { LOTUS_CLOSE, LOTUS_OPENING, LOTUS_OPEN, LOTUS_CLOSING };

// Field furniture (models).
struct StageObjectAssets {
    int train, grave, crossing;   // stage 2
    int cactus;                   // stage 3
    int hall;                     // stage 6's backdrop, drawn round the heroine
};
extern StageObjectAssets g_stage_objects;

// Field and boss images beside the field-object table.
struct StageImageAssets {
    int crossing_signs[CROSSING_SIGN_COUNT];   // stage 2
    int backdrop;                 // the desert horizon (stages 3 and 6), the waterfall panorama (stage 4)
    int sky;                      // stage 5's storm, worn by the sky dome in place of the common photo
    int snow[SNOW_IMAGE_COUNT];   // flakes (stages 3 and 5), sparks (stage 6)
    int fish_skin, fish_flesh;    // the stage-5 head's textures 0 and 1
    int laser_core;               // the laser's inner texture; its pink is g_hazard_assets.pink
};
extern StageImageAssets g_stage_images;

// The boss pieces (models). After loading, each stage's pieces are also set into the boss-part
// records as the bosses use them: `model` of the parts that do not animate, and for stage 4 the
// per-part pose copies in `models` 0-3 with their sources in 8-11.
struct SkeletonModels {   // stage 2: parts 0, 1, 2, 4, 5, 6, 8 (the elbows 3 and 7 take the sphere enemy)
    int body, right_hand, right_forearm, right_upper_arm, left_hand, left_forearm, left_upper_arm;
};
struct WormModels {       // stage 3: part 0, and part 1 whose model every segment is drawn with
    int tail, segment;
};
struct LotusModels {      // stage 4: the lotus is part 0, the buds parts 1-31
    int lotus, lotus_poses[LOTUS_POSES];
    int bud, bud_poses[LOTUS_POSES];   // the bud also stands as the ten decorative plants
    int lotus_copies[LOTUS_POSES];
    int bud_copies[BUD_COUNT][LOTUS_POSES];
};
struct FishModels {       // stage 5: parts 0/10 cannon, 1/11 fin, then 2-9 in order
    int cannon, fin, chest, back_fin_front, back_fin_rear, belly_fin, tail_root, tail, tail_fin, laser;
};
struct PagodaModels {     // stage 6: parts 0-2, the four corner cannons 3-6, and the stage-5 laser
    int pedestal, roof, jewel, cannon, laser;
};
struct BossPieceAssets {
    SkeletonModels skeleton;
    WormModels worm;
    LotusModels lotus;
    FishModels fish;
    PagodaModels pagoda;
};
extern BossPieceAssets g_boss_pieces;

// The tables of the five manifests (the paths each loads into its roles) and their loaders.
using SceneManifest = int(struct ManifestEntry* out, int capacity);
SceneManifest stage2_manifest, stage3_manifest, stage4_manifest, stage5_manifest, stage6_manifest;
void load_stage_assets_2(), load_stage_assets_3(), load_stage_assets_4(), load_stage_assets_5(),
    load_stage_assets_6();

// The later stages' share of release_stage_media and forget_stage_handles: these tables, the
// hazard models and textures, and the boss-part records' handles.
void release_later_stage_media();
void forget_later_stage_handles();
