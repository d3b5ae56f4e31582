// The hazard kinds that draw a model: the stone pillars, the fireball, the bomb's explosion, the
// pillar strikes with their warning rings, the lingering blast and the flash.
#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "enemies/effect_pools.h"
#include "enemies/enemy_effects.h"
#include "enemies/hazard_kinds.h"
#include "services/sound_manager.h"
#include "services/stage_manifests.h"
#include "stage/field_geometry.h"
#include "stage/player.h"
#include "stage/stems.h"

namespace {


// Stone pillars: they float and circle the field centre.
constexpr float STONE_SCALE = 1000;
// The stone model is drawn this far below the block's position.
constexpr float STONE_DROP = 250;
constexpr float PILLAR_RING = 9600;
constexpr int PILLAR_LIFE = 64;

// The fireball.
constexpr float FIREBALL_WOBBLE = 50;
constexpr int FIREBALL_LIFE = 500;
constexpr int FIREBALL_BLINK = 10;
constexpr int FIREBALL_ALPHA = 128;

// The bomb's explosion.
constexpr int EXPLOSION_SWELL = 5;
constexpr float EXPLOSION_GROWTH = 300;
constexpr float EXPLOSION_SIZE = 1600;
constexpr int EXPLOSION_LIFE = 30;
constexpr float OUT_OF_SIGHT = 256000;

// Pillar strikes: a warning ring for 100 frames, the splash at 90, the strike at 100.
constexpr int STRIKE_SPLASH = 90;
constexpr int STRIKE_HIT = 100;
constexpr int STRIKE_HOT = 104;
constexpr int STRIKE_FADE = 110;
constexpr int STRIKE_COLUMN = 105;   // the blue strike calls up its rising column
constexpr float COLUMN_RADIUS = 2;
constexpr float STRIKE_RAISE = 500;
constexpr float RED_SPLASH = 2000;
constexpr float BLUE_SPLASH = 1500;
constexpr int SPLASH_KIND = 1;

// The lingering blast.
constexpr int BLAST_FLASH_PERIOD = 30;
constexpr int BLAST_FLASHES_UNTIL = 200;
constexpr float BLAST_FLASH_SIZE = 4000;
constexpr int BLAST_BLOOM = 10;
constexpr float BLAST_BLOOM_GROWTH = 200;
constexpr int BLAST_LIFE = 260;
constexpr float BLAST_SCROLL = 0.02f;

// The flash.
constexpr int FLASH_LIFE = 10;
constexpr float FLASH_RADIUS = 250;
constexpr float FLASH_GROWTH = 25;
constexpr int SPHERE_DIVISIONS = 4;

float tf(int t) { return static_cast<float>(t); }

void place_model(int m, Vec3 at, Vec3 scale, Vec3 rotation) {
    set_model_position(m, at);
    set_model_scale(m, scale);
    set_model_rotation(m, rotation);
}

// The stone model is shared between pillars, so its blend, opacity and placement are set again for
// each draw.
void draw_stone(Vec3 at, float yaw) {
    int m = g_hazard_assets.stone_model;
    set_material_blend(m, 0, BLEND_NONE, 255);
    set_model_opacity(m, 1.0f);
    place_model(m, Vec3(at.x, at.y - STONE_DROP, at.z), Vec3(STONE_SCALE), Vec3(0, yaw, 0));
    draw_model(m);
}

// Both materials of the explosion model added onto the picture, with one image on the shell or on both.
void draw_explosion_model(Vec3 at, float scale, int image, int alpha, bool both_slots) {
    // With both_slots false only material 1 gets the image, and material 0 keeps the texture it
    // was last given.
    int m = g_hazard_assets.explosion_model;
    for (int mat = 0; mat < 2; ++mat) {
        set_material_blend(m, mat, BLEND_ADD, std::clamp(alpha, 0, 255));
        set_material_diffuse(m, mat, Color4(1, 1, 1, 1));
    }
    set_model_opacity(m, 1.0f);
    if (both_slots) set_model_texture(m, 0, image);
    set_model_texture(m, 1, image);
    place_model(m, at, Vec3(scale), Vec3(0));
    draw_unlit(m);
}

// An additive white ball.
void draw_white_sphere(Vec3 at, float radius, int alpha) {
    set_draw_material(Color4(1, 1, 1, 1), Color4(0), Color4(1, 1, 1, 1), Color4(1, 1, 1, 1), 0);
    set_draw_blend(BLEND_ADD, std::clamp(alpha, 0, 255));
    uint32_t white = get_color(255, 255, 255);
    draw_sphere_3d(at, radius, SPHERE_DIVISIONS, white, white, true);
    // Puts the blend back so that whatever draws next is not added onto the picture.
    set_draw_blend(BLEND_NONE, 0);
}

// The yaw that turns a model's flattened y axis (stood up by a quarter pitch) toward the heroine.
float yaw_toward_player(Vec3 at) {
    // The x difference goes first, so 0 points along positive z and a heroine straight along
    // positive x gives a quarter turn.
    return std::atan2(g_player.position[0] - at.x, g_player.position[2] - at.z);
}

}  // namespace

// Kinds 114 and 115 draw first and then close a tenth of the gap to a moving target, so the
// picture shows the position before this step, and a block placed far from its path glides onto
// it.
void update_pillar(HazardGroup& /*g*/, int i, Block& b) {
    float t = tf(b.timer);
    float fi = static_cast<float>(i);
    switch (b.kind) {
        case 114:
            draw_stone(b.position, 0);
            // The target height swings between 1250 and 8750 over 360 timer counts. The index adds
            // half a cycle, so odd and even blocks move in opposition.
            b.position.y += (std::sin((t / 180 + fi) * PI_F) * 3750 + 5000 - b.position.y) / 10;
            break;
        case 115: {
            // One lap takes 1080 timer counts. The index adds half a turn, so even blocks head for
            // one side of the ring and odd blocks for the other. The same angle turns the stone.
            float a = -(t / 540 + fi) * PI_F;
            draw_stone(b.position, a);
            b.position.x += (std::cos(a) * PILLAR_RING + FIELD_CENTRE - b.position.x) / 10;
            b.position.z += (std::sin(a) * PILLAR_RING + FIELD_CENTRE - b.position.z) / 10;
            break;
        }
        default:   // 121: a pillar that stands for a moment where a punch landed
            if (b.timer > PILLAR_LIFE) {
                remove_block(b);
                return;
            }
            draw_stone(b.position, b.yaw);
            break;
    }
}

// Age comes from the group's timer, so passing 500 ends the whole group. The block moves by aux
// along its yaw, with a circling wobble on top.
void update_fireball(HazardGroup& g, Block& b) {
    int T = g.timer;
    if (T > FIREBALL_LIFE) {
        remove_group(g);
        return;
    }
    // The wobble goes round once in 60 frames, and spin serves as its starting phase.
    float h = b.spin + tf(T) / 30 * PI_F;
    b.position.x += std::cos(b.yaw) * b.aux + FIREBALL_WOBBLE * std::sin(h);
    b.position.z += std::sin(b.yaw) * b.aux + FIREBALL_WOBBLE * std::cos(h);
    b.position.y -= FIREBALL_WOBBLE * std::sin(h);
    // Swaps the image every 10 frames: blue for 0 to 9, pink for 10 to 19, then blue again.
    int image = (T / FIREBALL_BLINK) % 2 == 0 ? g_hazard_assets.blue : g_hazard_assets.pink;
    // Pulses between 100 and 300 once every 40 frames.
    float scale = std::sin(tf(T) / 20 * PI_F) * 100 + 200;
    draw_explosion_model(b.position, scale, image, FIREBALL_ALPHA, false);
}

void update_explosion(HazardGroup& g, Block& b) {
    int T = g.timer;
    if (T > EXPLOSION_LIFE) {
        // Removing the group does not touch positions, so the ended block is left parked far above
        // the field.
        b.position.y = OUT_OF_SIGHT;
        remove_group(g);
        return;
    }
    if (T == 1) request_sound(SOUND_THUD);
    // The scale goes 300, 600, 900, 1200 for frames 1 to 4 and then holds at 1600. From there the
    // alpha starts at 205 and loses 10 a frame. It drops below zero from frame 26, which the clamp
    // in draw_explosion_model turns into 0.
    if (T < EXPLOSION_SWELL)
        draw_explosion_model(b.position, EXPLOSION_GROWTH * tf(T), g_hazard_assets.white, 255, true);
    else
        draw_explosion_model(b.position, EXPLOSION_SIZE, g_hazard_assets.blue, 255 - 10 * T, true);
}

// Kinds 117 (red warning) and 120 (blue warning, and the column of stems it calls up).
void update_pillar_strike(HazardGroup& g, Block& b) {
    // The block's own timer drives the stages, but the end removes the whole group. The
    // exact-match tests below fire once each as long as the timer moves by one between calls.
    int t = b.timer;
    if (t > STRIKE_FADE) {
        remove_group(g);
        return;
    }
    bool blue = b.kind == 120;
    if (t < STRIKE_HIT) {
        // Both colours brighten as the strike nears: at 50 the blue ring is (0.5, 1, 1) and the
        // red one (1, 0.1, 0.05). The alpha climbs with them, from 0 to 252 at frame 99.
        Color4 colour = blue ? Color4(0.01f * tf(t), 0.02f * tf(t), 1, 1) : Color4(1, 0.002f * tf(t), 0.001f * tf(t), 1);
        draw_floor_mark(b.position, b.size, g_stage_common.hud[HUD_BACK_CIRCLE], colour, BLEND_ALPHA,
                        static_cast<int>(2.55f * tf(t)));
    }
    if (t == STRIKE_SPLASH) spawn_pillar_splash(b.position, SPLASH_KIND, blue ? BLUE_SPLASH : RED_SPLASH);
    if (t == STRIKE_HIT) {
        // Not cleared again in this function, so the block stays harmful from the hit until its
        // group is removed.
        b.harmful = 1;
        request_sound(SOUND_THUD);
    }
    if (blue && t == STRIKE_COLUMN) spawn_stem(STEM_RISING_COLUMN, 2, COLUMN_RADIUS, b.position, 0, 0, 0);
    // Up to the hit only the floor ring is drawn; from frame 100 on the sphere model takes its
    // place.
    if (t < STRIKE_HIT) return;
    int m = g_hazard_assets.sphere_model;
    Vec3 at = b.position;
    Color4 colour(1, 1, 1, 1);
    int alpha = 255;
    // For frames 100 to 104 the model is yellow and raised by 500, then it drops to the block's
    // position and turns white.
    if (t <= STRIKE_HOT) {
        colour = Color4(1, 1, 0, 1);
        at.y += STRIKE_RAISE;
    } else if (t >= STRIKE_FADE) {
        alpha = 255 - static_cast<int>(25.5f * tf(t - STRIKE_FADE));
    }
    set_model_texture(m, 0, g_hazard_assets.white);
    set_material_diffuse(m, 0, colour);
    set_material_blend(m, 0, BLEND_ALPHA, alpha);
    set_model_opacity(m, 1.0f);
    place_model(m, at, b.size, Vec3(PI_F / 2, yaw_toward_player(at), 0));
    draw_unlit(m);
}

// Runs in two stages: a white ball growing to a radius of 1800 by frame 9, then the textured,
// turning sphere until frame 260. The flashes at frames 30, 60 and so on up to 180 come on top.
void update_lingering_blast(Block& b) {
    int t = b.timer;
    if (t >= BLAST_LIFE) {
        remove_block(b);
        return;
    }
    if (t == 1) request_sound(SOUND_BLAST);
    if (t < BLAST_FLASHES_UNTIL && t % BLAST_FLASH_PERIOD == 0)
        spawn_explosion_flash(b.position, 0, 0, BLAST_FLASH_SIZE);
    if (t < BLAST_BLOOM) {
        draw_white_sphere(b.position, BLAST_BLOOM_GROWTH * tf(t), 255);
        return;
    }
    int m = g_hazard_assets.sphere_model;
    set_model_texture(m, 0, g_stage_common.floor_textures[2]);
    for (int tex = 0; tex < get_material_count(m); ++tex)
        set_model_texture_scroll(m, tex, 0, tf(t - BLAST_BLOOM) * BLAST_SCROLL);
    set_material_diffuse(m, 0, Color4(1, 1, 1, 1));
    // Starts at a full 255 on frame 10, just as the white ball ends, and is down to 6 on frame
    // 259, the last one drawn.
    set_material_blend(m, 0, BLEND_ALPHA, std::clamp(265 - t, 0, 255));
    set_model_opacity(m, 1.0f);
    place_model(m, b.position, Vec3(b.size.x), Vec3(0, tf(t) / 300 * PI_F, 0));
    draw_unlit(m);
    // The pillar strikes draw with this same sphere model, so the scroll is put back to zero or it
    // would shift their texture too.
    for (int tex = 0; tex < get_material_count(m); ++tex) set_model_texture_scroll(m, tex, 0, 0);
}

// Over frames 0 to 9 the ball grows from 250 to 475 while its alpha falls from 255 to 30.
void update_flash(Block& b) {
    int t = b.timer;
    if (t >= FLASH_LIFE) {
        remove_block(b);
        return;
    }
    draw_white_sphere(b.position, FLASH_RADIUS + FLASH_GROWTH * tf(t), 255 - 25 * t);
}
