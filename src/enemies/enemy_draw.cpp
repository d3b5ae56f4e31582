/*
 * Draws the living enemies that are not dying, after the appear rings, and keeps their model
 * animations running. Members of a group share one model handle, so placement, opacity and
 * animation time are set again before each draw. The attach step must run first, because it fills
 * the table of animation indices and lengths that the drawing reads. Drawing also advances each
 * enemy's animation clock, so a second call in a frame would double its speed.
 */
#include "core/game_state.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_groups.h"
#include "services/stage_manifests.h"

namespace {

constexpr float DRAW_SCALE = 50;
constexpr int SHAKE = 25;            // a reacting enemy shakes by up to this on each axis
constexpr int RED_MATERIALS = 5;
constexpr Color4 WHITE{1, 1, 1, 1};
constexpr Color4 RED{1, 0, 0, 1};

// Animation of each kind's model, attached at stage start; kinds without a source stay at -1.
struct EnemyAnimations {
    // Entries left out of this list would become 0, which counts as attached, so it must grow with
    // ENEMY_MODEL_COUNT.
    int attach[ENEMY_MODEL_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    float length[ENEMY_MODEL_COUNT] = {};
};
EnemyAnimations g_enemy_anims;

float anim_rate(int model) {
    if (model == MODEL_BEE) return 0.99f;
    if (model == MODEL_FLY) return 0.25f;
    return 1;
}

int model_handle(int model) {
    return model >= 0 && model < ENEMY_MODEL_COUNT ? g_scene_assets.enemy_models[model] : -1;
}

void draw_member(const EnemyGroup& g, Enemy& e) {
    int m = model_handle(g.model);
    int marble = g_scene_assets.enemy_textures[0];
    Vec3 at = e.position;
    // Only the copy is shaken, so the enemy's real position stays put and the offsets never add
    // up.
    if (e.hit_kind > HIT_NONE) {
        at.x += static_cast<float>(random_int(2 * SHAKE) - SHAKE);
        at.y += static_cast<float>(random_int(2 * SHAKE) - SHAKE);
        at.z += static_cast<float>(random_int(2 * SHAKE) - SHAKE);
    }
    if (g.model < MODEL_GRAVE) set_model_texture(m, 0, marble);
    set_material_diffuse(m, 0, WHITE);
    set_model_position(m, at);
    set_model_scale(m, Vec3(e.size * DRAW_SCALE));
    set_model_rotation(m, Vec3(e.pitch, e.yaw + PI_F / 2, 0));
    set_material_blend(m, 0, BLEND_ALPHA, 255);
    // An appearing enemy is half transparent at timer 0, 0.7 at 40 and solid at 100.
    set_model_opacity(m, e.alive == ENEMY_APPEARING ? 0.5f + static_cast<float>(e.timer) * 0.005f : 1.0f);

    if (g.model >= 0 && g.model < ENEMY_MODEL_COUNT) {
        // A kind without an animation has length 0, so its time returns to 0 on every draw.
        if (e.anim_time >= g_enemy_anims.length[g.model]) e.anim_time = 0;
        set_animation_time(m, g_enemy_anims.attach[g.model], e.anim_time);
    }
    e.anim_time += anim_rate(g.model);

    // A harmful body glows red.
    if (e.harmful == 1) {
        set_model_texture(m, 0, marble);
        for (int i = 0; i < RED_MATERIALS; ++i) set_material_diffuse(m, i, RED);
    }
    draw_model(m);
}

}  // namespace

void draw_enemies() {
    draw_appear_rings();
    for (EnemyGroup& g : g_enemy_groups) {
        if (!g.in_use) continue;
        for (Enemy& e : g.members)
            if (e.alive > 0 && e.dying == 0) draw_member(g, e);
    }
}

void attach_enemy_animations() {
    for (int k = 0; k < ENEMY_MODEL_COUNT; ++k) {
        int m = g_scene_assets.enemy_models[k];
        int source = g_scene_assets.enemy_anim_sources[k];
        // The old index has to be detached before the new one overwrites it, or it would be lost.
        detach_animation(m, g_enemy_anims.attach[k]);
        int attach = source >= 0 ? attach_animation(m, 0, source) : -1;
        g_enemy_anims.attach[k] = attach;
        g_enemy_anims.length[k] = attach >= 0 ? get_animation_total_time(m, attach) : 0;
    }
}
