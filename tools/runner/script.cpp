/*
 * Turns the text of an input script into a list of timed actions ordered by frame. parse_script
 * cuts the text into lines, drops comments and blanks, and hands each remaining line to
 * parse_line, which fills one action or returns an error text. The first bad line ends the parse,
 * and its number goes in front of the error.
 */
#include "script.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "services/key_names.h"

namespace {

// An axis is stored as its position in this table, so the order matters: RX becomes index 3.
constexpr const char* AXIS_NAMES[6] = {"X", "Y", "Z", "RX", "RY", "RZ"};

bool parse_int(const std::string& word, long lo, long hi, int* out) {
    // strtol would read an empty word as 0 and report no error, so a missing number has to be
    // refused here.
    if (word.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

std::string trim(const std::string& s) {
    // The carriage return is included so that scripts with Windows line ends parse the same.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Parses one non-empty line; returns an error text, empty when fine.
std::string parse_line(const std::string& line, ScriptAction* a) {
    std::istringstream in(line);
    std::string frame_word, verb;
    in >> frame_word >> verb;
    if (!parse_int(frame_word, 0, INT_MAX, &a->frame)) return "expected a frame number, got '" + frame_word + "'";
    std::string rest;
    // The remainder is taken whole, not word by word, because key names may contain spaces: "120
    // press L SHIFT" leaves "L SHIFT".
    std::getline(in, rest);
    rest = trim(rest);
    if (verb == "press" || verb == "release") {
        int code = scan_code_of_name(rest.c_str());
        if (code < 0) return "unknown key '" + rest + "' (use a name of the key-name table, e.g. Z, UP, L SHIFT)";
        a->kind = verb == "press" ? ActionKind::PRESS : ActionKind::RELEASE;
        a->key = code;
        return "";
    }
    // The actions that take nothing after their verb; the last two are test helpers.
    struct BareVerb {
        const char* name;
        ActionKind kind;
    };
    static constexpr BareVerb BARE_VERBS[] = {
        {"quit", ActionKind::QUIT}, {"defeat-boss", ActionKind::DEFEAT_BOSS}, {"heal", ActionKind::HEAL}};
    for (const BareVerb& b : BARE_VERBS) {
        if (verb != b.name) continue;
        if (!rest.empty()) return "'" + verb + "' takes nothing after it";
        a->kind = b.kind;
        return "";
    }
    if (verb != "pad") return "expected press, release, pad or quit (or defeat-boss, heal), got '" + verb + "'";

    std::istringstream pin(rest);
    std::string pad_word, what, w1, w2, extra;
    // Words that are not there stay empty and fail the checks below; extra is filled only when
    // there is one word too many.
    pin >> pad_word >> what >> w1 >> w2 >> extra;
    if (!parse_int(pad_word, 0, 15, &a->pad)) return "expected a pad number 0-15, got '" + pad_word + "'";
    if (what == "connect" || what == "disconnect") {
        if (!w1.empty()) return "'" + what + "' takes nothing after it";
        a->kind = what == "connect" ? ActionKind::PAD_CONNECT : ActionKind::PAD_DISCONNECT;
        return "";
    }
    if (!extra.empty()) return "unexpected '" + extra + "' at the end";
    if (what == "button") {
        if (!parse_int(w1, 0, 31, &a->index)) return "expected a button number 0-31, got '" + w1 + "'";
        if (w2 != "down" && w2 != "up") return "expected down or up, got '" + w2 + "'";
        a->kind = ActionKind::PAD_BUTTON;
        a->value = w2 == "down" ? 1 : 0;
        return "";
    }
    if (what == "axis") {
        auto it = std::find(std::begin(AXIS_NAMES), std::end(AXIS_NAMES), w1);
        if (it == std::end(AXIS_NAMES)) return "expected an axis X Y Z RX RY RZ, got '" + w1 + "'";
        if (!parse_int(w2, -1000, 1000, &a->value)) return "expected an axis value -1000..1000, got '" + w2 + "'";
        a->kind = ActionKind::PAD_AXIS;
        a->index = static_cast<int>(it - std::begin(AXIS_NAMES));
        return "";
    }
    if (what == "hat") {
        if (!parse_int(w1, 0, 3, &a->index)) return "expected a hat number 0-3, got '" + w1 + "'";
        if (!parse_int(w2, -1, 35999, &a->value)) return "expected a hat angle -1..35999, got '" + w2 + "'";
        a->kind = ActionKind::PAD_HAT;
        return "";
    }
    return "expected connect, disconnect, button, axis or hat, got '" + what + "'";
}

}  // namespace

ScriptResult parse_script(const std::string& text) {
    ScriptResult r;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line. Skipped lines have
        // already been counted, so error numbers match the file.
        std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        // A fresh action for each line, so fields the verb does not set keep their defaults.
        ScriptAction a;
        std::string err = parse_line(line, &a);
        if (!err.empty()) {
            r.ok = false;
            r.error = "line " + std::to_string(number) + ": " + err;
            // Actions from the good lines before the error are dropped too, so a failed result
            // never holds half a script.
            r.actions.clear();
            return r;
        }
        r.actions.push_back(a);
    }
    // The runner walks the list forward and stops at the first action beyond the current frame, so
    // an early action left behind a later one would come too late. The sort must be stable: with
    // "10 press Z", "5 press UP", "10 release Z", UP moves to the front and Z is still pressed
    // before it is released.
    std::stable_sort(r.actions.begin(), r.actions.end(),
                     [](const ScriptAction& x, const ScriptAction& y) { return x.frame < y.frame; });
    return r;
}
