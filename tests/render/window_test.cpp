// The window: letterboxing, window scale, odd sizes, screenshots, and off-screen draw targets.
#include "render_support.h"

using namespace render_test;

namespace {

// Resizes the window and pumps events until the GL drawable has the new size.
void resize_window(int w, int h) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, w, h);
    for (int i = 0; i < 100; ++i) {
        process_messages();
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        if (dw == w && dh == h) return;
        SDL_Delay(10);
    }
    FAIL() << "the window did not take the size " << w << "x" << h;
}

}  // namespace

TEST(Window, PictureIsLetterboxedIntoAnyWindowSize) {
    struct Case {
        int w, h;
        int bar_x, bar_y;        // a point in a black bar
        int edge_x, edge_y;      // a point just inside the picture near that bar
    };
    const Case cases[] = {
        {1000, 1000, 100, 210, 100, 226},   // tall window: bars above and below (picture 1000 x 563 at y 218)
        {1600, 500, 345, 250, 365, 250},    // wide window: bars left and right (picture 889 x 500 at x 355)
        {1280, 720, -1, -1, 0, 0},          // exact fit: no bars
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        resize_window(c.w, c.h);
        fresh_frame(200, 0, 0);
        draw_box(0, 0, 640, 720, get_color(0, 0, 200), true);  // left half blue, right half red
        flip_screen();
        Picture p = window_pixels();
        ASSERT_EQ(p.width, c.w);
        ASSERT_EQ(p.height, c.h);
        if (c.bar_x >= 0) {
            EXPECT_TRUE(near(p.at(c.bar_x, c.bar_y), {0, 0, 0, 255}));
        }
        EXPECT_TRUE(near(p.at(c.edge_x, c.edge_y), {0, 0, 200, 255}, 4));
        EXPECT_TRUE(near(p.at(c.w / 2 - 10, c.h / 2), {0, 0, 200, 255}, 4));
        EXPECT_TRUE(near(p.at(c.w / 2 + 10, c.h / 2), {200, 0, 0, 255}, 4));
    }
}

TEST(Window, ScaleIsAppliedAndReadBack) {
    set_window_scale(0.5);
    for (int i = 0; i < 100 && std::abs(get_window_scale() - 0.5) > 0.01; ++i) {
        process_messages();
        SDL_Delay(10);
    }
    EXPECT_NEAR(get_window_scale(), 0.5, 0.01);
    set_window_scale(1.0);
    for (int i = 0; i < 100 && std::abs(get_window_scale() - 1.0) > 0.01; ++i) {
        process_messages();
        SDL_Delay(10);
    }
    EXPECT_NEAR(get_window_scale(), 1.0, 0.01);
}

TEST(Window, TinyAndMinimisedWindowsKeepRunning) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SetWindowSize(window, 1, 1);
    for (int i = 0; i < 5; ++i) {
        process_messages();
        fresh_frame(0, 200, 0);
        draw_box(10, 10, 20, 20, get_color(255, 255, 255), true);
        flip_screen();
    }
    SDL_MinimizeWindow(window);
    for (int i = 0; i < 5; ++i) {
        process_messages();
        fresh_frame(0, 200, 0);
        flip_screen();
    }
    SDL_RestoreWindow(window);
    // The picture itself never depends on the window.
    Picture p = picture();
    EXPECT_EQ(p.width, 1280);
    EXPECT_TRUE(near(p.at(640, 360), {0, 200, 0, 255}));
    resize_window(1280, 720);
}

TEST(Window, ScreenshotIsThePresentedPictureTopRowFirst) {
    fresh_frame(10, 20, 30);
    draw_box(0, 0, 100, 50, get_color(255, 0, 0), true);
    draw_box(1180, 670, 1280, 720, get_color(0, 255, 0), true);
    flip_screen();
    std::filesystem::path file = store_root() / "shot.png";
    ASSERT_TRUE(kit_save_screenshot(file.c_str()));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    auto at = [s](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(at(5, 5), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(1275, 715), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(640, 360), {10, 20, 30, 255}));
    EXPECT_EQ(at(640, 360).a, 255);
    SDL_FreeSurface(s);
    EXPECT_FALSE(kit_save_screenshot((store_root() / "no/such/folder/shot.png").c_str()));
    EXPECT_FALSE(std::filesystem::exists(store_root() / "no/such/folder/shot.png"));
}

TEST(Targets, OffScreenImagesClearDrawAndComposite) {
    int opaque = make_screen(32, 32, false);
    int clear = make_screen(32, 32, true);
    int half = load_image("Vel/img/half_alpha.png");
    set_background_color(40, 50, 60);
    set_draw_target(opaque);
    clear_screen();                          // the background colour
    set_draw_target(clear);
    clear_screen();                          // transparent
    set_draw_blend(BLEND_ALPHA, 255);
    draw_image(0, 0, half, true);            // white at half coverage
    fresh_frame(0, 0, 100);
    draw_image(0, 0, opaque, false);
    set_draw_blend(BLEND_ALPHA, 255);
    draw_image(100, 0, clear, true);
    Picture p = picture();
    EXPECT_TRUE(near(p.at(5, 5), {40, 50, 60, 255}));
    EXPECT_TRUE(near(p.at(105, 5), {128, 128, 178, 255}, 3));   // composited once, not darkened twice
    EXPECT_TRUE(near(p.at(125, 25), {0, 0, 100, 255}));         // transparent outside what was drawn
    for (int img : {opaque, clear, half}) delete_image(img);
}

TEST(Targets, TargetChangesAndDeletedTargets) {
    int img = make_screen(64, 64, false);
    int loaded = load_image("Vel/img/solid.png");
    fresh_frame();
    set_draw_target(img);
    clear_screen();
    draw_box(0, 0, 8, 8, get_color(255, 0, 0), true);   // into the image
    set_draw_target(SCREEN_BACK);
    draw_box(0, 0, 8, 8, get_color(0, 255, 0), true);   // into the picture
    Picture p = picture();
    EXPECT_TRUE(near(p.at(2, 2), {0, 255, 0, 255}));
    set_draw_target(loaded);                             // not a target: draws go to the picture
    draw_box(20, 0, 28, 8, get_color(0, 0, 255), true);
    set_draw_target(img);
    delete_image(img);                                   // deleting the target falls back to the picture
    draw_box(40, 0, 48, 8, get_color(255, 255, 0), true);
    p = picture();
    EXPECT_TRUE(near(p.at(22, 2), {0, 0, 255, 255}));
    EXPECT_TRUE(near(p.at(42, 2), {255, 255, 0, 255}));
    delete_image(loaded);
}
