/*
 * Turns a binding into the words a player reads, choosing the wording by its kind: a key gets its
 * name from the key table, a pad source its pad number and then the axis, hat or button.
 */
#include "services/binding_text.h"

#include <cstdio>

#include "services/key_names.h"

namespace {

// Axis kinds 0-5: the word for a negative and a positive direction, and what follows it.
struct AxisText {
    const char* negative;
    const char* positive;
    const char* suffix;
};
constexpr AxisText AXIS_TEXTS[6] = {
    {" LEFT", " RIGHT", ""}, {" UP", " DOWN", ""}, {" -", " +", "Z"},
    {" -", " +", "Rx"},      {" -", " +", "Ry"},   {" -", " +", "Rz"},
};

// The result is cut at 63 characters; b is ignored when fmt has a single number.
std::string format(const char* fmt, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, fmt, a, b);
    return text;
}

}  // namespace

std::string binding_text(const Binding& b) {
    int kind = b.DirectInputType;
    if (kind == KIND_KEY) {
        const char* name = key_name_of(b.SubInfo0);
        return std::string("Key ") + (name ? name : "UNKNOWN");
    }
    std::string pad = format("Pad No.%d", b.PadNo);
    if (kind >= KIND_AXIS_X && kind <= KIND_AXIS_RZ) {
        // Pad 0 on the Z axis with SubInfo0 1 reads "Pad No.0 +Z".
        const AxisText& t = AXIS_TEXTS[kind];
        return pad + (b.SubInfo0 <= 0 ? t.negative : t.positive) + t.suffix;
    }
    // The hat angle is stored in hundredths of a degree: 9000 reads as 90°.
    if (kind == KIND_HAT) return pad + format(" POV %d Angle %d°", b.SubInfo0, b.SubInfo1 / 100);
    if (kind == KIND_BUTTON) return pad + format(" BUTTON %d", b.SubInfo0);
    return "";
}

std::string binding_text(int index) {
    if (index < 0 || index >= BINDING_COUNT) return "";
    return binding_text(g_key_config.bindings[index]);
}
