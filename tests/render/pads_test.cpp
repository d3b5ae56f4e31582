// Pads coming and going while the game runs, through SDL's virtual joysticks.
#include "render_support.h"

using namespace render_test;

namespace {

// Plugs in a virtual joystick, holds inputs on it, detaches it while they are held and plugs in
// another, checking the pad count and readings at each stage. pump() runs process_messages() three
// times between each change and the checks that depend on it. One JoyState serves the whole test,
// so values from an earlier read are still in it when the next begins.
void pump() {
    for (int i = 0; i < 3; ++i) process_messages();
}

}  // namespace

TEST(Pads, PlugPressUnplugWhileHeldReadsReleased) {
    pump();
    int before = get_pad_count();
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 12, 1);
    ASSERT_GE(device, 0) << SDL_GetError();
    pump();
    ASSERT_EQ(get_pad_count(), before + 1);
    int pad = before;
    SDL_Joystick* js = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(js, nullptr);
    SDL_JoystickSetVirtualButton(js, 0, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(js, 0, 32767);
    SDL_JoystickSetVirtualHat(js, 0, SDL_HAT_LEFT);
    pump();
    JoyState s{};
    ASSERT_TRUE(read_joystick(pad, &s));
    EXPECT_EQ(s.buttons[0], 128);
    EXPECT_EQ(s.x, 1000);
    EXPECT_EQ(s.pov[0], 27000);
    if (pad == 0) {
        // Both directions are expected at once: the axis is pushed fully right while the hat
        // points left.
        EXPECT_EQ(read_pad() & (PAD_1 | PAD_RIGHT | PAD_LEFT), PAD_1 | PAD_RIGHT | PAD_LEFT);
    }

    SDL_JoystickDetachVirtual(device);  // pulled out with the button still held
    pump();
    EXPECT_EQ(get_pad_count(), before);
    // s still holds the pressed values here, so the checks below show that a failed read also
    // resets it.
    EXPECT_FALSE(read_joystick(pad, &s));
    EXPECT_EQ(s.buttons[0], 0);
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.pov[0], -1);
    if (pad == 0) {
        EXPECT_EQ(read_pad(), 0u);
    }

    int again = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 12, 1);
    ASSERT_GE(again, 0);
    pump();
    EXPECT_EQ(get_pad_count(), before + 1);
    ASSERT_TRUE(read_joystick(pad, &s));
    EXPECT_EQ(s.buttons[0], 0);                // comes back released
    SDL_JoystickDetachVirtual(again);
    pump();
}
