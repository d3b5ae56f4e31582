/*
 * Turns a song's sections into a flat list of timed note events, with times counted in 16th steps.
 * compose_sections builds the themes once, then walks the sections, works out which chord covers
 * which steps and runs one Composer method for each part the section switches on. Those methods
 * read rhythm patterns from the style tables and append notes through add. One random stream and
 * the last chord voicings carry over from part to part and section to section, so changing the
 * order of calls changes the notes that follow. Events come out grouped by section and part, not
 * sorted by time.
 */
#include "audio_compose.h"

#include "audio_harmony.h"
#include "audio_melody.h"

#include <algorithm>
#include <string_view>

namespace audio {

namespace {

// ----- drums -------------------------------------------------------------------------------

// One row per drum: 'X' accent, 'x' normal, 'o' ghost, '.' silent; one character per 16th.
struct DrumRow {
    Timbre drum;
    float midi;               // toms; timpani follow the chord root
    std::string_view hits;
};

struct DrumStyle {
    Drums id;
    bool crash;               // a crash opens every section
    // A fill replaces the main rows for its whole bar, so a drum that should keep playing has to
    // be repeated in the fill.
    std::array<DrumRow, 5> main, fill;
};

// Pads a style to five rows. Its empty hit string gives the step loop nothing to play, so the kick
// named here never sounds.
constexpr DrumRow NO_ROW{Timbre::KICK, 0, ""};

// Rows have 16 characters for a bar of four beats and 12 for the waltz. A longer bar is silent
// past the end of the row, and a shorter bar cuts the row off.
constexpr DrumStyle DRUM_STYLES[] = {
    {Drums::PULSE, false,
     {{{Timbre::KICK, 0, "X.......o......."}, {Timbre::HAT, 0, "..o...o...o...o."}, {Timbre::SHAKER, 0, "o.o.o.o.o.o.o.o."}, NO_ROW, NO_ROW}},
     {{{Timbre::KICK, 0, "X.......o......."}, {Timbre::HAT, 0, "..o...o...o...o."}, {Timbre::SNARE, 0, "............o.oo"}, NO_ROW, NO_ROW}}},
    {Drums::ROCK, true,
     {{{Timbre::KICK, 0, "X.....x.X......."}, {Timbre::SNARE, 0, "....X.......X..."}, {Timbre::HAT, 0, "x.x.x.x.x.x.x.x."}, NO_ROW, NO_ROW}},
     {{{Timbre::KICK, 0, "X.....x.X......."}, {Timbre::SNARE, 0, "....X..........."}, {Timbre::HAT, 0, "x.x.x.x........."},
       {Timbre::TOM, 52, "........X.x....."}, {Timbre::TOM, 45, "............X.x."}}}},
    {Drums::DRIVE, true,
     {{{Timbre::KICK, 0, "X...X...X...X..."}, {Timbre::SNARE, 0, "....X.......X..."}, {Timbre::HAT, 0, "xo.oxo.oxo.oxo.o"},
       {Timbre::OPEN_HAT, 0, "..x...x...x...x."}, NO_ROW}},
     {{{Timbre::KICK, 0, "X...X...X...X..."}, {Timbre::SNARE, 0, "....X...xoxoXxXX"}, {Timbre::HAT, 0, "xo.oxo.o........"}, NO_ROW, NO_ROW}}},
    {Drums::BOSS, true,
     {{{Timbre::KICK, 0, "X..x..X.X..x..X."}, {Timbre::SNARE, 0, "....X.......X..o"}, {Timbre::HAT, 0, "xoxoxoxoxoxoxoxo"},
       {Timbre::CLAP, 0, "....x.......x..."}, NO_ROW}},
     {{{Timbre::KICK, 0, "X..x..X.X......."}, {Timbre::SNARE, 0, "....X...XoXoXXXX"}, {Timbre::TOM, 52, "........x.x....."},
       {Timbre::TOM, 43, "............x.x."}, NO_ROW}}},
    {Drums::HALF, true,
     {{{Timbre::KICK, 0, "X.........x....."}, {Timbre::SNARE, 0, "........X......."}, {Timbre::HAT, 0, "x.o.x.o.x.o.x.o."}, NO_ROW, NO_ROW}},
     {{{Timbre::KICK, 0, "X.........x....."}, {Timbre::SNARE, 0, "........X...x.xx"}, {Timbre::HAT, 0, "x.o.x.o.x.o....."}, NO_ROW, NO_ROW}}},
    {Drums::MARCH, true,
     {{{Timbre::KICK, 0, "X.......X......."}, {Timbre::SNARE, 0, "Xo.oX.o.Xo.oXooo"}, NO_ROW, NO_ROW, NO_ROW}},
     {{{Timbre::KICK, 0, "X.......X......."}, {Timbre::SNARE, 0, "XoooXoooXoXoXXXX"}, {Timbre::TIMPANI, 0, "X.......X...X.X."}, NO_ROW, NO_ROW}}},
    {Drums::WALTZ, false,
     {{{Timbre::KICK, 0, "X..........."}, {Timbre::HAT, 0, "....x...x..."}, {Timbre::SHAKER, 0, "o.o.o.o.o.o."}, NO_ROW, NO_ROW}},
     {{{Timbre::KICK, 0, "X..........."}, {Timbre::HAT, 0, "....x...x..."}, {Timbre::SNARE, 0, "........o.oo"}, NO_ROW, NO_ROW}}},
    {Drums::BALLAD, false,
     {{{Timbre::KICK, 0, "X.......x.x....."}, {Timbre::SNARE, 0, "....o.......o..."}, {Timbre::HAT, 0, "o.o.o.o.o.o.o.o."},
       {Timbre::SHAKER, 0, ".o.o.o.o.o.o.o.o"}, NO_ROW}},
     {{{Timbre::KICK, 0, "X.......x.x....."}, {Timbre::SNARE, 0, "....o.......o.oo"}, {Timbre::TOM, 47, "........o.o.o.o."}, NO_ROW, NO_ROW}}},
    {Drums::TRIBAL, false,
     {{{Timbre::TOM, 43, "X..x..X...x.x..."}, {Timbre::TOM, 52, "....x.......x.x."}, {Timbre::SHAKER, 0, "xoxoxoxoxoxoxoxo"},
       {Timbre::KICK, 0, "X.......X......."}, NO_ROW}},
     {{{Timbre::TOM, 43, "X..x..X.x.x.xxxx"}, {Timbre::TOM, 52, "....x...x.x.x.x."}, {Timbre::SHAKER, 0, "xoxoxoxoxoxoxoxo"},
       {Timbre::KICK, 0, "X.......X......."}, NO_ROW}}},
    {Drums::TIMPANI, true,
     {{{Timbre::TIMPANI, 0, "X..............."}, NO_ROW, NO_ROW, NO_ROW, NO_ROW}},
     {{{Timbre::TIMPANI, 0, "X.......x.x.xxxx"}, NO_ROW, NO_ROW, NO_ROW, NO_ROW}}},
};

// An id without an entry gives null and the section has no drums, unlike find_style, which falls
// back to a default.
const DrumStyle* drum_style(Drums id) {
    for (const DrumStyle& s : DRUM_STYLES)
        if (s.id == id) return &s;
    return nullptr;
}

float hit_velocity(char c) { return c == 'X' ? 1.0f : c == 'x' ? 0.72f : c == 'o' ? 0.45f : 0.0f; }

// ----- bass, comping and arpeggios ---------------------------------------------------------

enum class Tone : uint8_t { ROOT, FIFTH, OCTAVE, THIRD, APPROACH };

// A note's start within the bar and its length, both in 16ths. The comping styles leave tone at
// its default, since comp plays the whole chord.
struct Hit {
    uint8_t step, len;
    Tone tone = Tone::ROOT;
};

struct BassStyle {
    Bass id;
    std::array<Hit, 16> hits;
    // Number of hits in use. The rest of the array is zero-filled, so a count that is too high
    // would add zero-length roots at step 0.
    uint8_t count;
};

constexpr BassStyle BASS_STYLES[] = {
    {Bass::WHOLE, {{{0, 16}}}, 1},
    {Bass::HALF, {{{0, 8}, {8, 8, Tone::FIFTH}}}, 2},
    {Bass::EIGHTHS, {{{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}, {14, 2}}}, 8},
    {Bass::OCTAVES,
     {{{0, 2}, {2, 2, Tone::OCTAVE}, {4, 2}, {6, 2, Tone::OCTAVE}, {8, 2}, {10, 2, Tone::OCTAVE}, {12, 2}, {14, 2, Tone::OCTAVE}}},
     8},
    {Bass::SYNCOPATED, {{{0, 3}, {3, 3}, {6, 2, Tone::FIFTH}, {8, 3}, {11, 3, Tone::OCTAVE}, {14, 2, Tone::FIFTH}}}, 6},
    {Bass::GALLOP,
     {{{0, 2}, {2, 1}, {3, 1}, {4, 2}, {6, 1}, {7, 1}, {8, 2}, {10, 1}, {11, 1}, {12, 2, Tone::OCTAVE}, {14, 1, Tone::FIFTH}, {15, 1}}},
     12},
    {Bass::WALK, {{{0, 4}, {4, 4, Tone::THIRD}, {8, 4, Tone::FIFTH}, {12, 4, Tone::APPROACH}}}, 4},
    {Bass::WALTZ, {{{0, 8}, {8, 4, Tone::FIFTH}}}, 2},
    {Bass::SIXTEENTHS,
     {{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}}},
     16},
};

struct CompStyle {
    Comp id;
    std::array<Hit, 8> hits;
    uint8_t count;
};

constexpr CompStyle COMP_STYLES[] = {
    {Comp::OFFBEAT, {{{2, 1}, {6, 1}, {10, 1}, {14, 1}}}, 4},
    {Comp::PUSH, {{{0, 2}, {3, 2}, {6, 2}, {8, 2}, {11, 2}, {14, 2}}}, 6},
    {Comp::EIGHTHS, {{{0, 1}, {2, 1}, {4, 1}, {6, 1}, {8, 1}, {10, 1}, {12, 1}, {14, 1}}}, 8},
    {Comp::BLOCK, {{{0, 16}}}, 1},
    {Comp::WALTZ, {{{4, 3}, {8, 3}}}, 2},
    {Comp::HALF, {{{0, 8}, {8, 8}}}, 2},
};

struct ArpStyle {
    Arp id;
    uint8_t every;            // 16ths per note
    std::array<uint8_t, 16> order;  // indices into the chord spread over three octaves
    uint8_t count;
};

// The pattern runs on across bar lines. UPDOWN16 has 12 notes of one 16th each, so in bars of 16
// steps it meets the bar line again only after 48 steps, or three bars.
constexpr ArpStyle ARP_STYLES[] = {
    {Arp::UP8, 2, {0, 1, 2, 3, 4, 5, 6, 7}, 8},
    {Arp::UPDOWN16, 1, {0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1}, 12},
    {Arp::ALBERTI, 2, {0, 2, 1, 2}, 4},
    {Arp::BROKEN, 2, {0, 2, 4, 2, 5, 2, 4, 2}, 8},
    {Arp::SPARKLE, 1, {6, 4, 7, 5, 8, 6, 4, 7, 5, 3, 8, 6}, 12},
    {Arp::UP16, 1, {0, 1, 2, 3, 4, 5}, 6},
};

// An unknown id gets the first row, so that row is the default of its table and the table must not
// be empty.
template <typename Table, typename Id>
const auto& find_style(const Table& table, Id id) {
    for (const auto& s : table)
        if (s.id == id) return s;
    return table[0];
}

constexpr int BASS_LOW = 35, BASS_HIGH = 46;

int bass_pitch(int key, const Chord& c, Tone tone, const Chord& next) {
    // Moves the root into the twelve semitones from 35 to 46, which hold each pitch class once.
    // The second modulo handles a negative remainder: a key of 30 with root 0 gives -5, then 7, so
    // 42.
    int root = BASS_LOW + (((key + c.root - BASS_LOW) % 12) + 12) % 12;
    switch (tone) {
        case Tone::ROOT: return root;
        // Takes the chord's third tone, or its last one if it has fewer than three.
        case Tone::FIFTH: return root + c.tones[std::min<size_t>(2, c.tones.size() - 1)];
        case Tone::OCTAVE: return root + 12;
        case Tone::THIRD: return root + c.tones[1];
        case Tone::APPROACH: {
            int target = BASS_LOW + (((key + next.root - BASS_LOW) % 12) + 12) % 12;
            // The lowest target is 35, so an approach note can fall to 33, below the range of the
            // roots.
            return target - 2;  // a whole step below the next bar's root
        }
    }
    return root;
}

// ----- assembling a section ----------------------------------------------------------------

struct Composer {
    const Song& song;
    Rng rng;
    std::vector<NoteEvent> out;
    // Each part keeps its own last voicing and hands it to voice_chord for the next chord. They
    // start empty and are not reset between sections.
    std::vector<int> pad_voicing, comp_voicing, arp_voicing;
    // In the same order as song.themes. Sections number themes from 1, hence the -1 in melody.
    std::vector<std::vector<ThemeNote>> themes;

    void add(int step, int len, float midi, float velocity, const Instrument& ins) {
        float human = 0.92f + 0.08f * rng.uniform();
        // The event stores the instrument's address, not a copy, so the instrument must outlive
        // the list. Every note takes two random draws, so adding or dropping one shifts the
        // variation of all notes after it.
        out.push_back({step, len, midi, std::min(1.0f, velocity * human), &ins, rng.next()});
    }

    // Plays the section's theme for the lead, the alternate lead or the harmony. The theme number
    // must be at least 1, which compose_sections checks before calling.
    void melody(const Section& s, int at, int steps, const std::vector<ChordSpan>& spans, Part part) {
        const auto& theme = themes[static_cast<size_t>(s.theme - 1)];
        const Theme& def = song.themes[static_cast<size_t>(s.theme - 1)];
        const int theme_steps = def.bars * steps_per_bar(song);
        const int base = song.key + 12 + 12 * s.octave;
        const Instrument& ins = preset(song.voices[part]);
        // Repeats the theme until the section is full. A four-bar theme in 4/4 has 64 steps, so a
        // section of 96 steps gets one full pass and half of a second.
        for (int rep = 0; rep * theme_steps < steps; ++rep) {
            for (const ThemeNote& n : theme) {
                int step = rep * theme_steps + n.step;
                // Leaving the loop here relies on the theme's notes being in step order; an
                // earlier note placed after a late one would be lost.
                if (step >= steps) break;
                const Chord& c = chord_at(spans, step);
                int p = degree_pitch(song.mode, base, n.degree);
                // Strong notes are snapped to the chord sounding at that step, while the others
                // are fitted to both chord and mode, so one theme can run over different chords.
                p = n.strong ? snap_to_chord(p, song.key, c) : fit_to_chord(p, song.key, song.mode, c);
                if (part == HARMONY) {
                    // The harmony starts two scale degrees below the melody note. If fitting it to
                    // the chord brings it level with or above the melody, it drops an octave: 72
                    // against 72 becomes 60.
                    int h = degree_pitch(song.mode, base, n.degree - 2);
                    h = n.strong ? snap_to_chord(h, song.key, c, p) : fit_to_chord(h, song.key, song.mode, c);
                    if (h >= p) h -= 12;
                    p = h;
                }
                int len = std::min(n.len, steps - step);
                add(at + step, len, static_cast<float>(p), (n.strong ? 0.9f : 0.75f) * s.level, ins);
            }
        }
    }

    void pad(const Section& s, int at, const std::vector<ChordSpan>& spans) {
        const Instrument& ins = preset(song.voices[PAD]);
        for (const ChordSpan& span : spans) {
            // Each chord span gives one held note per voice, with voices asked for between 53 and
            // 74.
            pad_voicing = voice_chord(span.chord, song.key, pad_voicing, 53, 74);
            for (int p : pad_voicing) add(at + span.start, span.end - span.start, static_cast<float>(p), 0.8f * s.level, ins);
        }
    }

    void comp(const Section& s, int at, int bars, const std::vector<ChordSpan>& spans) {
        const Instrument& ins = preset(song.voices[COMP]);
        const CompStyle& style = find_style(COMP_STYLES, s.comp);
        const int spb = steps_per_bar(song);
        for (int b = 0; b < bars; ++b) {
            for (int h = 0; h < style.count; ++h) {
                const Hit& hit = style.hits[static_cast<size_t>(h)];
                // Styles are written for 16 steps. In a three-beat bar of 12, OFFBEAT keeps steps
                // 2, 6 and 10 and loses 14.
                if (hit.step >= spb) continue;
                int step = b * spb + hit.step;
                // Looks up the chord at every hit, so a change in the middle of a bar is followed.
                comp_voicing = voice_chord(chord_at(spans, step), song.key, comp_voicing, 55, 74);
                // A note may not cross the bar line: the second HALF hit, at step 8 with length 8,
                // is cut to 4 in a bar of 12.
                int len = std::min<int>(hit.len, spb - hit.step);
                for (int p : comp_voicing) add(at + step, len, static_cast<float>(p), 0.75f * s.level, ins);
            }
        }
    }

    void arpeggio(const Section& s, int at, int steps, const std::vector<ChordSpan>& spans) {
        const Instrument& ins = preset(song.voices[ARP]);
        const ArpStyle& style = find_style(ARP_STYLES, s.arp);
        int k = 0;
        for (int step = 0; step < steps; step += style.every, ++k) {
            // Skips slots at random, for SPARKLE only. The loop header still advances k, so a
            // skipped slot uses up its place in the pattern and in the accents.
            if (s.arp == Arp::SPARKLE && !rng.chance(0.35f)) continue;
            const Chord& c = chord_at(spans, step);
            arp_voicing = voice_chord(c, song.key, arp_voicing, 60, 74);
            // Stacks the voicing over three octaves, so three voices give nine notes. The modulo
            // below wraps larger indices when the chord has fewer voices.
            std::vector<int> spread;
            for (int octave = 0; octave < 3; ++octave)
                for (int p : arp_voicing) spread.push_back(p + 12 * octave);
            int idx = style.order[static_cast<size_t>(k % style.count)];
            int p = spread[static_cast<size_t>(idx) % spread.size()];
            add(at + step, style.every, static_cast<float>(p), (k % 4 == 0 ? 0.85f : 0.7f) * s.level, ins);
        }
    }

    void bass(const Section& s, int at, int bars, const std::vector<ChordSpan>& spans) {
        const Instrument& ins = preset(song.voices[BASS]);
        const BassStyle& style = find_style(BASS_STYLES, s.bass);
        const int spb = steps_per_bar(song);
        for (int b = 0; b < bars; ++b) {
            for (int h = 0; h < style.count; ++h) {
                const Hit& hit = style.hits[static_cast<size_t>(h)];
                if (hit.step >= spb) continue;
                int step = b * spb + hit.step;
                // A WHOLE note stretches to the real bar length, 20 steps in a bar of five beats;
                // other hits keep their length unless the bar ends first.
                int len = std::min<int>(s.bass == Bass::WHOLE ? spb : hit.len, spb - hit.step);
                const Chord& c = chord_at(spans, step);
                // The chord that an APPROACH note leads to. The last bar has no next one, so the
                // index stops at the section's final step: with four bars of 16, at 63 instead of
                // 64.
                const Chord& next = chord_at(spans, std::min((b + 1) * spb, bars * spb - 1));
                add(at + step, len, static_cast<float>(bass_pitch(song.key, c, hit.tone, next)),
                    (hit.step % 4 == 0 ? 0.9f : 0.75f) * s.level, ins);
            }
        }
    }

    void texture(const Section& s, int at, int bars, const std::vector<ChordSpan>& spans) {
        const Instrument& ins = preset(song.voices[TEXTURE]);
        const int spb = steps_per_bar(song);
        // Starts a note every second bar and holds it for three, so neighbours overlap by a bar.
        // In a four-bar section the second note rings one bar past the end.
        for (int b = 0; b < bars; b += 2) {
            const Chord& c = chord_at(spans, b * spb);
            float midi = 74.0f + static_cast<float>(c.root % 7);
            add(at + b * spb, 3 * spb, midi, 0.8f * s.level, ins);
        }
    }

    void drums(const Section& s, int at, int bars, const std::vector<ChordSpan>& spans) {
        const DrumStyle* style = drum_style(s.drums);
        if (!style) return;
        const int spb = steps_per_bar(song);
        if (style->crash) add(at, 1, 0, 0.9f * s.level, drum_kit(Timbre::CRASH));
        for (int b = 0; b < bars; ++b) {
            // Sections of one or two bars have no fill. Longer ones fill the last bar and every
            // eighth: twelve bars give fills at indices 7 and 11.
            bool fill = bars > 2 && (b == bars - 1 || b % 8 == 7);
            for (const DrumRow& row : fill ? style->fill : style->main) {
                for (int step = 0; step < spb && step < static_cast<int>(row.hits.size()); ++step) {
                    float v = hit_velocity(row.hits[static_cast<size_t>(step)]);
                    if (v <= 0) continue;
                    int abs = b * spb + step;
                    float midi = row.midi;
                    // Tunes the timpani to the chord root within 38 to 49. Adding 120 keeps the
                    // sum from going negative before the modulo without changing the pitch class:
                    // key 57 with root 5 gives 144, so 38.
                    if (row.drum == Timbre::TIMPANI) midi = 38.0f + static_cast<float>((song.key + chord_at(spans, abs).root - 38 + 120) % 12);
                    add(at + abs, 1, midi, v * s.level, drum_kit(row.drum));
                }
            }
        }
    }
};

}  // namespace

int steps_per_bar(const Song& song) { return song.beats * 4; }

// Adds up all eight sections, while compose_sections stops at the first one with no bars. The two
// agree only if unused sections come last.
int total_bars(const std::array<Section, 8>& sections) {
    int bars = 0;
    for (const Section& s : sections) bars += s.bars;
    return bars;
}

std::vector<NoteEvent> compose_sections(const Song& song, const std::array<Section, 8>& sections, uint64_t salt) {
    Composer c{song, Rng(hash_mix(static_cast<uint64_t>(song.track), salt)), {}, {}, {}, {}, {}};
    // The themes are seeded by the track alone, so another salt changes the random details in
    // Composer but keeps the tunes.
    for (const Theme& t : song.themes) c.themes.push_back(make_theme(t, song.beats, static_cast<uint64_t>(song.track)));
    const int spb = steps_per_bar(song);
    int at = 0;
    for (const Section& s : sections) {
        if (s.bars == 0) break;
        const int steps = s.bars * spb;
        const auto spans = chord_spans(s.chords, s.bars, spb);
        // Theme 0 means no melody. Without this check melody would index the themes at -1.
        if ((s.parts & (P_LEAD | P_ALT | P_HARM)) && s.theme > 0) {
            if (s.parts & P_LEAD) c.melody(s, at, steps, spans, LEAD);
            if (s.parts & P_ALT) c.melody(s, at, steps, spans, LEAD_ALT);
            if (s.parts & P_HARM) c.melody(s, at, steps, spans, HARMONY);
        }
        if (s.parts & P_PAD) c.pad(s, at, spans);
        if (s.parts & P_COMP) c.comp(s, at, s.bars, spans);
        if (s.parts & P_ARP) c.arpeggio(s, at, steps, spans);
        if (s.parts & P_BASS) c.bass(s, at, s.bars, spans);
        if (s.parts & P_TEX) c.texture(s, at, s.bars, spans);
        if (s.parts & P_DRUMS) c.drums(s, at, s.bars, spans);
        at += steps;
    }
    return c.out;
}

}  // namespace audio
