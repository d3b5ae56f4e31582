/*
 * Turns the pause menu's answer into a scene result, and that result into the way a talk ends, so
 * play and talk frames leave by the same path.
 */
#include "shell/talk_phase.h"

#include "core/game_state.h"
#include "menus/pause_menu.h"
#include "services/manifests.h"
#include "services/music_tracks.h"

SceneResult scene_pause_check() {
    switch (check_pause_menu()) {
        case PAUSE_TO_TITLE:
            g_game.music_slot = SLOT_SILENCE;
            reload_all_media();
            return RESULT_TITLE;
        case PAUSE_QUIT: return RESULT_QUIT;
        default: return RESULT_CARRY_ON;
    }
}

// By the time this returns TITLE, scene_pause_check has already silenced the music and reloaded
// the media.
int talk_pause_check() {
    switch (scene_pause_check()) {
        case RESULT_TITLE: return static_cast<int>(TalkPhaseEnd::TITLE);
        case RESULT_QUIT: return static_cast<int>(TalkPhaseEnd::ESCAPE);
        default: return RESULT_CARRY_ON;
    }
}
