// Runner scripts: any text either fails with a line-numbered error or gives actions in frame
// order whose numbers stay inside what the kit's pads and keyboard hold.
#include <cstdlib>
#include <string>

#include "platform/kit.h"
#include "script.h"

namespace {
// Checks just the fields that the action's kind uses; the others may hold anything. Key 0 is
// refused, so a key runs from 1 to 255.
bool in_range(const ScriptAction& a) {
    if (a.frame < 0) return false;
    switch (a.kind) {
    case ActionKind::PRESS:
    case ActionKind::RELEASE: return a.key > 0 && a.key < 256;
    case ActionKind::PAD_CONNECT:
    case ActionKind::PAD_DISCONNECT: return a.pad >= 0 && a.pad < MAX_PADS;
    case ActionKind::PAD_BUTTON: return a.pad >= 0 && a.pad < MAX_PADS && a.index >= 0 && a.index < 32 && (a.value == 0 || a.value == 1);
    case ActionKind::PAD_AXIS: return a.pad >= 0 && a.pad < MAX_PADS && a.index >= 0 && a.index < 6 && a.value >= -1000 && a.value <= 1000;
    // A hat value may be -1 or an angle below 36000: 35999 passes, 36000 doesn't.
    case ActionKind::PAD_HAT: return a.pad >= 0 && a.pad < MAX_PADS && a.index >= 0 && a.index < 4 && a.value >= -1 && a.value < 36000;
    case ActionKind::QUIT:
    case ActionKind::DEFEAT_BOSS:
    case ActionKind::HEAL: return true;
    }
    // Reached when the kind matches no case above, which counts as out of range.
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScriptResult r = parse_script(std::string(reinterpret_cast<const char*>(data), size));
    if (!r.ok) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. A failed parse must also hand back no actions.
        if (r.error.rfind("line ", 0) != 0 || !r.actions.empty()) std::abort();
        return 0;
    }
    for (size_t i = 0; i < r.actions.size(); ++i) {
        if (!in_range(r.actions[i])) std::abort();
        // Equal frames are allowed, so several actions can share one frame; only a step backwards
        // aborts.
        if (i > 0 && r.actions[i - 1].frame > r.actions[i].frame) std::abort();
    }
    return 0;
}
