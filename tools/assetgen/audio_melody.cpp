/*
 * Composes a theme by walking a phrase form letter by letter, planning a rhythm and a line of
 * degree steps for each new letter and replaying the stored plan when the letter returns. An
 * arch-shaped target steers new cells, and the last degree of one cell is where the next new one
 * sets out from. Random draws come from one generator seeded by song and theme, so adding,
 * dropping or reordering a draw changes what follows it.
 */
#include "audio_melody.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace audio {

namespace {

// Rhythm cells: 'x' starts a note, '-' holds it, '.' rests. Half a bar in 4/4, a bar in 3/4.
constexpr std::string_view CELLS8[3][8] = {
    {"x-------", "x---x---", "x-----x-", "x---x---", "x-------", "x-----x-", "x---x---", "x-------"},
    {"x---x---", "x-x-x---", "x--x--x-", "x---x-x-", "x-x-x-x-", "x-----x-", "x-x---x-", "x--x-x--"},
    {"x-x-x-x-", "xxx-x-x-", "x-xxx-x-", "x-x-xxxx", "xx-xx-x-", "x--x--x-", "xxxxx-x-", "x-xx-xx-"},
};
// The first index is the density level, sparse to busy. Each pattern must start with 'x', since
// the replay gives step 0 the plan's first degree.
constexpr std::string_view CELLS12[3][4] = {
    {"x-------x---", "x-----------", "x-------x-x-", "x-----x-----"},
    {"x---x---x---", "x-----x-x---", "x---x-x-x---", "x-------x-x-"},
    {"x-x-x-x-x-x-", "x---x-x-x-x-", "x-xxx---x---", "x-x-x---x-x-"},
};
constexpr std::string_view END8 = "x-------";
constexpr std::string_view END12 = "x-----------";

// Phrase forms, one letter per cell; 'Z' is the closing long note.
constexpr std::string_view FORMS4[] = {"ABACABDZ", "AABCAABZ", "ABCDABCZ"};     // 4 bars of 4/4
constexpr std::string_view FORMS8[] = {"ABACABDZABACEFGZ", "AABCAABZAABCDDEZ", "ABCDABCZABEFABGZ"};
constexpr std::string_view FORMS3_4[] = {"ABAZ", "AABZ"};                       // 4 bars of 3/4
constexpr std::string_view FORMS3_8[] = {"ABACABDZ", "AABCAABZ"};

// `first` is an absolute degree and `moves` are relative, one for each onset after the first. A
// closing cell has a single onset and leaves `moves` empty.
struct CellPlan {
    std::string_view rhythm;
    std::vector<int> moves;  // degree steps between the cell's notes
    int first = 0;
};

}  // namespace

std::vector<ThemeNote> make_theme(const Theme& theme, int beats, uint64_t song_seed) {
    Rng rng(hash_mix(song_seed, theme.seed));
    const bool waltz = beats == 3;
    const int cell_steps = waltz ? 12 : 8;
    std::string_view form;
    // The form sets the real length: a theme of 6 bars gets a four-bar form, one of 12 bars an
    // eight-bar form.
    if (waltz) form = theme.bars >= 8 ? FORMS3_8[rng.below(2)] : FORMS3_4[rng.below(2)];
    else form = theme.bars >= 8 ? FORMS8[rng.below(3)] : FORMS4[rng.below(3)];

    CellPlan plans[26];
    bool planned[26] = {};
    std::vector<ThemeNote> notes;
    int degree = rng.chance(0.5f) ? 2 : 4;
    const int cells = static_cast<int>(form.size());
    const int half = cells / 2;
    for (int c = 0; c < cells; ++c) {
        const char letter = form[static_cast<size_t>(c)];
        // Arch: rise through each half, higher in the second, then come home.
        const float local = static_cast<float>(c % std::max(half, 1)) / std::max(half, 1);
        // With 8 cells the halves are 4 long: cell 2 aims at 1 + 5 = 6 and cell 6 at 1 + 8 = 9,
        // while cells 0 and 4 aim at 1.
        const int target = static_cast<int>(std::lround(1 + (c >= half ? 8.0f : 5.0f) * std::sin(3.14159f * local)));
        const bool closes_all = c == cells - 1;
        CellPlan plan;
        if (letter == 'Z') {
            plan.rhythm = waltz ? END12 : END8;
            // The last cell ends on degree 0, or on 7 when the line stands above 4, which avoids a
            // long drop. A 'Z' halfway through stops on 4 or 1 and so leaves the phrase open.
            plan.first = closes_all ? (degree > 4 ? 7 : 0) : (rng.chance(0.5f) ? 4 : 1);
        } else if (planned[letter - 'A']) {
            plan = plans[letter - 'A'];  // a repeated cell keeps its rhythm and its shape
        } else {
            // The random term lets a density between two levels fall either way: 0.6 gives 1.3
            // plus the draw, so 0.5 lands on level 1 and 0.8 on level 2.
            const int level = std::clamp(static_cast<int>(theme.density * 3 - 0.5f + rng.uniform()), 0, 2);
            // A new letter gets a rhythm of its own, not one an earlier letter already has.
            for (int attempt = 0; attempt < 4; ++attempt) {
                // Tries are limited because a level can run out: the sparsest 4/4 row holds only
                // three different rhythms. The fourth pick stands even if taken.
                plan.rhythm = waltz ? CELLS12[level][rng.below(4)] : CELLS8[level][rng.below(8)];
                bool taken = false;
                for (int k = 0; k < 26; ++k) taken |= planned[k] && plans[k].rhythm == plan.rhythm;
                if (!taken) break;
            }
            const int toward = target > degree ? 1 : target < degree ? -1 : (rng.chance(0.5f) ? 1 : -1);
            plan.first = std::clamp(degree + toward * (1 + rng.below(3)), -2, 10);
            int d = plan.first;
            const int onsets = static_cast<int>(std::count(plan.rhythm.begin(), plan.rhythm.end(), 'x'));
            for (int k = 1; k < onsets; ++k) {
                const int dir = target > d ? 1 : target < d ? -1 : (rng.chance(0.5f) ? 1 : -1);
                const float r = rng.uniform();
                // Mostly one or two steps towards the target, sometimes a repeated note, a step
                // back or a leap of 3 or 4. The direction is worked out afresh for each note, so a
                // line that overshoots turns round.
                const int move = r < 0.45f ? dir : r < 0.7f ? 2 * dir : r < 0.8f ? 0 : r < 0.9f ? -dir : (3 + rng.below(2)) * dir;
                d = std::clamp(d + move, -2, 11);
                // Stored before clamping. The replay below starts from the same degree with the
                // same limits, so it reaches the same notes: 10 with a move of 3 gives 11 both
                // times.
                plan.moves.push_back(move);
            }
            plans[letter - 'A'] = plan;
            planned[letter - 'A'] = true;
        }
        int d = plan.first;
        size_t move_index = 0;
        const int base = c * cell_steps;
        for (int s = 0; s < cell_steps; ++s) {
            if (plan.rhythm[static_cast<size_t>(s)] != 'x') continue;
            if (s > 0) d = std::clamp(d + (move_index < plan.moves.size() ? plan.moves[move_index++] : 0), -2, 11);
            int len = 1;
            while (s + len < cell_steps && plan.rhythm[static_cast<size_t>(s + len)] == '-') ++len;
            // Lengths stop at the cell's end, so no note runs into the next cell. In "x-----x-"
            // the first note is 6 long and strong, the second 2 long and weak.
            notes.push_back({base + s, len, d, s == 0 || len >= 4});
        }
        degree = d;
    }
    return notes;
}

}  // namespace audio
