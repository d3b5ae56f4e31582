// The common stage manifest and the per-scene manifests of the stages.
#pragma once

#include "stage/player.h"

constexpr int HUD_IMAGE_COUNT = 14;
constexpr int EFFECT_IMAGE_COUNT = 11;
constexpr int FLOOR_TEXTURE_COUNT = 5;

enum HudImage { HUD_GAUGE, HUD_FIELD_MESH, HUD_BACK_CIRCLE, HUD_NO_TARGET, HUD_CHEESE, HUD_CHEESE_GAIN,
                HUD_PERFECT, HUD_RADAR_ARROW, HUD_RADAR_VIEW, HUD_TARGET_SQUARE, HUD_TARGET_MARK, HUD_LOCK_RING,
                HUD_HP_RING, HUD_HP_RING_2 };
enum EffectImage { FX_DANGER_ZONE, FX_VIGNETTE, FX_SOFT_GLOW, FX_DAMAGE, FX_SMOKE, FX_FIRE, FX_HEART, FX_SPEED_LINES,
                   FX_WIND_ARROW, FX_PLAYER_SHADOW, FX_BRIGHT_DOT };

struct CommonStageAssets {
    int site, sky_photo, get_ready, get_start, warning;
    int hud[HUD_IMAGE_COUNT];
    int floor_textures[FLOOR_TEXTURE_COUNT];
    int effects[EFFECT_IMAGE_COUNT];
    int magic_circle, debris_shard, crystal;
};
extern CommonStageAssets g_stage_common;

constexpr int STAGE_BACKGROUND_COUNT = 8;
constexpr int ENEMY_MODEL_COUNT = 12;
constexpr int TUTORIAL_PANEL_COUNT = 5;
constexpr int CREDIT_IMAGE_COUNT = 11;

// The pictures of the prologue and the epilogue with its staff roll and final results.
enum StoryImage { STORY_BACK, STORY_ALL_CLEAR, STORY_FINAL_SCORE, STORY_FIN, STORY_THANK_YOU, STORY_TITLE_CARD,
                  STORY_CREDITS, STORY_IMAGE_COUNT = STORY_CREDITS + CREDIT_IMAGE_COUNT };

// What one scene's manifest loaded, by role.
struct SceneAssets {
    int backgrounds[STAGE_BACKGROUND_COUNT];
    int enemy_models[ENEMY_MODEL_COUNT];
    int enemy_anim_sources[ENEMY_MODEL_COUNT];   // -1 for the kinds that do not animate
    int enemy_textures[2];
    int water_pillar;                            // the splash of the water stages
    int sky_model, recover_model, floor_model, stars_model;
    int portraits[6];
    int partner_portraits[6];                    // the other speaker of the scene's talks
    int tutorial_panels[TUTORIAL_PANEL_COUNT];   // the success stamp, then stamina, sight, item, cheese
    int story[STORY_IMAGE_COUNT];
};
extern SceneAssets g_scene_assets;

// The model each stage's boss record is filled with: loaded once and copied into its 16 pose slots.
inline constexpr const char* BOSS_MODEL_PATHS[6] = {
    "Vel/3D_models/Boss/Boss01/Big_sphere.mv1",
    "Vel/3D_models/Boss/Boss02/gashadokuro_head_03a.mv1",
    "Vel/3D_models/Boss/Boss03/sandwarm_head02a.mv1",
    "Vel/3D_models/Boss/Boss04/alraune01f.mv1",
    "Vel/3D_models/Boss/Boss05/onikinme02b_00_head.mv1",
    "Vel/3D_models/Boss/Boss06/Ordin01.mv1",
};

int common_stage_manifest(struct ManifestEntry* out, int capacity);
int stage1_manifest(struct ManifestEntry* out, int capacity);

int prologue_manifest(struct ManifestEntry* out, int capacity);
int epilogue_manifest(struct ManifestEntry* out, int capacity);
int tutorial_manifest(struct ManifestEntry* out, int capacity);

void load_common_stage_assets();
void load_stage_assets_1();
void load_prologue_assets();
void load_epilogue_assets();
void load_tutorial_assets();
// Releases the previous stage's media: music slots 4-6, the player and boss models, the scene's tables
// (the later stages' tables too).
void release_stage_media();
// After a full reload every handle the stage tables held is stale: they all become -1.
void forget_stage_handles();
