// SDL keyboard and pads mapped onto the DirectInput-style state the game reads.
#include "platform/input_devices.h"

#include <SDL.h>

#include <algorithm>

#include "platform/kit_state.h"

namespace kit {

namespace {

// One table row: an SDL physical key and the code that indexes g_input.keys. A uint8_t can't run
// past the 256 entries.
struct ScanPair {
    SDL_Scancode sdl;
    uint8_t dik;
};

// Physical keys by position. Keys that only a Japanese board has map to their own codes.
constexpr ScanPair SCAN_TABLE[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09}, {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x90}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12}, {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15}, {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18}, {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27}, {SDL_SCANCODE_APOSTROPHE, 0x92},
    {SDL_SCANCODE_GRAVE, 0x94}, {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32}, {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38}, {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42}, {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49}, {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51}, {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58}, {SDL_SCANCODE_INTERNATIONAL2, 0x70},
    {SDL_SCANCODE_INTERNATIONAL1, 0x73}, {SDL_SCANCODE_INTERNATIONAL4, 0x79},
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B}, {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
    {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_RALT, 0xB8}, {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7}, {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB}, {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0}, {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_LGUI, 0xDB}, {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
};

// Scales SDL's -32768..32767 to the range of JoyState: 16384 becomes 500 and 32767 becomes 1000.
// The negative end is one longer, but the division truncates it to -1000 as well.
int to_thousand(int sdl_axis) {
    return std::clamp(sdl_axis * 1000 / 32767, -1000, 1000);
}

// Angles run clockwise from up in hundredths of a degree. Centred and impossible mixes such as up
// with down match no case and give -1.
int hat_angle(Uint8 hat) {
    switch (hat) {
        case SDL_HAT_UP: return 0;
        case SDL_HAT_RIGHTUP: return 4500;
        case SDL_HAT_RIGHT: return 9000;
        case SDL_HAT_RIGHTDOWN: return 13500;
        case SDL_HAT_DOWN: return 18000;
        case SDL_HAT_LEFTDOWN: return 22500;
        case SDL_HAT_LEFT: return 27000;
        case SDL_HAT_LEFTUP: return 31500;
        default: return -1;
    }
}

// The hats need -1, since the 0 left by the initialiser would mean up. Both refresh functions
// start from this state, so an input that the device lacks reads as released.
JoyState released_state() {
    JoyState s{};
    for (int& p : s.pov) p = -1;
    return s;
}

// The device test matters because an empty slot or a scripted pad may hold an id that belongs to
// no open device.
PadSlot* slot_of_instance(SDL_JoystickID id) {
    for (PadSlot& p : g_input.pads)
        if (p.device && p.instance_id == id) return &p;
    return nullptr;
}

// Puts a device in the first slot that is free of both real and scripted pads; with none left, the
// device is ignored. The index is good only for opening, as it can shift when pads come and go, so
// the slot remembers the instance id.
void open_device(int device_index) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    // SDL also sends an added event for pads present at start, which input_devices_open may have
    // opened already. Without this test one pad would take two slots.
    if (slot_of_instance(id)) return;
    PadSlot* slot = nullptr;
    // A slot that is connected but has no device is a scripted pad and must not be taken over.
    for (PadSlot& p : g_input.pads)
        if (!p.device && !p.connected) { slot = &p; break; }
    if (!slot) return;
    // Pads that SDL has a mapping for are read in one fixed layout; the others keep their raw axis
    // and button numbers.
    if (SDL_IsGameController(device_index)) {
        SDL_GameController* gc = SDL_GameControllerOpen(device_index);
        if (!gc) return;
        // The slot is written only after the open succeeds, so a failed open leaves it free.
        slot->device = gc;
        slot->is_controller = true;
    } else {
        SDL_Joystick* js = SDL_JoystickOpen(device_index);
        if (!js) return;
        slot->device = js;
        slot->is_controller = false;
    }
    slot->instance_id = id;
    slot->connected = true;
    slot->state = released_state();
}

// The device pointer carries no type, so is_controller has to pick the matching close call.
// Clearing the pointer and connected then makes the slot free for the next pad.
void close_slot(PadSlot& p) {
    if (p.device) {
        if (p.is_controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(p.device));
        else SDL_JoystickClose(static_cast<SDL_Joystick*>(p.device));
    }
    p.device = nullptr;
    p.instance_id = -1;
    p.connected = false;
    // An unplugged pad reads as released, so a held binding lets go.
    p.state = released_state();
}

// Known pads in the usual layout: A B X Y LB RB Back Start = buttons 0..7, d-pad as hat 0.
void refresh_controller(PadSlot& p) {
    auto* gc = static_cast<SDL_GameController*>(p.device);
    JoyState& s = p.state;
    s = released_state();
    s.x = to_thousand(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTX));
    s.y = to_thousand(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTY));
    // Both triggers share one axis: the left alone goes up to 1000, the right alone down to -1000,
    // and pulled equally they cancel to 0.
    s.z = to_thousand(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_TRIGGERLEFT) -
                      SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    s.rx = to_thousand(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_RIGHTX));
    s.ry = to_thousand(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_RIGHTY));
    // The position in this list is the button number in JoyState. Entries 8 to 10, the stick
    // clicks and the guide button, lie past the eight that read_pad reports.
    constexpr SDL_GameControllerButton ORDER[] = {
        SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
        SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_LEFTSTICK,
        SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_GUIDE};
    for (size_t i = 0; i < std::size(ORDER); ++i)
        s.buttons[i] = SDL_GameControllerGetButton(gc, ORDER[i]) ? 128 : 0;
    // The four d-pad buttons are gathered into an SDL hat mask so that hat_angle serves both kinds
    // of pad: up with right gives 4500.
    Uint8 hat = 0;
    if (SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_DPAD_UP)) hat |= SDL_HAT_UP;
    if (SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) hat |= SDL_HAT_DOWN;
    if (SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) hat |= SDL_HAT_LEFT;
    if (SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) hat |= SDL_HAT_RIGHT;
    s.pov[0] = hat_angle(hat);
}

// Raw devices are read in their own numbering, so what button 0 or axis 2 is depends on the
// hardware. Each count is capped to what JoyState can hold.
void refresh_joystick(PadSlot& p) {
    auto* js = static_cast<SDL_Joystick*>(p.device);
    JoyState& s = p.state;
    s = released_state();
    int* axes[6] = {&s.x, &s.y, &s.z, &s.rx, &s.ry, &s.rz};
    // Eight is the six named axes plus the two sliders: axis 6 goes to slider[0] and axis 7 to
    // slider[1].
    int naxes = std::min(SDL_JoystickNumAxes(js), 8);
    for (int a = 0; a < naxes; ++a) {
        int v = to_thousand(SDL_JoystickGetAxis(js, a));
        if (a < 6) *axes[a] = v;
        else s.slider[a - 6] = v;
    }
    int nhats = std::min(SDL_JoystickNumHats(js), 4);
    for (int h = 0; h < nhats; ++h) s.pov[h] = hat_angle(SDL_JoystickGetHat(js, h));
    int nbuttons = std::min(SDL_JoystickNumButtons(js), 32);
    for (int b = 0; b < nbuttons; ++b) s.buttons[b] = SDL_JoystickGetButton(js, b) ? 128 : 0;
}

}  // namespace

// No entry in the table has the code 0, so 0 can stand for a key without one.
int scan_code_of_sdl(int sdl_scancode) {
    for (const ScanPair& p : SCAN_TABLE)
        if (p.sdl == sdl_scancode) return p.dik;
    return 0;
}

// Picks up the pads already plugged in; later ones arrive through input_devices_handle_event.
void input_devices_open() {
    int n = SDL_NumJoysticks();
    for (int i = 0; i < n; ++i) open_device(i);
}

// Scripted pads have no device and stay connected.
void input_devices_close() {
    for (PadSlot& p : g_input.pads)
        if (p.device) close_slot(p);
}

// Keys are tracked here from events, while pads only come and go here; their axes and buttons are
// read later by refresh_real_pad.
void input_devices_handle_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int code = scan_code_of_sdl(e.key.keysym.scancode);
            // Key repeat sends further key-downs, which just store 1 again. Keys without a code
            // are dropped.
            if (code) g_input.keys[code] = e.type == SDL_KEYDOWN ? 1 : 0;
            break;
        }
        // Only the real keys are cleared on focus loss; injected ones stay down until the script
        // releases them.
        case SDL_WINDOWEVENT:
            // Keys released while another window had focus never send their key-up.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) std::fill(std::begin(g_input.keys), std::end(g_input.keys), 0);
            break;
        case SDL_JOYDEVICEADDED:
            // In an added event which is a device index, but in a removed event it is an instance
            // id, hence the different lookups.
            open_device(e.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            // A removal for a pad that never got a slot finds nothing and is ignored.
            if (PadSlot* p = slot_of_instance(e.jdevice.which)) close_slot(*p);
            break;
        default:
            break;
    }
}

// Called by read_joystick: the live state of a real pad.
void refresh_real_pad(PadSlot& p) {
    if (!p.device) return;
    // The flag set when the device was opened decides how the pointer is cast, so it must always
    // match the device.
    if (p.is_controller) refresh_controller(p);
    else refresh_joystick(p);
}

}  // namespace kit
