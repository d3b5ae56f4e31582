// KeyConfig.ini as it may arrive from disk: any text parses to a table that formats and
// re-reads to itself, and whose bindings read and print without reaching past any table.
#include <cstdlib>
#include <cstring>
#include <string>

#include "services/binding_text.h"
#include "services/key_config.h"

namespace {
bool same(const KeyConfig& a, const KeyConfig& b) {
    for (int i = 0; i < BINDING_COUNT; ++i) {
        const Binding &x = a.bindings[i], &y = b.bindings[i];
        if (x.PadNo != y.PadNo || x.DirectInputType != y.DirectInputType || x.SubInfo0 != y.SubInfo0 ||
            x.SubInfo1 != y.SubInfo1)
            return false;
    }
    return true;
}

// Every pad connected with every input at an extreme, every key held.
InputSnapshot everything_held() {
    InputSnapshot in{};
    for (int p = 0; p < MAX_PADS; ++p) {
        in.pad_connected[p] = true;
        JoyState& j = in.pads[p];
        j.x = j.z = j.ry = -1000;
        j.y = j.rx = j.rz = 1000;
        for (int& pov : j.pov) pov = 9000;
        for (auto& b : j.buttons) b = 128;
    }
    std::memset(in.keys, 1, sizeof in.keys);
    return in;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const InputSnapshot held = everything_held();
    std::string text(reinterpret_cast<const char*>(data), size);
    KeyConfig k = DEFAULT_KEY_CONFIG;
    parse_key_config(text, &k);

    KeyConfig back = DEFAULT_KEY_CONFIG;
    parse_key_config(format_key_config(k), &back);
    if (!same(back, k)) std::abort();

    for (const Binding& b : k.bindings) {
        int v = binding_value(b, held);
        if (v < 0 || v > 1000) std::abort();
        (void)binding_text(b);
    }
    return 0;
}
