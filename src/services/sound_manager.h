// Sound effects by id, positional sounds, and the eight music slots with their fades.
#pragma once

#include "core/game_state.h"
#include "platform/kit.h"
#include "services/music_tracks.h"
#include "services/sound_table.h"

struct SoundTables {
    int effects[SOUND_EFFECT_COUNT];
    int positional[POSITIONAL_SOUND_COUNT];
    int music[MUSIC_SLOT_COUNT];
    int music_loop_start_ms[MUSIC_SLOT_COUNT];
};
extern SoundTables g_sounds;

// Effects 1-45 (three voices each), positional sounds 1-11 and music slots 1-3.
void load_common_sounds();
// Loads a track into a music slot (releasing what the slot held) and sets its loop start.
void load_music_slot(int slot, int track);
void release_music_slot(int slot);
void set_music_loop_start(int slot, int ms);

// Sounds are requested through one slot that play_requested_sound plays and empties: a later
// request in the same frame replaces an earlier one, so the frame's order decides which is heard.
inline void request_sound(SoundEffect id) { g_game.sound_request = id; }
void play_requested_sound();
// Plays an effect at once, outside the frame's one request (menus, trophies, a boss's own cues).
void play_effect_now(SoundEffect id);

// The effect ids played lately, newest last (a fixed ring), for the runner's dumps.
constexpr int SOUND_LOG_SIZE = 64;
struct SoundLog {
    int ids[SOUND_LOG_SIZE];
    int count;   // played since the log was last taken (may exceed the ring)
};
extern SoundLog g_sound_log;
// A positional sound played at once at a point of the scene. It goes through the same slot and
// leaves it empty.
void request_positional_sound(PositionalSound id, Vec3 position);
void update_music();
void set_all_effect_volumes();
