// Typeset words: menus, titles, banners, digits, ranks, trophies, name plates and credits.
#include "images_painters.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <cstdio>

namespace bake::img {
namespace {

// Additive words: white glyphs with a cool halo, on black (the game tints them).
TextStyle glowing(double px, Font font = LATIN_DISPLAY) {
    // Callers get their own copy and override single fields after this, so a change here reaches
    // every word that does not set the field itself.
    TextStyle st;
    st.font = font;
    st.px = px;
    st.fill = pal::white;
    st.fill_bottom = hex(0xcfeeff);
    // The halo grows with the type size: 54 pixels gives about 11.9. Painters with tight cells
    // replace it with a fixed value.
    st.glow = px * 0.22;
    st.glow_color = with_alpha(pal::cyan, 0.55);
    return st;
}

// Words drawn with transparency over busy pictures: white with a dark rim and a soft shadow.
TextStyle rimmed(double px, Font font = LATIN_DISPLAY) {
    TextStyle st;
    st.font = font;
    st.px = px;
    st.fill = pal::white;
    st.fill_bottom = hex(0xe4ecff);
    // The rim never goes below 1.5 pixels, so small type stays readable: size 20 would give 1.4
    // and is raised, size 22 gives 1.54.
    st.outline = std::max(1.5, px * 0.07);
    st.outline_color = with_alpha(pal::ink, 0.95);
    st.glow = px * 0.18;
    st.glow_color = with_alpha(pal::ink, 0.7);
    return st;
}

void glow_line(cairo_t* cr, int w, int h, double x0, double y0, double x1, double y1, double width, Rgba c) {
    // The callback has no captures, so the end points are packed into an array and handed over by
    // pointer. The callback only builds the path; stroke_with_halo does the stroking, with a halo
    // four times the line width.
    const double l[4] = {x0, y0, x1, y1};
    stroke_with_halo(
        cr, w, h,
        [](cairo_t* c2, const void* p) {
            const auto* l = static_cast<const double*>(p);
            cairo_move_to(c2, l[0], l[1]);
            cairo_line_to(c2, l[2], l[3]);
        },
        l, width, c, with_alpha(c, c.a * 0.6), width * 4, 3.0);
}

// Only adds a closed path, 0.7 times as wide as it is high. The caller has to set a colour and
// fill it, as paint_title_panel does.
void diamond(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + r * 0.7, cy);
    cairo_line_to(cr, cx, cy + r);
    cairo_line_to(cr, cx - r * 0.7, cy);
    cairo_close_path(cr);
}

}  // namespace

// entry picks the same position in both word tables, so it must be 0 to 4 and the tables must keep
// the same order. Text positions are fixed, while plate and frame follow the picture size.
void paint_title_panel(cairo_t* cr, int w, int h, int entry) {
    static const char* const EN[] = {"STORY", "OPTION", "SCORE", "TROPHY", "QUIT"};
    static const char* const JA[] = {"物語をはじめる", "設定を変える", "ハイスコア", "トロフィー", "ゲームを終える"};
    // A dim plate that adds a faint blue sheet, a bright rim and the words.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 10, 0, h - 10);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.16, 0.2, 0.46, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.04, 0.05, 0.14, 1);
    rounded_rect(cr, 10, 12, w - 20, h - 24, 20);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Uses the same rectangle and radius as the plate filled above, so that the rim sits exactly
    // on its edge; change both together.
    rounded_frame_with_halo(cr, w, h, 10, 12, w - 20, h - 24, 20, 2, hex(0xbfefff), with_alpha(pal::cyan, 0.7), 8);
    diamond(cr, 46, h / 2.0, 14);
    set_color(cr, pal::gold);
    cairo_fill(cr);
    draw_text_left(cr, w, h, EN[entry], 74, 54, glowing(54), 300);
    TextStyle ja;
    ja.font = JAPANESE;
    ja.px = 19;
    ja.fill = hex(0xa8dcff);
    draw_text_left(cr, w, h, JA[entry], 78, 94, ja);
}

void paint_press_button(cairo_t* cr, int w, int h, int) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    // The band is fully transparent at both ends and holds 0.75 alpha between 20% and 80% of the
    // width, so it melts into the scene without side edges.
    cairo_pattern_add_color_stop_rgba(g, 0, 0.04, 0.05, 0.16, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.2, 0.04, 0.05, 0.16, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 0.8, 0.04, 0.05, 0.16, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.04, 0.05, 0.16, 0);
    cairo_rectangle(cr, 0, 6, w, h - 12);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The half-pixel offset puts a line of width 1 exactly on one pixel row; at a whole number it
    // would smear over two.
    for (double y : {6.5, h - 6.5}) {
        // Each line fades from its bright middle to nothing at both ends. The pattern is made and
        // released within the pass.
        cairo_pattern_t* l = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(l, 0, 0.4, 0.86, 1, 0);
        cairo_pattern_add_color_stop_rgba(l, 0.5, 0.4, 0.86, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(l, 1, 0.4, 0.86, 1, 0);
        cairo_set_source(cr, l);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        cairo_stroke(cr);
        cairo_pattern_destroy(l);
    }
    TextStyle st;
    st.font = LATIN_DISPLAY;
    st.px = 24;
    st.spacing = 6;
    draw_text_centered(cr, w, h, "PRESS  Z  KEY", w / 2.0, h / 2.0, st);
}

// Rows sit at fixed heights down to y = 246, so the picture must be taller than that; only the
// horizontal placement follows w.
void paint_fiction(cairo_t* cr, int w, int h, int) {
    TextStyle big;
    big.font = JAPANESE_BOLD;
    big.px = 40;
    big.glow = 10;
    big.glow_color = with_alpha(pal::cyan, 0.35);
    draw_text_centered(cr, w, h, "この物語はフィクションです。", w / 2.0, 80, big);
    TextStyle mid;
    mid.font = JAPANESE;
    mid.px = 21;
    mid.fill = hex(0xdde6ff);
    draw_text_centered(cr, w, h, "登場する人物・団体・名称などは架空のものであり、\n実在のものとは一切関係ありません。",
                       w / 2.0, 160, mid);
    // A thin rule across the middle 40% of the width separates the Japanese text from the English
    // line.
    cairo_set_line_width(cr, 1);
    set_color(cr, with_alpha(pal::cyan, 0.6));
    cairo_move_to(cr, w * 0.3, 214);
    cairo_line_to(cr, w * 0.7, 214);
    cairo_stroke(cr);
    TextStyle en;
    en.font = LATIN_SERIF;
    en.px = 17;
    en.fill = hex(0xaab8e0);
    draw_text_centered(cr, w, h, "This story is a work of fiction. Any resemblance to real persons or places is coincidental.",
                       w / 2.0, 246, en, w - 40);
}

// The two rules go down first, 30 pixels from the top and bottom, so the wide halo of the words
// falls over them.
void paint_game_over(cairo_t* cr, int w, int h, int) {
    glow_line(cr, w, h, 60, 30, w - 60, 30, 2, with_alpha(pal::rose, 0.8));
    glow_line(cr, w, h, 60, h - 30, w - 60, h - 30, 2, with_alpha(pal::rose, 0.8));
    TextStyle st;
    st.font = LATIN_SERIF;
    st.px = 104;
    st.spacing = 10;
    st.fill = pal::white;
    st.fill_bottom = hex(0xff8fa3);
    st.glow = 22;
    st.glow_color = with_alpha(pal::rose, 0.8);
    draw_text_centered(cr, w, h, "GAME OVER", w / 2.0, h / 2.0, st, w - 40);
}

void paint_start_title(cairo_t* cr, int w, int h, int which) {
    // Any nonzero value selects the short word, which gets larger type and wider spacing; the
    // longer one is set at 78 to suit the same kind of picture.
    TextStyle st = glowing(which ? 100 : 78);
    st.spacing = which ? 14 : 8;
    st.italic_skew = 0.12;
    draw_text_centered(cr, w, h, which ? "START" : "GET READY", w / 2.0, h / 2.0, st, w - 30);
    glow_line(cr, w, h, 40, h - 14, w - 40, h - 14, 1.5, with_alpha(pal::ice, 0.7));
}

void paint_digit(cairo_t* cr, int w, int h, int digit) {
    // Builds a one-character string, so digit must be 0 to 9; 10 would already give a colon.
    char s[2] = {static_cast<char>('0' + digit), 0};
    TextStyle st = glowing(58, LATIN_BOLD);
    // The style's own halo would be about 12.8 at this size, which is wide for a single digit
    // cell.
    st.glow = 5;
    draw_text_centered(cr, w, h, s, w / 2.0, h / 2.0, st, w - 2);
}

void paint_small_digit(cairo_t* cr, int w, int h, int digit) {
    char s[2] = {static_cast<char>('0' + digit), 0};
    TextStyle st = rimmed(22, LATIN_BOLD);
    // At this size a soft shadow would only blur the figure, so the dark rim alone separates it
    // from the background.
    st.glow = 0;
    st.outline = 1.5;
    draw_text_centered(cr, w, h, s, w / 2.0, h / 2.0, st, w - 1);
}

// A nonzero all_clear sets one line and stops; otherwise a large word and a smaller second one are
// stacked at y = 30 and y = 72.
void paint_stage_clear_word(cairo_t* cr, int w, int h, int all_clear) {
    TextStyle top = rimmed(54);
    top.spacing = 3;
    // The final results' rows start just below the title's resting place: one line only there.
    draw_text_left(cr, w, h, all_clear ? "ALL CLEAR!" : "STAGE", 4, 30, top, w - 8);
    if (all_clear) return;
    TextStyle low = rimmed(28);
    low.spacing = 9;
    low.fill_bottom = hex(0xc8d4ff);
    draw_text_left(cr, w, h, "CLEAR!", 8, 72, low, w - 12);
}

void paint_stage_number(cairo_t* cr, int w, int h, int stage) {
    // Holds one character only, so stage numbers from 0 to 9 work here, as in paint_digit.
    char s[2] = {static_cast<char>('0' + stage), 0};
    TextStyle st = rimmed(96, LATIN_SERIF);
    st.italic_skew = 0.1;
    draw_text_centered(cr, w, h, s, w / 2.0, h / 2.0, st, w - 4);
}

void paint_rank_letter(cairo_t* cr, int w, int h, int rank) {
    // rank indexes the letters and both colour tables, so it must be 0 to 4 and the three have to
    // stay in the same order. TOP colours the upper part of the letter and the inner ring; LOW
    // colours the lower part, the main ring and the halo.
    static const char* const L[] = {"S", "A", "B", "C", "D"};
    static const Rgba TOP[] = {hex(0xfff3b0), hex(0xffb3c0), hex(0xbfe9ff), hex(0xc4ffd9), hex(0xe0e0e8)};
    static const Rgba LOW[] = {hex(0xffb020), hex(0xff3d5a), hex(0x3d8bff), hex(0x2fcf7a), hex(0x7c7f96)};
    // The radius comes from the width alone; a picture much lower than it is wide would cut the
    // medal.
    double cx = w / 2.0, cy = h / 2.0, r = w * 0.44;
    // A medal behind the letter: dark disc, coloured ring, fine inner ring.
    radial_disc(cr, cx, cy, r, with_alpha(pal::night, 0.85), with_alpha(pal::ink, 0.9));
    cairo_set_line_width(cr, 6);
    set_color(cr, LOW[rank]);
    // The stroke is centred on r - 4 and is 6 wide, so it covers r - 7 to r - 1 and stays inside
    // the dark disc.
    cairo_arc(cr, cx, cy, r - 4, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    set_color(cr, with_alpha(TOP[rank], 0.8));
    cairo_arc(cr, cx, cy, r - 12, 0, 2 * M_PI);
    cairo_stroke(cr);
    // 24 ticks, one every 15 degrees, run inward from the fine ring for 6 pixels. They are
    // gathered in one path and stroked once, with the ring's colour and width still set.
    for (int i = 0; i < 24; ++i) {
        double a = i * M_PI / 12;
        cairo_move_to(cr, cx + std::cos(a) * (r - 12), cy + std::sin(a) * (r - 12));
        cairo_line_to(cr, cx + std::cos(a) * (r - 18), cy + std::sin(a) * (r - 18));
    }
    cairo_stroke(cr);
    TextStyle st;
    st.font = LATIN_SERIF;
    st.px = 150;
    st.fill = TOP[rank];
    st.fill_bottom = LOW[rank];
    st.outline = 4;
    st.outline_color = pal::ink;
    st.glow = 14;
    st.glow_color = with_alpha(LOW[rank], 0.9);
    draw_text_centered(cr, w, h, L[rank], cx, cy + 2, st);
}

void paint_result_word(cairo_t* cr, int w, int h, int which) {
    // which must be 0 to 2. The last entry is longer and meant to stand out, so it gets larger,
    // bold and slanted type but tighter spacing.
    static const char* const T[] = {"TOTAL SCORE", "FINAL SCORE", "HI-SCORE UPDATE!"};
    TextStyle st = glowing(which == 2 ? 36 : 28);
    st.spacing = which == 2 ? 2 : 4;
    if (which == 2) {
        st.font = LATIN_BOLD;
        st.italic_skew = 0.2;
    }
    draw_text_centered(cr, w, h, T[which], w / 2.0, h / 2.0, st, w - 12);
}

// The plate starts flush at the left edge, and its right end leans back by 16 pixels while its
// gradient fades to nothing there, so the cut hardly shows.
void paint_rank_bar(cairo_t* cr, int w, int h, int) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.09, 0.11, 0.3, 0.92);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.06, 0.07, 0.2, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.04, 0.05, 0.12, 0);
    cairo_move_to(cr, 0, 8);
    cairo_line_to(cr, w, 8);
    cairo_line_to(cr, w - 16, h - 8);
    cairo_line_to(cr, 0, h - 8);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // One gradient serves both gold rules. It is laid out in picture coordinates, so they fade in
    // step: the upper one ends at 80% of the width, where the alpha is already down to 0.2.
    cairo_pattern_t* l = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(l, 0, 1, 0.83, 0.42, 1);
    cairo_pattern_add_color_stop_rgba(l, 1, 1, 0.83, 0.42, 0);
    cairo_set_source(cr, l);
    cairo_rectangle(cr, 0, h - 10, w, 2);
    cairo_rectangle(cr, 0, 8, w * 0.8, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(l);
    TextStyle st = rimmed(34);
    st.spacing = 8;
    // Swaps the white fill for gold and keeps the dark rim and shadow of the shared style.
    st.fill = pal::gold;
    st.fill_bottom = pal::amber;
    draw_text_left(cr, w, h, "RANK", 28, h / 2.0, st);
}

void paint_hits(cairo_t* cr, int w, int h, int) {
    TextStyle st = glowing(34);
    st.italic_skew = 0.18;
    st.spacing = 3;
    // Replaces the usual 0.22 of the size, about 7.5, with a tighter halo.
    st.glow = 5;
    draw_text_left(cr, w, h, "HITS", 8, 22, st, w - 12);
}

void paint_banner(cairo_t* cr, int w, int h, int which) {
    // Dark slanted ribbon so the yellow-tinted words read over any scene.
    cairo_move_to(cr, 14, 2);
    cairo_line_to(cr, w, 2);
    cairo_line_to(cr, w - 14, h - 2);
    cairo_line_to(cr, 0, h - 2);
    cairo_close_path(cr);
    // The ribbon is darkest at the left and thins to 0.25 alpha at the right, so the scene shows
    // through towards the end.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.04, 0.04, 0.1, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.04, 0.04, 0.1, 0.25);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    // A highlight along the top edge, starting at x = 14 where the slanted side meets the top and
    // ending 6 pixels before the right edge.
    cairo_rectangle(cr, 14, 2, w - 20, 1.5);
    cairo_fill(cr);
    TextStyle st;
    st.font = LATIN_BOLD;
    st.px = 21;
    st.italic_skew = 0.2;
    st.spacing = 1;
    st.outline = 1.2;
    st.outline_color = pal::ink;
    draw_text_centered(cr, w, h, which ? "CHEESE GAIN!" : "PERFECT ELIMINATION", w / 2.0, h / 2.0 + 1, st, w - 36);
}

void paint_warning(cairo_t* cr, int w, int h, int) {
    // Hazard stripes top and bottom; the period divides the width so the strip tiles.
    const double band = 34, period = 64;
    // Same drawing twice: the upper band starts at 12, the lower one ends 12 pixels above the
    // bottom.
    for (double y0 : {12.0, h - 12 - band}) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, y0, w, band);
        cairo_clip(cr);
        // Starting one period to the left matters: the stripe at x = -64 reaches -64 + 34 + 32 = 2
        // along the top edge and so fills the corner that would otherwise stay empty. The clip
        // trims whatever sticks out.
        for (double x = -period; x < w + period; x += period) {
            // Each stripe climbs 34 to the right over a height of 34, a slope of 45 degrees, and
            // is half a period wide, so stripes and gaps are equal.
            cairo_move_to(cr, x, y0 + band);
            cairo_line_to(cr, x + band, y0);
            cairo_line_to(cr, x + band + period / 2, y0);
            cairo_line_to(cr, x + period / 2, y0 + band);
            cairo_close_path(cr);
        }
        set_color(cr, hex(0xd0203c));
        cairo_fill(cr);
        // The clip has to go before the two thin rules are drawn, since they lie just outside the
        // band and would be cut away.
        cairo_restore(cr);
        set_color(cr, hex(0xff6a80));
        cairo_rectangle(cr, 0, y0 - 4, w, 2);
        cairo_rectangle(cr, 0, y0 + band + 2, w, 2);
        cairo_fill(cr);
    }
    TextStyle st;
    st.font = LATIN_SERIF;
    st.px = 150;
    st.spacing = 30;
    st.fill = pal::white;
    st.fill_bottom = hex(0xff9aa9);
    st.glow = 26;
    st.glow_color = with_alpha(pal::rose, 0.9);
    draw_text_centered(cr, w, h, "WARNING", w / 2.0, h / 2.0 - 8, st);
    TextStyle sub;
    sub.font = LATIN_DISPLAY;
    sub.px = 20;
    sub.spacing = 10;
    sub.fill = hex(0xffc2cc);
    // Sits 76 pixels above the bottom, which clears the lower band and its rule; those begin 50
    // pixels above it.
    draw_text_centered(cr, w, h, "A  POWERFUL  FOE  APPROACHES", w / 2.0, h - 76, sub);
}

// which is a position in the table, 0 to 18. Most entries share one small layout of English
// followed by an optional Japanese note; 8 draws only a frame and 18 is the large heading.
// Inserting an entry in the middle would shift both special cases.
void paint_option_word(cairo_t* cr, int w, int h, int which) {
    struct Entry {
        const char* en;
        const char* ja;
    };
    static const Entry E[] = {
        {"KEY CONFIG", "キー設定"},      {"SOUND", "音量"},         {"SCREEN MODE", "画面モード"},
        {"TALK SCENE", "会話シーン"},    {"AIM MODE", "照準の操作"}, {"SECRET", "？？？"},
        {"TUTORIAL", "チュートリアル"},  {"RETURN", "タイトルへ戻る"}, {nullptr, nullptr},
        {"ON", nullptr},                 {"OFF", nullptr},          {"BGM", nullptr},
        {"SE", nullptr},                 {"FULL SCREEN", "全画面"},  {"WINDOW", "1280×720"},
        {"HOLD", "押している間"},         {"TOGGLE", "押すたびに切替"}, {"NOT AVAILABLE", nullptr},
        {"OPTION", nullptr},
    };
    // Entry 8 holds null pointers and merely keeps the later positions in place, so this branch
    // must return before its text is read.
    if (which == 8) {  // a frame for a highlighted entry
        rounded_frame_with_halo(cr, w, h, 4, 4, w - 8, h - 8, 10, 1.5, pal::ice, with_alpha(pal::cyan, 0.7), 6);
        return;
    }
    const Entry& e = E[which];
    // The page heading: bigger type and an underline in place of the small two-language layout.
    if (which == 18) {
        TextStyle st = glowing(54);
        st.spacing = 10;
        draw_text_left(cr, w, h, e.en, 6, h / 2.0 - 4, st);
        glow_line(cr, w, h, 8, h - 6, w - 10, h - 6, 1.5, with_alpha(pal::ice, 0.8));
        return;
    }
    TextStyle st = glowing(24);
    st.glow = 4;
    st.spacing = 2;
    // Measured with the finished style, after size and spacing are set, because the Japanese note
    // is placed from this width. A width of 100 puts it at 4 + 100 + 14 = 118.
    TextBox b = measure_text(cr, e.en, st);
    draw_text_left(cr, w, h, e.en, 4, 15, st);
    // Short values such as ON or BGM have no translation and leave the pointer null.
    if (e.ja) {
        TextStyle ja;
        ja.font = JAPANESE;
        ja.px = 16;
        ja.fill = hex(0xb8dcff);
        draw_text_left(cr, w, h, e.ja, 4 + b.w + 14, 16, ja);
    }
}

void paint_trophy_name(cairo_t* cr, int w, int h, int trophy) {
    // Eleven names, so trophy must be 0 to 10.
    static const char* const N[] = {"全ステージ制覇", "ノーコンティニュー", "ダイエット成功",
                                    "エリートネズミ", "一匹残らず",       "窮鼠、猫を噛む",
                                    "ロッドマスター", "鼠の耳に念仏",     "練習の成果",
                                    "コンプリート",   "？？？"};
    TextStyle st;
    st.font = JAPANESE_BOLD;
    st.px = 20;
    st.outline = 2;
    st.outline_color = with_alpha(pal::ink, 0.9);
    // The last position is the question-mark name, greyed to look locked.
    st.fill = trophy == 10 ? hex(0xb0b4c8) : pal::white;
    draw_text_centered(cr, w, h, N[trophy], w / 2.0, h / 2.0, st, w - 6);
}

void paint_name_plate(cairo_t* cr, int w, int h, int who) {
    // who must be 0 to 3 and picks the name in both scripts and the accent colour, so the three
    // tables share one order.
    static const char* const JA[] = {"テスカ", "ベラン", "アルラウネ", "オルディン"};
    static const char* const EN[] = {"TESSKA", "BELLAN", "ALRAUNE", "ORDIN"};
    static const Rgba C[] = {hex(0xff7aa8), hex(0x4fd1c5), hex(0x9be15d), hex(0xffc94a)};
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.11, 0.26, 0.92);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.03, 0.04, 0.1, 0.92);
    rounded_rect(cr, 4, 6, w - 8, h - 12, 12);
    cairo_set_source(cr, g);
    // The outline is kept so that the accent colour can be stroked along the very same edge.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 2);
    set_color(cr, C[who]);
    cairo_stroke(cr);
    set_color(cr, C[who]);
    // A solid bar of accent colour covers x = 4 to 18 at the left end; the name starts at 32 to
    // stay clear of it.
    rounded_rect(cr, 4, 6, 14, h - 12, 6);
    cairo_fill(cr);
    TextStyle ja;
    ja.font = JAPANESE_BOLD;
    ja.px = 27;
    ja.outline = 1;
    ja.outline_color = pal::ink;
    // The width of the Japanese name decides where the Latin one begins. Use the same style for
    // measuring and drawing, or the gap between them changes.
    TextBox b = measure_text(cr, JA[who], ja);
    draw_text_left(cr, w, h, JA[who], 32, h / 2.0, ja);
    TextStyle en;
    en.font = LATIN_DISPLAY;
    en.px = 14;
    en.spacing = 3;
    en.fill = C[who];
    // Starts at b.w + 44 and passes w - 48 - b.w, the room left up to 4 pixels before the right
    // edge. The longer the first name, the less remains for this one.
    draw_text_left(cr, w, h, EN[who], 32 + b.w + 12, h / 2.0 + 4, en, w - 48 - b.w);
}

void paint_success_stamp(cairo_t* cr, int w, int h, int) {
    rounded_frame_with_halo(cr, w, h, 8, 8, w - 16, h - 16, 24, 3, hex(0xd8ffe8), with_alpha(pal::mint, 0.6), 10);
    TextStyle st = glowing(66);
    st.italic_skew = 0.15;
    st.spacing = 4;
    // Replaces the cyan halo and bluish lower fill of the shared style with mint, so the words
    // match the frame.
    st.glow_color = with_alpha(pal::mint, 0.6);
    st.fill_bottom = hex(0xc8ffdd);
    draw_text_centered(cr, w, h, "SUCCESS!", w / 2.0, h / 2.0, st, w - 50);
}

void paint_fin(cairo_t* cr, int w, int h, int) {
    // Same glowing style as the menus but in serif type, with the cool halo and lower fill
    // replaced by warm gold; paint_thank_you makes the same changes at a smaller size.
    TextStyle st = glowing(80, LATIN_SERIF);
    st.italic_skew = 0.2;
    st.glow_color = with_alpha(pal::gold, 0.5);
    st.fill_bottom = hex(0xffe9b8);
    draw_text_centered(cr, w, h, "fin.", w / 2.0, h / 2.0, st);
}

void paint_thank_you(cairo_t* cr, int w, int h, int) {
    TextStyle st = glowing(38, LATIN_SERIF);
    st.italic_skew = 0.15;
    st.glow_color = with_alpha(pal::gold, 0.5);
    st.fill_bottom = hex(0xffe9b8);
    draw_text_centered(cr, w, h, "Thank you for playing!", w / 2.0, h / 2.0, st, w - 20);
}

// Each call paints one entry of the table, 0 to 11, and the entry's kind selects its style. A new
// line needs only a table row, as long as it fits one of the four kinds.
void paint_credit(cairo_t* cr, int w, int h, int item) {
    struct Line {
        const char* text;
        int kind;  // 0 heading, 1 name, 2 list line, 3 closing
    };
    static const Line C[] = {
        {"", 0},
        {"CAST", 0},
        {"Tesska · Bellan · Alraune · Ordin", 1},
        {"GAME DESIGN · STORY · PROGRAMMING", 0},
        {"The Velmortane Team", 1},
        {"GRAPHICS · SOUND · MUSIC", 0},
        {"Portraits and pictures drawn in code", 2},
        {"Sound effects synthesised note by note", 2},
        {"Music written for a little sequencer", 2},
        {"Models built from pure geometry", 2},
        {"SPECIAL THANKS", 0},
        {"Everyone who played this far", 3},
    };
    const Line& l = C[item];
    // Headings are gold display type with wide spacing, which sets them apart from the white serif
    // of the other kinds.
    if (l.kind == 0) {
        TextStyle st = rimmed(24);
        st.spacing = 5;
        st.fill = pal::gold;
        st.fill_bottom = pal::amber;
        draw_text_centered(cr, w, h, l.text, w / 2.0, h / 2.0, st, w - 10);
    } else if (l.kind == 1) {
        TextStyle st = rimmed(36, LATIN_SERIF);
        draw_text_centered(cr, w, h, l.text, w / 2.0, h / 2.0, st, w - 10);
    } else if (l.kind == 2) {
        TextStyle st = rimmed(22, LATIN_SERIF);
        st.fill_bottom = hex(0xd8def5);
        draw_text_centered(cr, w, h, l.text, w / 2.0, h / 2.0, st, w - 10);
    } else {
        // The closing kind paints two lines at fixed heights, 40 and 112, so it needs a taller
        // picture than the others, which centre one line. The second line is written here and not
        // in the table, so every entry of this kind would carry it.
        TextStyle st = rimmed(28, LATIN_SERIF);
        draw_text_centered(cr, w, h, l.text, w / 2.0, 40, st, w - 10);
        TextStyle you = rimmed(64, LATIN_SERIF);
        you.italic_skew = 0.15;
        you.fill = hex(0xfff3c4);
        you.fill_bottom = pal::gold;
        // Gives the larger word an amber halo in place of the dark shadow that rimmed sets up.
        you.glow_color = with_alpha(pal::amber, 0.6);
        draw_text_centered(cr, w, h, "and YOU!", w / 2.0, 112, you, w - 10);
    }
}

}  // namespace bake::img
