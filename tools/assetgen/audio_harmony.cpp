/*
 * Reads chord text into pitches and answers the sequencer's questions about which notes fit. A
 * section's text is cut into bars and chords, each parsed into a root and tones relative to the
 * tonic, and laid out as step spans that can be looked up by step. The pitch functions then add
 * the key to those relative values to place, nudge or stack MIDI notes. Comparisons between notes
 * and chords are made on pitch classes, so octaves drop out.
 */
#include "audio_harmony.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace audio {

namespace {

// Indexed by the numeric value of Mode, so the rows must stay in the order of that enum.
constexpr std::array<int, 7> MODE_SCALES[] = {
    {0, 2, 4, 5, 7, 9, 11},  // major
    {0, 2, 3, 5, 7, 8, 10},  // natural minor
    {0, 2, 3, 5, 7, 9, 10},  // dorian
    {0, 2, 3, 5, 7, 8, 11},  // harmonic minor
    {0, 1, 4, 5, 7, 8, 10},  // phrygian dominant
    {0, 2, 4, 6, 7, 9, 11},  // lydian
    {0, 2, 4, 5, 7, 9, 10},  // mixolydian
};

// Offsets are those of the major scale whatever the mode, so the sixth-degree chord of natural
// minor is spelled with a flat: bVI is 9 - 1 = 8.
struct Numeral {
    std::string_view text;
    int semitones;
};
// Longest spellings first so that "IV" is not read as "I".
constexpr Numeral NUMERALS[] = {{"VII", 11}, {"III", 4}, {"VI", 9}, {"IV", 5}, {"II", 2}, {"V", 7}, {"I", 0}};

// The second modulo brings negative values into 0..11: -1 becomes 11.
int pitch_class(int p) { return ((p % 12) + 12) % 12; }

}  // namespace

const std::array<int, 7>& scale_of(Mode m) { return MODE_SCALES[static_cast<int>(m)]; }

// Reads the token from left to right, cutting off each part as it is recognised. "bVII7" starts at
// -1, adds 11 for a root of 10, and ends with the tones 0, 4, 7, 10.
Chord parse_chord(std::string_view token) {
    const std::string_view whole = token;
    Chord c;
    if (!token.empty() && (token[0] == 'b' || token[0] == '#')) {
        c.root = token[0] == 'b' ? -1 : 1;
        token.remove_prefix(1);
    }
    bool found = false, minor = false;
    for (const Numeral& n : NUMERALS) {
        std::string_view head = token.substr(0, n.text.size());
        if (head.size() != n.text.size()) continue;
        std::string up(head);
        for (char& ch : up) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        bool all_lower = std::all_of(head.begin(), head.end(), [](char ch) { return std::islower(ch); });
        bool all_upper = std::all_of(head.begin(), head.end(), [](char ch) { return std::isupper(ch); });
        // Mixed case does not match here. "Iv" is refused as IV, then taken as I, and the leftover
        // "v" throws as an unknown suffix.
        if (up != n.text || (!all_lower && !all_upper)) continue;
        c.root += n.semitones;
        minor = all_lower;
        token.remove_prefix(n.text.size());
        found = true;
        break;
    }
    if (!found) throw std::invalid_argument("unknown chord numeral '" + std::string(whole) + "'");
    c.root = pitch_class(c.root);
    int third = minor ? 3 : 4, fifth = 7;
    int seventh = -1, added = -1;
    while (!token.empty()) {
        if (token.starts_with("o")) { third = 3; fifth = 6; token.remove_prefix(1); }
        else if (token.starts_with("+")) { fifth = 8; token.remove_prefix(1); }
        else if (token.starts_with("sus")) { third = 5; token.remove_prefix(3); }
        else if (token.starts_with("M7")) { seventh = 11; token.remove_prefix(2); }
        else if (token.starts_with("7")) { seventh = fifth == 6 ? 9 : 10; token.remove_prefix(1); }
        else if (token.starts_with("add9")) { added = 14; token.remove_prefix(4); }
        else throw std::invalid_argument("unknown chord suffix in '" + std::string(whole) + "'");
    }
    c.tones = {0, third, fifth};
    if (seventh > 0) c.tones.push_back(seventh);
    if (added > 0) c.tones.push_back(added);
    std::sort(c.tones.begin(), c.tones.end());
    return c;
}

std::vector<ChordSpan> chord_spans(const char* chords, int bars, int steps_per_bar) {
    std::vector<std::vector<std::string_view>> per_bar;
    std::string_view text = chords;
    while (!text.empty()) {
        size_t skip = text.find_first_not_of(' ');
        if (skip == std::string_view::npos) break;
        text.remove_prefix(skip);
        size_t end = text.find(' ');
        std::string_view bar = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
        std::vector<std::string_view> parts;
        while (!bar.empty()) {
            size_t dot = bar.find('.');
            parts.push_back(bar.substr(0, dot));
            bar.remove_prefix(dot == std::string_view::npos ? bar.size() : dot + 1);
        }
        per_bar.push_back(parts);
    }
    if (per_bar.empty()) throw std::invalid_argument("a section has no chords");
    std::vector<ChordSpan> spans;
    for (int b = 0; b < bars; ++b) {
        const auto& parts = per_bar[static_cast<size_t>(b) % per_bar.size()];
        const int n = static_cast<int>(parts.size());
        for (int i = 0; i < n; ++i) {
            // Multiplying before dividing leaves no gap or overlap when the split is uneven: three
            // chords in 16 steps start at 0, 5 and 10, and the last ends at 16.
            int start = b * steps_per_bar + steps_per_bar * i / n;
            int end = b * steps_per_bar + steps_per_bar * (i + 1) / n;
            Chord c = parse_chord(parts[static_cast<size_t>(i)]);
            // The comparison also reaches across bar lines, so one span can cover several bars.
            if (!spans.empty() && spans.back().chord.root == c.root && spans.back().chord.tones == c.tones)
                spans.back().end = end;  // a repeated chord is held, not restruck
            else
                spans.push_back({start, end, std::move(c)});
        }
    }
    return spans;
}

// Relies on spans being in order and not empty. A step past the end gets the last chord.
const Chord& chord_at(const std::vector<ChordSpan>& spans, int step) {
    for (const ChordSpan& s : spans)
        if (step < s.end) return s.chord;
    return spans.back().chord;
}

int degree_pitch(Mode m, int key, int degree) {
    const auto& sc = scale_of(m);
    // Rounds down for negative degrees, so the index stays in 0..6. Degree -1 gives octave -1 and
    // index 6, the seventh just below the tonic; -7 gives index 0, a full octave down.
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int idx = degree - octave * 7;
    return key + 12 * octave + sc[static_cast<size_t>(idx)];
}

int snap_to_chord(int pitch, int key, const Chord& c, int ceiling) {
    int best = pitch, best_dist = 1000;
    // Six semitones either way cover every pitch class. In C major, 62 lies two from both 60 and
    // 64 over the tonic chord, and takes 60.
    for (int d = -6; d <= 6; ++d) {
        int p = pitch + d;
        // The ceiling itself is excluded.
        if (p >= ceiling) continue;
        int rel = pitch_class(p - key - c.root);
        // Tones may exceed an octave, so the ninth, 14, is compared as 2.
        bool tone = std::any_of(c.tones.begin(), c.tones.end(), [&](int t) { return t % 12 == rel; });
        if (tone && (std::abs(d) < best_dist || (std::abs(d) == best_dist && p < best))) {
            best = p;
            best_dist = std::abs(d);
        }
    }
    // Nothing in reach lay under the ceiling. The second search runs from ceiling - 18 to ceiling
    // - 6, so its result stays below, and the default ceiling keeps it from recursing again.
    if (best_dist == 1000 && ceiling < 1000) return snap_to_chord(ceiling - 12, key, c);
    return best;
}

// Only tones outside the scale pull, and only on scale notes a semitone away. In A natural minor
// over V, the chord's G sharp draws both G and A to it; other notes pass unchanged.
int fit_to_chord(int pitch, int key, Mode m, const Chord& c) {
    const auto& sc = scale_of(m);
    auto in_scale = [&](int pc) { return std::find(sc.begin(), sc.end(), pitch_class(pc - key)) != sc.end(); };
    for (int t : c.tones) {
        int ct = pitch_class(key + c.root + t);
        if (in_scale(ct)) continue;
        for (int d : {-1, 1})
            if (pitch_class(pitch + d) == ct && in_scale(pitch)) return pitch + d;
    }
    return pitch;
}

// Tries each chord tone as the bottom note at each place in the range and keeps the cheapest
// stack. At most four tones are used, so a seventh chord with an added ninth loses the ninth.
std::vector<int> voice_chord(const Chord& c, int key, const std::vector<int>& previous, int low, int high) {
    const int n = std::min<int>(4, static_cast<int>(c.tones.size()));
    std::vector<int> best;
    long best_cost = -1;
    for (int inversion = 0; inversion < n; ++inversion) {
        for (int base = low; base <= high; ++base) {
            if (pitch_class(base - key - c.root - c.tones[static_cast<size_t>(inversion)]) != 0) continue;
            std::vector<int> v{base};
            for (int k = 1; k < n; ++k) {
                int tone = key + c.root + c.tones[static_cast<size_t>((inversion + k) % n)];
                // Each voice takes the nearest pitch above the last one that has the next tone's
                // class.
                int p = v.back() + 1;
                while (pitch_class(p - tone) != 0) ++p;
                v.push_back(p);
            }
            if (v.back() > high) continue;
            long cost = 0;
            if (previous.empty()) {
                cost = std::abs((v.front() + v.back()) / 2 - (low + high) / 2);
            } else {
                // Cost is the total movement of the voices. From 60, 64, 67 to an F major chord,
                // 60, 65, 69 costs 0 + 1 + 2 = 3, while 65, 69, 72 costs 15. Voices beyond the
                // previous count are measured from its top note.
                for (size_t k = 0; k < v.size(); ++k) cost += std::abs(v[k] - previous[std::min(k, previous.size() - 1)]);
            }
            if (best_cost < 0 || cost < best_cost) {
                best_cost = cost;
                best = v;
            }
        }
    }
    if (best.empty()) throw std::invalid_argument("no voicing fits the range");
    return best;
}

}  // namespace audio
