/*
 * Holds the single talk state, resets it for a scene, and copies each line's text into its fixed
 * buffer.
 */
#include "story/talk_state.h"

#include <cstring>

#include "services/manifests.h"

TalkState g_talk;

void reset_talk(int partner_y) {
    TalkState& t = g_talk;
    t.line = 0;
    t.talk_active = false;
    t.player_pose = POSE_HIDDEN;
    t.player_face = 0;
    t.player_x = -600;
    t.player_y = 160;
    t.partner_pose = POSE_HIDDEN;
    t.partner_face = 0;
    t.partner_x = 1280;
    t.partner_y = partner_y;
    t.text[0] = '\0';
    t.box_width = 0;
    t.entered_line = -1;
    for (int i = 0; i < TALK_PROP_COUNT; ++i) t.props[i] = TalkProp{0, false, 0, 0, g_common.talk_frame[i]};
}

void set_talk_text(const char* text) {
    size_t n = std::strlen(text);
    if (n >= TALK_TEXT_BYTES) {
        // After one ASCII byte, three-byte characters start at 1, 4 and so on to 253, so 255 backs
        // up to 253.
        n = TALK_TEXT_BYTES - 1;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;  // not inside a character
    }
    std::memcpy(g_talk.text, text, n);
    g_talk.text[n] = '\0';
}
