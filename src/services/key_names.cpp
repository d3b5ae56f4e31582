/*
 * Maps keyboard scan codes to display names and back by walking one table from the start, so the
 * first match wins in both directions.
 */
#include "services/key_names.h"

#include <cstring>

// The last entry, with its empty name, ends both searches and is not a key. A new key goes before
// it and needs KEY_NAME_COUNT raised to match. The two Enter keys have separate codes, 0x1C and
// 0x9C, so they can be told apart.
const KeyName KEY_NAMES[KEY_NAME_COUNT + 1] = {
    {0x0E, "BACK"}, {0x0F, "TAB"}, {0x1C, "ENTER"}, {0x2A, "L SHIFT"}, {0x36, "R SHIFT"},
    {0x1D, "L CONTROL"}, {0x9D, "R CONTROL"}, {0x01, "ESCAPE"}, {0x39, "SPACE"}, {0xC9, "PAGE UP"},
    {0xD1, "PAGE DOWN"}, {0xCF, "END"}, {0xC7, "HOME"}, {0xCB, "LEFT"}, {0xC8, "UP"}, {0xCD, "RIGHT"},
    {0xD0, "DOWN"}, {0xD2, "INSERT"}, {0xD3, "DELETE"}, {0x0C, "-"}, {0x7D, "\\"}, {0x90, "^"},
    {0x34, "."}, {0x35, "/"}, {0x38, "L ALT"}, {0xB8, "R ALT"}, {0x46, "SCROLL LOCK"}, {0x27, ";"},
    {0x92, ":"}, {0x1A, "["}, {0x1B, "]"}, {0x91, "@"}, {0x2B, "BACK SLASH"}, {0x33, ","},
    {0x94, "KANJI"}, {0x79, "CONVERT"}, {0x7B, "NO CONVERT"}, {0x70, "KANA"}, {0xDD, "APPS"},
    {0x3A, "CAPS LOCK"}, {0xB7, "PRINT SCREEN"}, {0xC5, "PAUSE BREAK"}, {0xDB, "L WIN"}, {0xDC, "R WIN"},
    {0x45, "NUM LOCK"}, {0x52, "NUMPAD 0"}, {0x4F, "NUMPAD 1"}, {0x50, "NUMPAD 2"}, {0x51, "NUMPAD 3"},
    {0x4B, "NUMPAD 4"}, {0x4C, "NUMPAD 5"}, {0x4D, "NUMPAD 6"}, {0x47, "NUMPAD 7"}, {0x48, "NUMPAD 8"},
    {0x49, "NUMPAD 9"}, {0x37, "NUMPAD *"}, {0x4E, "NUMPAD +"}, {0x4A, "NUMPAD -"}, {0x53, "NUMPAD ."},
    {0xB5, "NUMPAD /"}, {0x9C, "NUMPAD ENTER"}, {0x3B, "F1"}, {0x3C, "F2"}, {0x3D, "F3"}, {0x3E, "F4"},
    {0x3F, "F5"}, {0x40, "F6"}, {0x41, "F7"}, {0x42, "F8"}, {0x43, "F9"}, {0x44, "F10"}, {0x57, "F11"},
    {0x58, "F12"}, {0x1E, "A"}, {0x30, "B"}, {0x2E, "C"}, {0x20, "D"}, {0x12, "E"}, {0x21, "F"},
    {0x22, "G"}, {0x23, "H"}, {0x17, "I"}, {0x24, "J"}, {0x25, "K"}, {0x26, "L"}, {0x32, "M"},
    {0x31, "N"}, {0x18, "O"}, {0x19, "P"}, {0x10, "Q"}, {0x13, "R"}, {0x1F, "S"}, {0x14, "T"},
    {0x16, "U"}, {0x2F, "V"}, {0x11, "W"}, {0x2D, "X"}, {0x15, "Y"}, {0x2C, "Z"}, {0x0B, "0"},
    {0x02, "1"}, {0x03, "2"}, {0x04, "3"}, {0x05, "4"}, {0x06, "5"}, {0x07, "6"}, {0x08, "7"},
    {0x09, "8"}, {0x0A, "9"}, {0, ""},
};

// The search stops at the end entry before comparing its code, so scan code 0 finds no name.
const char* key_name_of(int scan_code) {
    for (const KeyName* k = KEY_NAMES; *k->name; ++k)
        if (k->scan_code == scan_code) return k->name;
    // Callers must expect null for a code outside the table; binding_text shows UNKNOWN then.
    return nullptr;
}

// The name must match exactly, capitals and spaces included: "L SHIFT" gives 0x2A, "l shift" gives
// -1. A null name also gives -1, which no entry uses as a code.
int scan_code_of_name(const char* name) {
    if (!name) return -1;
    for (const KeyName* k = KEY_NAMES; *k->name; ++k)
        if (std::strcmp(k->name, name) == 0) return k->scan_code;
    return -1;
}
