// The picture's clear waits for the picture's first use: whatever reads it or draws on it first
// finds it cleared, and a layer that covers it opaque spares only the colour, never the depth.
#include "render_support.h"

using namespace render_test;

namespace {

constexpr Rgba GREEN{0, 120, 0, 255};

int solid_screen(Rgba c) {
    int s = make_screen(64, 64, false);
    set_draw_target(s);
    set_background_color(c.r, c.g, c.b);
    clear_screen();
    set_draw_target(SCREEN_BACK);
    return s;
}

// A red triangle round screen point (640, 380) at depth z under the default camera.
void red_triangle(float z) {
    set_use_lighting(false);
    set_camera_default();
    draw_triangle_3d(Vec3(600, 300, z), Vec3(680, 300, z), Vec3(640, 400, z), get_color(255, 0, 0), true);
}

bool is_red(Rgba c) { return c.r > 128 && c.g < 60 && c.b < 60; }

}  // namespace

TEST(PictureClear, WhatFirstUsesThePictureFindsItCleared) {
    fresh_frame();
    draw_box(0, 0, 1280, 720, get_color(255, 255, 255), true);
    flip_screen();

    set_background_color(0, 0, 200);
    clear_screen();
    EXPECT_TRUE(near(picture().at(5, 5), {0, 0, 200, 255})) << "read back";

    set_background_color(GREEN.r, GREEN.g, GREEN.b);
    clear_screen();
    int copy = make_screen(16, 16, false);
    copy_screen(SCREEN_BACK, 0, 0, 16, 16, copy);
    set_background_color(90, 0, 0);
    clear_screen();
    draw_image(100, 100, copy, false);
    Picture p = picture();
    EXPECT_TRUE(near(p.at(105, 105), GREEN)) << "copied from the screen";
    EXPECT_TRUE(near(p.at(5, 5), {90, 0, 0, 255})) << "drawn on";

    set_background_color(0, 0, 200);
    clear_screen();
    flip_screen();
    EXPECT_TRUE(near(window_pixels().at(5, 5), {0, 0, 200, 255})) << "presented";
    delete_image(copy);
}

TEST(PictureClear, AnOpaqueLayerOverEverythingSparesTheColourButNotTheDepth) {
    int solid = solid_screen(GREEN);
    // A nearer triangle leaves its depth where the next frame's triangle goes.
    fresh_frame();
    red_triangle(-300);
    flip_screen();

    fresh_frame(200, 200, 0);
    draw_image_stretched(0, 0, 1280, 720, solid, false);
    red_triangle(0);
    Picture p = picture();
    EXPECT_TRUE(near(p.at(5, 5), GREEN)) << "the layer covers the cleared colour";
    EXPECT_TRUE(is_red(p.at(640, 380))) << "the depth was cleared under it";

    // A layer that leaves a strip uncovered keeps the colour clear.
    fresh_frame(200, 200, 0);
    draw_image_stretched(0, 10, 1280, 720, solid, false);
    EXPECT_TRUE(near(picture().at(5, 5), {200, 200, 0, 255}));
    delete_image(solid);
}
