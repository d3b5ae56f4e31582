// Scan codes and their printable names, in the order the key-configuration screen lists them.
#pragma once

struct KeyName {
    int scan_code;
    const char* name;
};

constexpr int KEY_NAME_COUNT = 109;
extern const KeyName KEY_NAMES[KEY_NAME_COUNT + 1];   // ends with an entry whose name is empty

// Scan codes the game reads directly.
enum ScanCode {
    KEY_ESCAPE = 0x01, KEY_Q = 0x10, KEY_Z = 0x2C, KEY_X = 0x2D, KEY_UP = 0xC8, KEY_DOWN = 0xD0,
    KEY_LEFT = 0xCB, KEY_RIGHT = 0xCD,
};

// The name of a scan code, or nullptr when the table has none.
const char* key_name_of(int scan_code);
// The scan code of a name ("Z", "L SHIFT", "F11"), or -1.
int scan_code_of_name(const char* name);
