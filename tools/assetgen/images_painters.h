// Every image painter of the baker, grouped by the file that holds it. The image table (images.cpp) binds
// them to paths and sizes.
#pragma once
#include "images_draw.h"

namespace bake::img {

// images_words.cpp: typeset words and numbers
void paint_title_panel(cairo_t*, int w, int h, int entry);   // 0 story .. 4 quit
// Every painter in this header has the same signature, void(cairo_t*, int, int, int), so one
// function-pointer type fits them all and a table can hold them side by side. The last int is
// unnamed where the declaration offers no variants; dropping it would break that match.
void paint_press_button(cairo_t*, int w, int h, int);
void paint_fiction(cairo_t*, int w, int h, int);
void paint_game_over(cairo_t*, int w, int h, int);
void paint_start_title(cairo_t*, int w, int h, int which);   // 0 GET READY, 1 START
void paint_digit(cairo_t*, int w, int h, int digit);
void paint_small_digit(cairo_t*, int w, int h, int digit);
void paint_stage_clear_word(cairo_t*, int w, int h, int all_clear);
void paint_stage_number(cairo_t*, int w, int h, int stage);
void paint_rank_letter(cairo_t*, int w, int h, int rank);    // 0 S .. 4 D
void paint_result_word(cairo_t*, int w, int h, int which);   // 0 TOTAL, 1 FINAL, 2 HI-SCORE UPDATE
void paint_rank_bar(cairo_t*, int w, int h, int);
void paint_hits(cairo_t*, int w, int h, int);
void paint_banner(cairo_t*, int w, int h, int which);        // 0 PERFECT ELIMINATION, 1 CHEESE GAIN
void paint_warning(cairo_t*, int w, int h, int);
void paint_option_word(cairo_t*, int w, int h, int which);
// The value 10 sits just past the trophy range, so the argument runs over eleven values, 0 to 10,
// and an added trophy cannot simply take the next number.
void paint_trophy_name(cairo_t*, int w, int h, int trophy);  // 0..9, 10 = locked
void paint_name_plate(cairo_t*, int w, int h, int who);      // 0 Tesska, 1 Bellan, 2 Alraune, 3 Ordin
void paint_success_stamp(cairo_t*, int w, int h, int);
void paint_fin(cairo_t*, int w, int h, int);
void paint_thank_you(cairo_t*, int w, int h, int);
// Items count from 1 here, while ranks and name plates in this group count from 0; a loop over the
// credits runs from 1 to 11 inclusive.
void paint_credit(cairo_t*, int w, int h, int item);         // 1..11

// images_emblems.cpp: logo, title card, emblem, trophies
void paint_logo(cairo_t*, int w, int h, int);
void paint_title_card(cairo_t*, int w, int h, int);
void paint_emblem(cairo_t*, int w, int h, int);
// A yes-or-no choice travels as an int, since the shared signature has no bool. The locked case of
// the trophy names is coded differently, as entry 10, so the two arguments are not
// interchangeable.
void paint_trophy_icon(cairo_t*, int w, int h, int unlocked);
void paint_trophy_frame(cairo_t*, int w, int h, int);

// images_hud.cpp: gauges, reticles, radar, panels
void paint_solid(cairo_t*, int w, int h, int rgb);
void paint_gauge(cairo_t*, int w, int h, int);
void paint_back_circle(cairo_t*, int w, int h, int);
void paint_no_target(cairo_t*, int w, int h, int);
void paint_cheese_icon(cairo_t*, int w, int h, int);
void paint_radar_player(cairo_t*, int w, int h, int);
void paint_view_fan(cairo_t*, int w, int h, int);
void paint_marker_square(cairo_t*, int w, int h, int);
void paint_target_spin(cairo_t*, int w, int h, int);
void paint_target_lock(cairo_t*, int w, int h, int);
void paint_vit_circle(cairo_t*, int w, int h, int);
void paint_sight(cairo_t*, int w, int h, int);
void paint_radar_mesh(cairo_t*, int w, int h, int);
void paint_radar_enemy(cairo_t*, int w, int h, int);
void paint_menu_bar(cairo_t*, int w, int h, int);
void paint_skirt(cairo_t*, int w, int h, int);
void paint_tutorial_panel(cairo_t*, int w, int h, int which); // 0 stamina, 1 sight, 2 item, 3 cheese

// images_fx.cpp: effect sprites
void paint_glow_ball(cairo_t*, int w, int h, int);
void paint_sparkle(cairo_t*, int w, int h, int);
// The frame number is zero-based, so the sequence has fifteen images and the last valid value is
// 14.
void paint_circle_frame(cairo_t*, int w, int h, int frame);        // 0..14
// Two numbers are packed into the one spare int. Frames count from 1 within a set of twelve: set
// 1, frame 3 gives 1 * 12 + 3 - 1 = 14. Going back, 14 / 12 is set 1 and 14 % 12 + 1 is frame 3.
void paint_lightning_frame(cairo_t*, int w, int h, int set_frame); // set * 12 + frame - 1
void paint_danger_zone(cairo_t*, int w, int h, int);
void paint_vignette(cairo_t*, int w, int h, int);
void paint_soft_shadow(cairo_t*, int w, int h, int);
void paint_damage(cairo_t*, int w, int h, int);
void paint_smoke(cairo_t*, int w, int h, int);
void paint_fire(cairo_t*, int w, int h, int);
void paint_heart(cairo_t*, int w, int h, int);
void paint_speed_lines(cairo_t*, int w, int h, int);
void paint_arrow_up(cairo_t*, int w, int h, int);
void paint_floor_shadow(cairo_t*, int w, int h, int);
void paint_flake(cairo_t*, int w, int h, int which);
void paint_water_pillar(cairo_t*, int w, int h, int);

// images_fields.cpp: stage backgrounds and field images
void paint_ice_panel(cairo_t*, int w, int h, int which);     // 0..7
void paint_weeds(cairo_t*, int w, int h, int);
void paint_lawn(cairo_t*, int w, int h, int);
void paint_gravel(cairo_t*, int w, int h, int);
void paint_rails(cairo_t*, int w, int h, int);
void paint_sand(cairo_t*, int w, int h, int which);          // 0..3
void paint_grass_tuft(cairo_t*, int w, int h, int);
void paint_desert_backdrop(cairo_t*, int w, int h, int);
void paint_lily_pad(cairo_t*, int w, int h, int);
void paint_water_coin(cairo_t*, int w, int h, int which);    // 0 low, 1 high
void paint_cloud(cairo_t*, int w, int h, int which);         // 0..3
void paint_falls_panorama(cairo_t*, int w, int h, int);
void paint_falls_water(cairo_t*, int w, int h, int);
void paint_lake_bed(cairo_t*, int w, int h, int);
void paint_floor_grid(cairo_t*, int w, int h, int);
void paint_prologue_back(cairo_t*, int w, int h, int);
void paint_sky_ice(cairo_t*, int w, int h, int);
void paint_sky_storm(cairo_t*, int w, int h, int);

// images_textures.cpp: textures of models
void paint_field_glow_grid(cairo_t*, int w, int h, int);
void paint_block_texture(cairo_t*, int w, int h, int);
void paint_bomb_texture(cairo_t*, int w, int h, int);
// Each line owns two neighbouring states, so (state + 1) / 2 tells the line: 1 and 2 give 1 for
// line A, 3 and 4 give 2 for line B, and 0 stays 0 for idle.
void paint_crossing_sign(cairo_t*, int w, int h, int state); // 0 idle, 1/2 line A, 3/4 line B
void paint_marble(cairo_t*, int w, int h, int);
void paint_attack_fx(cairo_t*, int w, int h, int);
void paint_energy(cairo_t*, int w, int h, int which);        // 0 blue, 1 white, 2 laser pink
void paint_fish_skin(cairo_t*, int w, int h, int);
void paint_fish_flesh(cairo_t*, int w, int h, int);
void paint_laser_core(cairo_t*, int w, int h, int);

// images_portraits.cpp: talk portraits and HUD busts
void paint_portrait(cairo_t*, int w, int h, int who_face);   // who * 10 + face (0..5)
// The number is a HUD condition, not a face number as in paint_portrait. The painter looks the
// face up in its own table, so 3 draws face 5 and 4 draws face 6, which lies beyond the 0..5 range
// given for portraits.
void paint_bust(cairo_t*, int w, int h, int which);          // 0..5

// images_talk.cpp: talk-scene props
void paint_speech_balloon(cairo_t*, int w, int h, int);
void paint_picture_frame(cairo_t*, int w, int h, int);
void paint_pagoda(cairo_t*, int w, int h, int dotted);
void paint_oden(cairo_t*, int w, int h, int);

}  // namespace bake::img
