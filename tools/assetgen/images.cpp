// The image table: every PNG and JPEG of the store, its size and the painter that draws it.
// Sizes are chosen for the 1280 x 720 picture: where the game places an image at a fixed spot, the size here
// is what makes that spot work (notes beside the rows).
#include "bake.h"
#include "images_painters.h"

#include <cairo.h>
#include <jpeglib.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace bake {
namespace {

using namespace img;

// Picks the pixel format render gives a row's surface. The letters behind the values are not read
// as text here; render only compares against ALPHA, so a third value added to this enum would be
// treated like OPAQUE until render is taught about it.
enum Look : char {
    // Drawn on a surface that starts fully transparent, so whatever the painter leaves alone stays
    // invisible. Cairo keeps such pixels premultiplied in memory, and its PNG writer divides the
    // alpha back out: half-transparent white is held as 0x80808080 and written as 255,255,255 with
    // alpha 128. The value has no effect on a .jpg row, because JPEG has no alpha channel.
    ALPHA = 'A',   // drawn with transparency: straight alpha PNG
    // Drawn on a surface without alpha that is cleared first. Black is the neutral colour for both
    // blends named in the table: adding it or subtracting it leaves the screen as it was, so the
    // empty area of an additive glow or a subtractive shadow needs no transparency.
    OPAQUE = 'O',  // drawn additively or as a texture: opaque PNG, black where nothing should show
};

// One row of the table, filled by position, so the field order here must match the order of the
// values in every row. The rows are constexpr and hold only literals and painter pointers; nothing
// in them is owned or has to be freed, and render reads them without changing them.
struct ImageEntry {
    // Does two jobs: it is the name under which bake_images adds the picture to the store, and its
    // ending decides the encoding in render. Renaming a row from .png to .jpg therefore changes
    // the bytes as well as the name. It points at a string literal, so it stays valid for the
    // whole run.
    const char* path;
    // Size in pixels of both the surface and the encoded picture. The same two numbers are handed
    // to the painter, so a painter shared by rows of different sizes learns from them how much
    // room it has: paint_option_word, for example, is used at 448 x 32, 72 x 32 and 320 x 64.
    int w, h;
    // Must agree with how the picture is drawn later. An additive picture marked ALPHA would lose
    // the cleared black background, and a cut-out picture marked OPAQUE would gain a solid
    // rectangle around it.
    Look look;
    // Called once per row as paint(cr, w, h, arg). Several rows may share one painter and differ
    // only in size or arg, which is how a numbered series of files comes out of a single function.
    Painter paint;
    // Selects the variant within the painter, and each painter has its own numbering. The
    // lightning rows count twelve frames per group from zero, so lightning_2_5 is 2 * 12 + 4 = 28.
    // The portraits start a new block at every ten, so alraune_03 is 20 + 2 = 22, and 6 to 9 in
    // each block are not used by the table. The two paint_solid rows pass 0x000000 and 0xffffff
    // instead of an index. A new row must follow the numbering of its painter.
    int arg;
};

// clang-format off
constexpr ImageEntry IMAGES[] = {
    // ---- title, boot and system words ----
    {"Vel/img/system/logo.png",              512, 160, ALPHA,  paint_logo, 0},          // centred (213,72) at 0.75
    {"Vel/img/system/plz_push_2.png",        440,  48, ALPHA,  paint_press_button, 0},  // centred (640,480)
    {"Vel/img/system/fiction.png",           960, 300, ALPHA,  paint_fiction, 0},       // centred (640,360)
    {"Vel/img/system/loading_emblem.png",    512, 512, ALPHA,  paint_emblem, 0},        // loading screen (640,380) at 0.5; staff roll end
    {"Vel/img/system/title_menu_story.png",  512, 128, OPAQUE, paint_title_panel, 0},   // additive panel textures, 4:1
    {"Vel/img/system/title_menu_option.png", 512, 128, OPAQUE, paint_title_panel, 1},
    {"Vel/img/system/title_menu_score.png",  512, 128, OPAQUE, paint_title_panel, 2},
    {"Vel/img/system/title_menu_trophy.png", 512, 128, OPAQUE, paint_title_panel, 3},
    {"Vel/img/system/title_menu_quit.png",   512, 128, OPAQUE, paint_title_panel, 4},
    {"Vel/img/system/bar2.png",              390,  60, OPAQUE, paint_menu_bar, 0},      // (890,210): band round y 240
    {"Vel/img/system/black.png",              32,  32, OPAQUE, paint_solid, 0x000000},
    {"Vel/img/system/game_over.png",         720, 180, OPAQUE, paint_game_over, 0},
    {"Vel/img/system/get_ready.png",         512, 128, OPAQUE, paint_start_title, 0},   // zooms 0.6 .. 1.8
    {"Vel/img/system/get_start.png",         512, 128, OPAQUE, paint_start_title, 1},

    // ---- digits, results ----
    {"Vel/img/num0.png", 32, 64, OPAQUE, paint_digit, 0},   // cheese stock at (100,650); chain digits stretched 40x80
    {"Vel/img/num1.png", 32, 64, OPAQUE, paint_digit, 1},
    {"Vel/img/num2.png", 32, 64, OPAQUE, paint_digit, 2},
    {"Vel/img/num3.png", 32, 64, OPAQUE, paint_digit, 3},
    {"Vel/img/num4.png", 32, 64, OPAQUE, paint_digit, 4},
    {"Vel/img/num5.png", 32, 64, OPAQUE, paint_digit, 5},
    {"Vel/img/num6.png", 32, 64, OPAQUE, paint_digit, 6},
    {"Vel/img/num7.png", 32, 64, OPAQUE, paint_digit, 7},
    {"Vel/img/num8.png", 32, 64, OPAQUE, paint_digit, 8},
    {"Vel/img/num9.png", 32, 64, OPAQUE, paint_digit, 9},
    {"Vel/img/p_num_0.png", 16, 24, ALPHA, paint_small_digit, 0},
    {"Vel/img/p_num_1.png", 16, 24, ALPHA, paint_small_digit, 1},
    {"Vel/img/p_num_2.png", 16, 24, ALPHA, paint_small_digit, 2},
    {"Vel/img/p_num_3.png", 16, 24, ALPHA, paint_small_digit, 3},
    {"Vel/img/p_num_4.png", 16, 24, ALPHA, paint_small_digit, 4},
    {"Vel/img/p_num_5.png", 16, 24, ALPHA, paint_small_digit, 5},
    {"Vel/img/p_num_6.png", 16, 24, ALPHA, paint_small_digit, 6},
    {"Vel/img/p_num_7.png", 16, 24, ALPHA, paint_small_digit, 7},
    {"Vel/img/p_num_8.png", 16, 24, ALPHA, paint_small_digit, 8},
    {"Vel/img/p_num_9.png", 16, 24, ALPHA, paint_small_digit, 9},
    {"Vel/img/stage_clear_.png",     200, 88, ALPHA, paint_stage_clear_word, 0},  // (760,ty), number follows at 970
    {"Vel/img/stage_all_clear.png",  440, 88, ALPHA, paint_stage_clear_word, 1},
    {"Vel/img/stage_clear_1.png",     80, 88, ALPHA, paint_stage_number, 1},
    {"Vel/img/stage_clear_2.png",     80, 88, ALPHA, paint_stage_number, 2},
    {"Vel/img/stage_clear_3.png",     80, 88, ALPHA, paint_stage_number, 3},
    {"Vel/img/stage_clear_4.png",     80, 88, ALPHA, paint_stage_number, 4},
    {"Vel/img/stage_clear_5.png",     80, 88, ALPHA, paint_stage_number, 5},
    {"Vel/img/stage_clear_6.png",     80, 88, ALPHA, paint_stage_number, 6},
    {"Vel/img/rank_S.png", 192, 192, ALPHA, paint_rank_letter, 0},   // centred (360,520), settles at scale 0.71
    {"Vel/img/rank_A.png", 192, 192, ALPHA, paint_rank_letter, 1},
    {"Vel/img/rank_B.png", 192, 192, ALPHA, paint_rank_letter, 2},
    {"Vel/img/rank_C.png", 192, 192, ALPHA, paint_rank_letter, 3},
    {"Vel/img/rank_D.png", 192, 192, ALPHA, paint_rank_letter, 4},
    {"Vel/img/total_score.png",   256, 40, OPAQUE, paint_result_word, 0},  // (tx,620), additive
    {"Vel/img/final_score.png",   256, 40, OPAQUE, paint_result_word, 1},
    {"Vel/img/hiscoreupdate.png", 320, 56, OPAQUE, paint_result_word, 2},  // red tint, rotated at (980,640)
    {"Vel/img/rankbar.png",       512, 64, ALPHA,  paint_rank_bar, 0},     // (bx,540), slides in from -512
    {"Vel/img/skirt.png",         720, 720, ALPHA, paint_skirt, 0},        // behind the rows, centre (1000,360) x1.12

    // ---- HUD ----
    {"Vel/img/dot_white.png",         8,   8, OPAQUE, paint_solid, 0xffffff},
    {"Vel/img/kirakira.png",         64,  64, OPAQUE, paint_sparkle, 0},       // pivot (32,32)
    {"Vel/img/HITS.png",            128,  40, OPAQUE, paint_hits, 0},          // (800,280) beside 40x80 digits
    {"Vel/img/bust_00.png",         192, 200, ALPHA,  paint_bust, 0},          // (0,0) over the circle at (96,108)
    {"Vel/img/bust_01.png",         192, 200, ALPHA,  paint_bust, 1},
    {"Vel/img/bust_02.png",         192, 200, ALPHA,  paint_bust, 2},
    {"Vel/img/bust_03.png",         192, 200, ALPHA,  paint_bust, 3},
    {"Vel/img/bust_04.png",         192, 200, ALPHA,  paint_bust, 4},
    {"Vel/img/bust_05.png",         192, 200, ALPHA,  paint_bust, 5},
    {"Vel/img/gauge.png",           200,  10, ALPHA,  paint_gauge, 0},         // left part, 200 px = 100 points
    {"Vel/img/back_circle.png",     128, 128, ALPHA,  paint_back_circle, 0},   // x1.5 = 192 behind the bust
    {"Vel/img/no_target.png",        64,  64, ALPHA,  paint_no_target, 0},
    {"Vel/img/cheese.png",           64,  64, ALPHA,  paint_cheese_icon, 0},   // centred (50,650)
    {"Vel/img/cheese_gain.png",     272,  32, ALPHA,  paint_banner, 1},        // settles at x 1002
    {"Vel/img/perfect_elimin.png",  272,  32, ALPHA,  paint_banner, 0},
    {"Vel/img/sankaku.png",          16,  16, ALPHA,  paint_radar_player, 0},  // points along +x
    {"Vel/img/map_camera_direct.png", 64, 64, ALPHA,  paint_view_fan, 0},      // pivot (0,63)
    {"Vel/img/disp_sikaku.png",      32,  32, OPAQUE, paint_marker_square, 0}, // pivot (16,16)
    {"Vel/img/target_rock.png",      32,  32, ALPHA,  paint_target_spin, 0},   // pivot (16,16)
    {"Vel/img/target_lock2_.png",   128, 128, OPAQUE, paint_target_lock, 0},   // pivot (64,64)
    {"Vel/img/vit_circle.png",       64,  64, ALPHA,  paint_vit_circle, 0},    // circular gauge
    {"Vel/img/warning_.png",       1280, 320, OPAQUE, paint_warning, 0},       // stretched to (1280x320), tiles
    {"Vel/img/bullet2.png",          64,  64, OPAQUE, paint_glow_ball, 0},
    {"Vel/img/back/site.png",       256, 256, OPAQUE, paint_sight, 0},         // pivot (128,128)
    {"Vel/img/field/field_mesh.png", 256, 256, ALPHA, paint_radar_mesh, 0},    // radar (1002,20)-(1258,276)
    {"Vel/img/field/red.png",         8,   8, ALPHA,  paint_radar_enemy, 0},

    // ---- effects ----
    {"Vel/img/effects/circle_000.png", 256, 256, OPAQUE, paint_circle_frame, 0},
    {"Vel/img/effects/circle_001.png", 256, 256, OPAQUE, paint_circle_frame, 1},
    {"Vel/img/effects/circle_002.png", 256, 256, OPAQUE, paint_circle_frame, 2},
    {"Vel/img/effects/circle_003.png", 256, 256, OPAQUE, paint_circle_frame, 3},
    {"Vel/img/effects/circle_004.png", 256, 256, OPAQUE, paint_circle_frame, 4},
    {"Vel/img/effects/circle_005.png", 256, 256, OPAQUE, paint_circle_frame, 5},
    {"Vel/img/effects/circle_006.png", 256, 256, OPAQUE, paint_circle_frame, 6},
    {"Vel/img/effects/circle_007.png", 256, 256, OPAQUE, paint_circle_frame, 7},
    {"Vel/img/effects/circle_008.png", 256, 256, OPAQUE, paint_circle_frame, 8},
    {"Vel/img/effects/circle_009.png", 256, 256, OPAQUE, paint_circle_frame, 9},
    {"Vel/img/effects/circle_010.png", 256, 256, OPAQUE, paint_circle_frame, 10},
    {"Vel/img/effects/circle_011.png", 256, 256, OPAQUE, paint_circle_frame, 11},
    {"Vel/img/effects/circle_012.png", 256, 256, OPAQUE, paint_circle_frame, 12},
    {"Vel/img/effects/circle_013.png", 256, 256, OPAQUE, paint_circle_frame, 13},
    {"Vel/img/effects/circle_014.png", 256, 256, OPAQUE, paint_circle_frame, 14},
    {"Vel/img/effects/thunder/lightning_0_1.png",  256, 256, OPAQUE, paint_lightning_frame, 0},
    {"Vel/img/effects/thunder/lightning_0_2.png",  256, 256, OPAQUE, paint_lightning_frame, 1},
    {"Vel/img/effects/thunder/lightning_0_3.png",  256, 256, OPAQUE, paint_lightning_frame, 2},
    {"Vel/img/effects/thunder/lightning_0_4.png",  256, 256, OPAQUE, paint_lightning_frame, 3},
    {"Vel/img/effects/thunder/lightning_0_5.png",  256, 256, OPAQUE, paint_lightning_frame, 4},
    {"Vel/img/effects/thunder/lightning_0_6.png",  256, 256, OPAQUE, paint_lightning_frame, 5},
    {"Vel/img/effects/thunder/lightning_0_7.png",  256, 256, OPAQUE, paint_lightning_frame, 6},
    {"Vel/img/effects/thunder/lightning_0_8.png",  256, 256, OPAQUE, paint_lightning_frame, 7},
    {"Vel/img/effects/thunder/lightning_0_9.png",  256, 256, OPAQUE, paint_lightning_frame, 8},
    {"Vel/img/effects/thunder/lightning_0_10.png", 256, 256, OPAQUE, paint_lightning_frame, 9},
    {"Vel/img/effects/thunder/lightning_0_11.png", 256, 256, OPAQUE, paint_lightning_frame, 10},
    {"Vel/img/effects/thunder/lightning_0_12.png", 256, 256, OPAQUE, paint_lightning_frame, 11},
    {"Vel/img/effects/thunder/lightning_1_1.png",  256, 256, OPAQUE, paint_lightning_frame, 12},
    {"Vel/img/effects/thunder/lightning_1_2.png",  256, 256, OPAQUE, paint_lightning_frame, 13},
    {"Vel/img/effects/thunder/lightning_1_3.png",  256, 256, OPAQUE, paint_lightning_frame, 14},
    {"Vel/img/effects/thunder/lightning_1_4.png",  256, 256, OPAQUE, paint_lightning_frame, 15},
    {"Vel/img/effects/thunder/lightning_1_5.png",  256, 256, OPAQUE, paint_lightning_frame, 16},
    {"Vel/img/effects/thunder/lightning_1_6.png",  256, 256, OPAQUE, paint_lightning_frame, 17},
    {"Vel/img/effects/thunder/lightning_1_7.png",  256, 256, OPAQUE, paint_lightning_frame, 18},
    {"Vel/img/effects/thunder/lightning_1_8.png",  256, 256, OPAQUE, paint_lightning_frame, 19},
    {"Vel/img/effects/thunder/lightning_1_9.png",  256, 256, OPAQUE, paint_lightning_frame, 20},
    {"Vel/img/effects/thunder/lightning_1_10.png", 256, 256, OPAQUE, paint_lightning_frame, 21},
    {"Vel/img/effects/thunder/lightning_1_11.png", 256, 256, OPAQUE, paint_lightning_frame, 22},
    {"Vel/img/effects/thunder/lightning_1_12.png", 256, 256, OPAQUE, paint_lightning_frame, 23},
    {"Vel/img/effects/thunder/lightning_2_1.png",  256, 256, OPAQUE, paint_lightning_frame, 24},
    {"Vel/img/effects/thunder/lightning_2_2.png",  256, 256, OPAQUE, paint_lightning_frame, 25},
    {"Vel/img/effects/thunder/lightning_2_3.png",  256, 256, OPAQUE, paint_lightning_frame, 26},
    {"Vel/img/effects/thunder/lightning_2_4.png",  256, 256, OPAQUE, paint_lightning_frame, 27},
    {"Vel/img/effects/thunder/lightning_2_5.png",  256, 256, OPAQUE, paint_lightning_frame, 28},
    {"Vel/img/effects/thunder/lightning_2_6.png",  256, 256, OPAQUE, paint_lightning_frame, 29},
    {"Vel/img/effects/thunder/lightning_2_7.png",  256, 256, OPAQUE, paint_lightning_frame, 30},
    {"Vel/img/effects/thunder/lightning_2_8.png",  256, 256, OPAQUE, paint_lightning_frame, 31},
    {"Vel/img/effects/thunder/lightning_2_9.png",  256, 256, OPAQUE, paint_lightning_frame, 32},
    {"Vel/img/effects/thunder/lightning_2_10.png", 256, 256, OPAQUE, paint_lightning_frame, 33},
    {"Vel/img/effects/thunder/lightning_2_11.png", 256, 256, OPAQUE, paint_lightning_frame, 34},
    {"Vel/img/effects/thunder/lightning_2_12.png", 256, 256, OPAQUE, paint_lightning_frame, 35},
    {"Vel/img/effects/thunder/lightning_3_1.png",  256, 256, OPAQUE, paint_lightning_frame, 36},
    {"Vel/img/effects/thunder/lightning_3_2.png",  256, 256, OPAQUE, paint_lightning_frame, 37},
    {"Vel/img/effects/thunder/lightning_3_3.png",  256, 256, OPAQUE, paint_lightning_frame, 38},
    {"Vel/img/effects/thunder/lightning_3_4.png",  256, 256, OPAQUE, paint_lightning_frame, 39},
    {"Vel/img/effects/thunder/lightning_3_5.png",  256, 256, OPAQUE, paint_lightning_frame, 40},
    {"Vel/img/effects/thunder/lightning_3_6.png",  256, 256, OPAQUE, paint_lightning_frame, 41},
    {"Vel/img/effects/thunder/lightning_3_7.png",  256, 256, OPAQUE, paint_lightning_frame, 42},
    {"Vel/img/effects/thunder/lightning_3_8.png",  256, 256, OPAQUE, paint_lightning_frame, 43},
    {"Vel/img/effects/thunder/lightning_3_9.png",  256, 256, OPAQUE, paint_lightning_frame, 44},
    {"Vel/img/effects/thunder/lightning_3_10.png", 256, 256, OPAQUE, paint_lightning_frame, 45},
    {"Vel/img/effects/thunder/lightning_3_11.png", 256, 256, OPAQUE, paint_lightning_frame, 46},
    {"Vel/img/effects/thunder/lightning_3_12.png", 256, 256, OPAQUE, paint_lightning_frame, 47},
    {"Vel/img/effects/danger_zone.png",  256, 256, OPAQUE, paint_danger_zone, 0},
    {"Vel/img/effects/light2.png",       512, 288, OPAQUE, paint_vignette, 0},     // subtractive over the screen
    {"Vel/img/effects/shadow1.png",      256, 256, ALPHA,  paint_soft_shadow, 0},
    {"Vel/img/effects/damage.png",       512, 288, OPAQUE, paint_damage, 0},       // additive over the screen
    {"Vel/img/effects/smoke1.png",       128, 128, OPAQUE, paint_smoke, 0},
    {"Vel/img/effects/fire.png",         128, 128, OPAQUE, paint_fire, 0},
    {"Vel/img/effects/heart.png",         64,  64, OPAQUE, paint_heart, 0},
    {"Vel/img/effects/shuuchuu.png",     512, 512, OPAQUE, paint_speed_lines, 0},
    {"Vel/img/effects/yajirushi_ue.png", 128, 128, OPAQUE, paint_arrow_up, 0},
    {"Vel/img/effects/shadow.png",       128, 128, OPAQUE, paint_floor_shadow, 0}, // subtractive on the floor
    {"Vel/img/effects/yuki_000.png",      64,  64, OPAQUE, paint_flake, 0},
    {"Vel/img/effects/yuki_001.png",      64,  64, OPAQUE, paint_flake, 1},
    {"Vel/img/effects/water_pillar.jpg", 256, 256, OPAQUE, paint_water_pillar, 0},

    // ---- stage fields and backdrops ----
    {"Vel/img/back/hokkai_m_000.png", 256, 256, OPAQUE, paint_ice_panel, 0},
    {"Vel/img/back/hokkai_m_001.png", 256, 256, OPAQUE, paint_ice_panel, 1},
    {"Vel/img/back/hokkai_m_002.png", 256, 256, OPAQUE, paint_ice_panel, 2},
    {"Vel/img/back/hokkai_m_003.png", 256, 256, OPAQUE, paint_ice_panel, 3},
    {"Vel/img/back/hokkai_m_004.png", 256, 256, OPAQUE, paint_ice_panel, 4},
    {"Vel/img/back/hokkai_m_005.png", 256, 256, OPAQUE, paint_ice_panel, 5},
    {"Vel/img/back/hokkai_m_006.png", 256, 256, OPAQUE, paint_ice_panel, 6},
    {"Vel/img/back/hokkai_m_007.png", 256, 256, OPAQUE, paint_ice_panel, 7},
    {"Vel/img/back/zassou_000a.png",  256, 256, ALPHA,  paint_weeds, 0},
    {"Vel/img/back/shiba_001.png",    256, 256, OPAQUE, paint_lawn, 0},
    {"Vel/img/back/jari_001.png",     256, 256, OPAQUE, paint_gravel, 0},
    {"Vel/img/back/senro_001.png",    256, 256, OPAQUE, paint_rails, 0},
    {"Vel/img/back/sabaku_000a.png",  256, 256, OPAQUE, paint_sand, 0},
    {"Vel/img/back/sabaku_001a.png",  256, 256, OPAQUE, paint_sand, 1},
    {"Vel/img/back/sabaku_002a.png",  256, 256, OPAQUE, paint_sand, 2},
    {"Vel/img/back/sabaku_003a.png",  256, 256, OPAQUE, paint_sand, 3},
    {"Vel/img/back/zassou_002a.png",  256, 256, ALPHA,  paint_grass_tuft, 0},
    {"Vel/img/back/stage3_back.png", 1024, 512, OPAQUE, paint_desert_backdrop, 0},
    {"Vel/img/back/suiren.png",       256, 256, ALPHA,  paint_lily_pad, 0},
    {"Vel/img/back/water_coin_a.png", 256, 256, ALPHA,  paint_water_coin, 0},
    {"Vel/img/back/water_coin_b.png", 256, 256, ALPHA,  paint_water_coin, 1},
    {"Vel/img/back/cloud_000b.png",   256, 256, ALPHA,  paint_cloud, 0},
    {"Vel/img/back/cloud_001b.png",   256, 256, ALPHA,  paint_cloud, 1},
    {"Vel/img/back/cloud_002b.png",   256, 256, ALPHA,  paint_cloud, 2},
    {"Vel/img/back/cloud_003b.png",   256, 256, ALPHA,  paint_cloud, 3},
    {"Vel/img/back/prologue_back.png", 1280, 720, OPAQUE, paint_prologue_back, 0},
    {"Vel/img/field/field_003.png",        256, 256, OPAQUE, paint_floor_grid, 0},
    {"Vel/img/field/stage4_falls.png",    2560, 512, OPAQUE, paint_falls_panorama, 0},  // 2048 turn + 512 wrap
    {"Vel/img/field/stage4_falls_move.png", 2560, 512, OPAQUE, paint_falls_water, 0},
    {"Vel/img/field/015x.jpg",             512, 512, OPAQUE, paint_lake_bed, 0},
    {"Vel/3D_models/Backscreen/IMG_3593x.jpg",          1024, 512, OPAQUE, paint_sky_ice, 0},
    {"Vel/3D_models/Backscreen/stage5_backscreen_c.jpg", 1024, 512, OPAQUE, paint_sky_storm, 0},

    // ---- textures of models ----
    {"Vel/3D_models/Floor/field_004.png",   512, 512, OPAQUE, paint_field_glow_grid, 0},
    {"Vel/3D_models/Floor/block_001.png",   256, 256, OPAQUE, paint_block_texture, 0},
    {"Vel/3D_models/Object/tex_bomb2.png",  256, 256, OPAQUE, paint_bomb_texture, 0},
    {"Vel/3D_models/Object/fumikiri_00.png", 256, 256, ALPHA, paint_crossing_sign, 0},
    {"Vel/3D_models/Object/fumikiri_01.png", 256, 256, ALPHA, paint_crossing_sign, 1},
    {"Vel/3D_models/Object/fumikiri_02.png", 256, 256, ALPHA, paint_crossing_sign, 2},
    {"Vel/3D_models/Object/fumikiri_03.png", 256, 256, ALPHA, paint_crossing_sign, 3},
    {"Vel/3D_models/Object/fumikiri_04.png", 256, 256, ALPHA, paint_crossing_sign, 4},
    // The enemies' marble is named in two places (the enemy drawing and the stage-1 set); both exist.
    {"Vel/3D_models/Enemies/Marbl.png",      256, 256, OPAQUE, paint_marble, 0},
    {"Vel/3D_models/Enemies/Cube/Marbl.png", 256, 256, OPAQUE, paint_marble, 0},
    {"Vel/3D_models/Enemies/Cube/attackFX.png", 256, 256, OPAQUE, paint_attack_fx, 0},
    {"Vel/3D_models/Enemies/Another/blue.png",  128, 128, OPAQUE, paint_energy, 0},
    {"Vel/3D_models/Enemies/Another/white.png", 128, 128, OPAQUE, paint_energy, 1},
    {"Vel/3D_models/Boss/Boss05/laser_pink.png", 128, 128, OPAQUE, paint_energy, 2},
    {"Vel/3D_models/Boss/Boss05/laaser_utigawa.png", 128, 256, OPAQUE, paint_laser_core, 0},
    {"Vel/3D_models/Boss/Boss05/Onikinme_tex.png", 512, 256, OPAQUE, paint_fish_skin, 0},
    {"Vel/3D_models/Boss/Boss05/kirimi_tex.png",   256, 256, OPAQUE, paint_fish_flesh, 0},

    // ---- options (additive, tinted by the menu) ----
    {"Vel/img/Option/option_option.png",       320, 64, OPAQUE, paint_option_word, 18},  // (96,36)
    {"Vel/img/Option/option_keyconfig.png",    448, 32, OPAQUE, paint_option_word, 0},   // (128,128+56i)
    {"Vel/img/Option/option_sound.png",        448, 32, OPAQUE, paint_option_word, 1},
    {"Vel/img/Option/option_screenmode.png",   448, 32, OPAQUE, paint_option_word, 2},
    {"Vel/img/Option/option_talkscene.png",    448, 32, OPAQUE, paint_option_word, 3},
    {"Vel/img/Option/option_mam.png",          448, 32, OPAQUE, paint_option_word, 4},
    {"Vel/img/Option/option_seclet.png",       448, 32, OPAQUE, paint_option_word, 5},
    {"Vel/img/Option/option_tutorial.png",     448, 32, OPAQUE, paint_option_word, 6},
    {"Vel/img/Option/option_return.png",       448, 32, OPAQUE, paint_option_word, 7},
    {"Vel/img/Option/option_frame.png",        480, 40, OPAQUE, paint_option_word, 8},
    {"Vel/img/Option/option_ON.png",            72, 32, OPAQUE, paint_option_word, 9},   // between arrows 630..720
    {"Vel/img/Option/option_OFF.png",           72, 32, OPAQUE, paint_option_word, 10},
    {"Vel/img/Option/option_BGM.png",           92, 32, OPAQUE, paint_option_word, 11},  // slider at 740
    {"Vel/img/Option/option_SE.png",            56, 32, OPAQUE, paint_option_word, 12},  // slider at 870
    {"Vel/img/Option/option_fullscreen.png",   320, 32, OPAQUE, paint_option_word, 13},  // arrows 630..980
    {"Vel/img/Option/option_window1280.png",   320, 32, OPAQUE, paint_option_word, 14},
    {"Vel/img/Option/option_kpo.png",          272, 32, OPAQUE, paint_option_word, 15},  // arrows 630..920
    {"Vel/img/Option/option_switching.png",    272, 32, OPAQUE, paint_option_word, 16},
    {"Vel/img/Option/option_notavailable.png", 272, 32, OPAQUE, paint_option_word, 17},

    // ---- trophies ----
    {"Vel/img/Trophy/trophy_all_clear.png",       220, 32, ALPHA, paint_trophy_name, 0},  // 230 px grid
    {"Vel/img/Trophy/trophy_no_continue.png",     220, 32, ALPHA, paint_trophy_name, 1},
    {"Vel/img/Trophy/trophy_diet_success.png",    220, 32, ALPHA, paint_trophy_name, 2},
    {"Vel/img/Trophy/trophy_elite_rat.png",       220, 32, ALPHA, paint_trophy_name, 3},
    {"Vel/img/Trophy/trophy_destroy_all.png",     220, 32, ALPHA, paint_trophy_name, 4},
    {"Vel/img/Trophy/trophy_kyuuso_neko_all.png", 220, 32, ALPHA, paint_trophy_name, 5},
    {"Vel/img/Trophy/trophy_rod_master.png",      220, 32, ALPHA, paint_trophy_name, 6},
    {"Vel/img/Trophy/trophy_soji_tohu.png",       220, 32, ALPHA, paint_trophy_name, 7},
    {"Vel/img/Trophy/trophy_tuto_master.png",     220, 32, ALPHA, paint_trophy_name, 8},
    {"Vel/img/Trophy/trophy_all_complete.png",    220, 32, ALPHA, paint_trophy_name, 9},
    {"Vel/img/Trophy/trophy_none.png",            220, 32, ALPHA, paint_trophy_name, 10},
    {"Vel/img/Trophy/tolophy_0.png",   144, 144, ALPHA,  paint_trophy_icon, 0},
    {"Vel/img/Trophy/tolophy_1.png",   144, 144, ALPHA,  paint_trophy_icon, 1},
    {"Vel/img/Trophy/tolophy_waku.png", 200, 200, OPAQUE, paint_trophy_frame, 0},

    // ---- talk scenes ----
    {"Vel/img/Talking/item/hukidashi.png",       340, 300, ALPHA, paint_speech_balloon, 0},
    {"Vel/img/Talking/item/waku.png",            320, 320, ALPHA, paint_picture_frame, 0},
    {"Vel/img/Talking/item/houtou2.png",         200, 230, ALPHA, paint_pagoda, 0},
    {"Vel/img/Talking/item/houtou_tensen2.png",  200, 230, ALPHA, paint_pagoda, 1},
    {"Vel/img/Talking/item/oden.png",            220, 220, ALPHA, paint_oden, 0},
    {"Vel/img/Talking/item/name_tesska.png",     260, 64, ALPHA, paint_name_plate, 0},
    {"Vel/img/Talking/item/name_bellan.png",     260, 64, ALPHA, paint_name_plate, 1},
    {"Vel/img/Talking/item/name_alraune.png",    260, 64, ALPHA, paint_name_plate, 2},
    {"Vel/img/Talking/item/name_ordin.png",      260, 64, ALPHA, paint_name_plate, 3},
    // Portraits (512 x 640): the speaker slides to x -90 (mirrored) or 830, top at y 50..160.
    {"Vel/img/Talking/Tesska/01_nomal.png",   512, 640, ALPHA, paint_portrait, 0},
    {"Vel/img/Talking/Tesska/02_komari.png",  512, 640, ALPHA, paint_portrait, 1},
    {"Vel/img/Talking/Tesska/03_bikkuri.png", 512, 640, ALPHA, paint_portrait, 2},
    {"Vel/img/Talking/Tesska/04_nikkori.png", 512, 640, ALPHA, paint_portrait, 3},
    {"Vel/img/Talking/Tesska/05_niko.png",    512, 640, ALPHA, paint_portrait, 4},
    {"Vel/img/Talking/Tesska/06_maitta.png",  512, 640, ALPHA, paint_portrait, 5},
    {"Vel/img/Talking/Bellan/01_nomal.png",   512, 640, ALPHA, paint_portrait, 10},
    {"Vel/img/Talking/Bellan/02_komari.png",  512, 640, ALPHA, paint_portrait, 11},
    {"Vel/img/Talking/Bellan/03_bikkuri.png", 512, 640, ALPHA, paint_portrait, 12},
    {"Vel/img/Talking/Bellan/04_nikkori.png", 512, 640, ALPHA, paint_portrait, 13},
    {"Vel/img/Talking/Bellan/05_niko.png",    512, 640, ALPHA, paint_portrait, 14},
    {"Vel/img/Talking/Bellan/06_maitta.png",  512, 640, ALPHA, paint_portrait, 15},
    {"Vel/img/Talking/Boss4/alraune_01_nomal.png",   512, 640, ALPHA, paint_portrait, 20},
    {"Vel/img/Talking/Boss4/alraune_02_komari.png",  512, 640, ALPHA, paint_portrait, 21},
    {"Vel/img/Talking/Boss4/alraune_03_bikkuri.png", 512, 640, ALPHA, paint_portrait, 22},
    {"Vel/img/Talking/Boss4/alraune_04_nikkori.png", 512, 640, ALPHA, paint_portrait, 23},
    {"Vel/img/Talking/Boss4/alraune_05_niko.png",    512, 640, ALPHA, paint_portrait, 24},
    {"Vel/img/Talking/Boss4/alraune_06_maitta.png",  512, 640, ALPHA, paint_portrait, 25},
    {"Vel/img/Talking/Boss6/Ordin_01_nomal.png",     512, 640, ALPHA, paint_portrait, 30},
    {"Vel/img/Talking/Boss6/Ordin_02_komari.png",    512, 640, ALPHA, paint_portrait, 31},
    {"Vel/img/Talking/Boss6/Ordin_03_bikkuri.png",   512, 640, ALPHA, paint_portrait, 32},
    {"Vel/img/Talking/Boss6/Ordin_04_nikkori.png",   512, 640, ALPHA, paint_portrait, 33},
    {"Vel/img/Talking/Boss6/Ordin_05_niko.png",      512, 640, ALPHA, paint_portrait, 34},
    {"Vel/img/Talking/Boss6/Ordin_06_maitta.png",    512, 640, ALPHA, paint_portrait, 35},

    // ---- tutorial ----
    {"Vel/img/Tutorial/sucsess.png",       384, 112, OPAQUE, paint_success_stamp, 0},  // grows 2.0 .. 3.2
    {"Vel/img/Tutorial/tuto_sutamina.png", 480, 300, ALPHA,  paint_tutorial_panel, 0},
    {"Vel/img/Tutorial/tuto_site.png",     480, 300, ALPHA,  paint_tutorial_panel, 1},
    {"Vel/img/Tutorial/tuto_item.png",     480, 300, ALPHA,  paint_tutorial_panel, 2},
    {"Vel/img/Tutorial/tuto_cheese.png",   480, 300, ALPHA,  paint_tutorial_panel, 3},

    // ---- staff roll (credits centred on x 960) ----
    {"Vel/img/StaffRoll/Velmortane.png",       560, 200, ALPHA,  paint_title_card, 0},
    {"Vel/img/StaffRoll/fin.png",              256,  96, OPAQUE, paint_fin, 0},         // (960,540)
    {"Vel/img/StaffRoll/thankyou4playing.png", 384,  80, OPAQUE, paint_thank_you, 0},   // centred (1088,648)
    {"Vel/img/StaffRoll/credit_01.png", 560,  48, ALPHA, paint_credit, 1},
    {"Vel/img/StaffRoll/credit_02.png", 560,  64, ALPHA, paint_credit, 2},
    {"Vel/img/StaffRoll/credit_03.png", 560,  48, ALPHA, paint_credit, 3},
    {"Vel/img/StaffRoll/credit_04.png", 560,  64, ALPHA, paint_credit, 4},
    {"Vel/img/StaffRoll/credit_05.png", 560,  48, ALPHA, paint_credit, 5},
    {"Vel/img/StaffRoll/credit_06.png", 560,  44, ALPHA, paint_credit, 6},              // 50 px apart
    {"Vel/img/StaffRoll/credit_07.png", 560,  44, ALPHA, paint_credit, 7},
    {"Vel/img/StaffRoll/credit_08.png", 560,  44, ALPHA, paint_credit, 8},
    {"Vel/img/StaffRoll/credit_09.png", 560,  44, ALPHA, paint_credit, 9},
    {"Vel/img/StaffRoll/credit_10.png", 560,  48, ALPHA, paint_credit, 10},
    {"Vel/img/StaffRoll/credit_11.png", 560, 160, ALPHA, paint_credit, 11},
};
// clang-format on

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    // The closure is the untyped pointer given to cairo_surface_write_to_png_stream, and render
    // passes the address of its byte vector there. The cast is only valid for that exact type, so
    // a caller with another kind of buffer needs its own callback.
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    // Cairo delivers the PNG in pieces, over many calls, so each piece has to go at the end:
    // inserting anywhere else or replacing the content would scramble the file. The bytes are
    // copied because the data pointer belongs to cairo and is good only during the call.
    out->insert(out->end(), data, data + length);
    // Tells cairo to carry on with the next piece. Any other status would stop the writing and
    // make the stream call in render report a failure.
    return CAIRO_STATUS_SUCCESS;
}

// Turns a finished cairo picture into a complete JPEG in memory, feeding libjpeg one converted row
// at a time. The surface must be an image surface with 32 bits per pixel and no alpha in use,
// which render ensures by choosing CAIRO_FORMAT_RGB24 for every .jpg path; premultiplied ARGB32
// pixels would lose their alpha here and come out as if laid on black. The surface is only read
// and still belongs to the caller.
std::vector<uint8_t> encode_jpeg(cairo_surface_t* s) {
    // Cairo may hold back drawing operations, so it has to be flushed before its pixel memory is
    // read directly. Without this the rows below could miss the last strokes of the painter.
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // Distance in bytes from the start of one row to the start of the next. Cairo decides it and
    // may pad rows, so it is asked for here and not worked out from the width.
    int stride = cairo_image_surface_get_stride(s);
    // A view into the surface's own memory, not a copy: it is valid only while the surface lives,
    // so render must not destroy the surface before this function has returned.
    const unsigned char* data = cairo_image_surface_get_data(s);

    // Zeroed before use, and kept in the same scope as jerr, because cinfo holds a pointer to jerr
    // from the next lines until it is destroyed.
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // The error manager goes in before jpeg_create_compress, since creating the compressor can
    // already report an error through it. The standard manager prints a message and ends the
    // process on a fatal error, so this function has no failure result to return, unlike the PNG
    // branch of render, which reports the problem and goes on.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    // Starting from a null pointer and size zero makes jpeg_mem_dest allocate the output buffer
    // itself and enlarge it as the data grows, so no guess about the final size is needed. In
    // exchange the buffer becomes ours to free.
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buf, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    // Three bytes per pixel in the order red, green, blue. This must match the way the row buffer
    // is sized and filled below; cairo's fourth byte never reaches libjpeg.
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Has to come after in_color_space, from which it derives the colour space stored in the file,
    // and before the DCT method and the quality, because it resets both to the library's defaults.
    // Moved further down, it would silently undo those two settings.
    jpeg_set_defaults(&cinfo);
    cinfo.dct_method = JDCT_ISLOW;  // the exact integer transform: same bytes on every machine
    // Scales the quantisation tables for quality 92 on libjpeg's scale of 0 to 100. TRUE keeps the
    // table entries within 8 bits, as baseline JPEG demands, so that plain decoders can read the
    // result.
    jpeg_set_quality(&cinfo, 92, TRUE);
    // From here on the parameters above are fixed. TRUE writes all tables into the output, which
    // makes it a file that can be decoded on its own.
    jpeg_start_compress(&cinfo, TRUE);
    // One scratch row, reused for the whole picture. A picture 256 pixels wide needs 256 * 3 = 768
    // bytes, and its last pixel, x = 255, fills bytes 765 to 767.
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    // There is no counter of our own: libjpeg advances next_scanline inside jpeg_write_scanlines,
    // and the same number picks the source row. The loop ends after exactly image_height rows,
    // which jpeg_finish_compress requires.
    while (cinfo.next_scanline < cinfo.image_height) {
        // The offset is counted in bytes, so it is added to the byte pointer before the cast to
        // whole pixels. With a stride of 1024, row 3 starts at byte 3072. Widening next_scanline
        // first keeps the product signed and pointer-sized, where an unsigned 32-bit factor would
        // otherwise be mixed with a signed stride.
        const auto* px = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(cinfo.next_scanline) * stride);
        for (int x = 0; x < w; ++x) {
            // Cairo stores an RGB24 pixel as one native 32-bit number with red in bits 16 to 23,
            // green in 8 to 15 and blue in 0 to 7. Shifting the number, and not picking single
            // bytes, gives the same result on either byte order. For 0x00FF8040 the three lines
            // yield FF, 80 and 40; each cast cuts off the bits above the wanted byte, including
            // the unused top one.
            row[static_cast<size_t>(x) * 3 + 0] = static_cast<unsigned char>(px[x] >> 16);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>(px[x] >> 8);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>(px[x]);
        }
        // libjpeg takes an array of row pointers, here with a single entry. It has consumed the
        // samples by the time the call returns, so the next pass may overwrite the same buffer.
        JSAMPROW rows[1] = {row.data()};
        // Hands over one row and moves next_scanline on by one. The memory destination grows when
        // it is full and does not suspend, so the row is always accepted and the loop cannot
        // stall.
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Writes out what is still buffered and the end marker, and only then sets buf and size to
    // their final values. Reading either of them earlier would give a stale pointer or a wrong
    // length.
    jpeg_finish_compress(&cinfo);
    // Copies the size bytes really written, not the whole capacity of the buffer, which may be
    // larger. The copy has to be made before the buffer is freed below.
    std::vector<uint8_t> out(buf, buf + size);
    jpeg_destroy_compress(&cinfo);
    // jpeg_destroy_compress releases the compressor's own memory but leaves the output buffer to
    // the caller. The library obtained it with malloc, hence free and not delete.
    std::free(buf);
    return out;
}

// Takes one row from description to encoded bytes: choose a format, create a surface, let the
// painter draw, encode, release. Each call has its own surface and context, so no transform, clip
// or colour set by one painter leaks into the next picture. The result is empty if the PNG could
// not be written.
std::vector<uint8_t> render(const ImageEntry& entry) {
    // The comparison is exact and case-sensitive: only a path ending in .jpg becomes a JPEG, and
    // any other ending, .jpeg and .JPG included, is written as PNG.
    bool jpeg = std::string_view(entry.path).ends_with(".jpg");
    // Alpha is kept only if the row asks for it and the file can store it. An ALPHA .png gets
    // ARGB32; an OPAQUE .png and every .jpg get RGB24, which is also the pixel layout encode_jpeg
    // relies on.
    cairo_format_t fmt = (entry.look == ALPHA && !jpeg) ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
    cairo_surface_t* s = cairo_image_surface_create(fmt, entry.w, entry.h);
    cairo_t* cr = cairo_create(s);
    // Gives opaque pictures a defined background before the painter runs, so a painter that covers
    // only part of its area still leaves black around it. ALPHA pictures skip this, because a
    // solid fill would destroy their transparency; a new ARGB32 surface is already fully
    // transparent.
    if (fmt == CAIRO_FORMAT_RGB24) clear(cr, pal::black);
    entry.paint(cr, entry.w, entry.h, entry.arg);
    // Drawing is over, so the context is released before encoding. The surface survives this,
    // since s holds its own reference to it until cairo_surface_destroy below.
    cairo_destroy(cr);
    std::vector<uint8_t> bytes;
    if (jpeg) {
        bytes = encode_jpeg(s);
    } else if (cairo_surface_write_to_png_stream(s, append_bytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        // Names the path, as the empty result alone would not tell which row went wrong. The run
        // is not stopped.
        std::fprintf(stderr, "velmortane-bake: cannot encode %s\n", entry.path);
        // The callback may already have appended part of the PNG when the failure came. Dropping
        // it makes a failed picture come back empty and not as a truncated file.
        bytes.clear();
    }
    // Reached after success and failure alike, and only after both encoders are done with the
    // pixels. It drops the last reference held here, so the pixel memory of one picture does not
    // pile up on that of the next.
    cairo_surface_destroy(s);
    return bytes;
}

}  // namespace

// Renders the rows in table order and hands each result to the store under the row's path. A
// picture is added by giving it a row; nothing here needs to change. A row whose PNG failed is
// still passed on, with empty bytes, and the loop continues with the next one.
void bake_images(Store& store) {
    for (const ImageEntry& entry : IMAGES) store.add(entry.path, render(entry));
}

}  // namespace bake
