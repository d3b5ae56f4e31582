// Cheese: the heroine's full heal, earned back by collecting crystals.
#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "platform/kit.h"
#include "services/key_config.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "stage/hud_banners.h"
#include "stage/items.h"
#include "stage/player.h"

namespace {

constexpr int EAT_COOLDOWN = 120;        // eating again needs more frames than this
constexpr float CHEESE_HEAL = 100;       // the clamp after the hit resolution makes it a full heal
constexpr int METER_FULL = 1000;
constexpr int MAX_STOCK = 9;
constexpr int FULL_STOCK_BONUS = 50000;
constexpr int HEAL_SPARKLES = 16;
constexpr int HEAL_COLOUR_KIND = 4;      // green
constexpr float HEAL_RADIUS = 200;
constexpr float HEAL_SPARKLE_SIZE = 50;
constexpr int AURA_FRAMES = 127;
constexpr float AURA_LIFT = 50;
constexpr float AURA_SCALE = 100;
constexpr float AURA_SCROLL = 0.01f;     // the texture climbs 1 % a frame

void eat(const float* at) {
    ItemState& it = g_items;
    g_player.hp += CHEESE_HEAL;
    ++it.cheese_eaten_count;
    --it.cheese_stock;
    it.cheese_cooldown = 0;
    it.cheese_ever_eaten = true;
    spawn_sparkle_cloud(CLOUD_FOLLOWS_PLAYER, Vec3(at[0], at[1], at[2]), HEAL_COLOUR_KIND, HEAL_SPARKLES, HEAL_RADIUS,
                        HEAL_SPARKLE_SIZE);
}

// With a full stock the cheese turns into points.
void earn() {
    ItemState& it = g_items;
    if (it.cheese_stock >= MAX_STOCK) {
        g_game.score += FULL_STOCK_BONUS;
    } else {
        start_banner(BANNER_CHEESE_GAIN);
        request_sound(SOUND_FANFARE);
        ++it.cheese_stock;
    }
    it.cheese_meter = 0;
}

}  // namespace

void eat_cheese_and_earn(uint32_t held) {
    ItemState& it = g_items;
    if (((held >> IN_CHEESE) & 1u) && it.cheese_cooldown > EAT_COOLDOWN && it.cheese_stock > 0) eat(g_player.position);
    if (it.cheese_meter > METER_FULL) earn();
}

void draw_healing_aura() {
    int cd = g_items.cheese_cooldown;
    if (cd > AURA_FRAMES) return;
    int m = g_scene_assets.recover_model;
    const float* p = g_player.position;
    set_model_position(m, Vec3(p[0], p[1] + AURA_LIFT, p[2]));
    set_model_scale(m, Vec3(AURA_SCALE));
    set_model_rotation(m, Vec3(0));
    for (int t = 0; t < get_material_count(m); ++t) set_model_texture_scroll(m, t, 0, AURA_SCROLL * static_cast<float>(cd));
    set_material_diffuse(m, 0, Color4(0, 1, 0, 1));
    set_material_blend(m, 0, BLEND_ADD, 255 - 2 * cd);
    // A glow: it must not hide the smoke and sparkles drawn behind it later in the frame.
    set_depth_write(false);
    draw_model(m);
    set_depth_write(true);
}
