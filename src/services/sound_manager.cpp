/*
 * Turns the game's sound requests into playback on the handles kept in g_sounds. Gameplay leaves
 * one effect id in g_game.sound_request, which play_requested_sound takes and plays, while
 * positional sounds start at once from the camera's viewpoint. Music works by state: update_music
 * compares g_game.music_slot with what is playing, stops the rest, starts the wanted slot and
 * steps any fade. The handles must be loaded first, the common ones by load_common_sounds and the
 * scene tracks through load_music_slot.
 */
#include "services/sound_manager.h"

#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "core/stage_desc.h"
#include "stage/camera.h"
#include "stage/player.h"
#include "story/talk_state.h"

// Handles start at -1, meaning no sound; loop starts stay 0.
SoundTables g_sounds = [] {
    SoundTables t{};
    for (int& h : t.effects) h = -1;
    for (int& h : t.positional) h = -1;
    for (int& h : t.music) h = -1;
    return t;
}();

SoundLog g_sound_log;

namespace {

constexpr int EFFECT_VOICES = 3;
constexpr int MAX_EFFECT_ID = 45;
constexpr int MAX_POSITIONAL_ID = 11;
constexpr int BOSS_FADE_LEAD = 500;
constexpr float RADIUS_FAR = 25600.0f;
constexpr float RADIUS_CROSSING = 16000.0f;

int scaled_volume(float level) { return static_cast<int>(level * 255.0f); }

// The count keeps growing and only the index wraps: with 64 places, the 65th effect overwrites
// ids[0].
void log_effect(int id) {
    g_sound_log.ids[g_sound_log.count % SOUND_LOG_SIZE] = id;
    ++g_sound_log.count;
}

}  // namespace

void load_common_sounds() {
    set_sound_3d_mode(false);
    for (int id = 1; id <= MAX_EFFECT_ID; ++id) g_sounds.effects[id] = load_sound(SOUND_EFFECTS[id].path, EFFECT_VOICES);
    // The mode applies to the loads that follow, so it is on for the positional files alone and
    // off again before the music loads.
    set_sound_3d_mode(true);
    for (int id = 1; id <= MAX_POSITIONAL_ID; ++id) g_sounds.positional[id] = load_sound(POSITIONAL_SOUNDS[id], 1);
    set_sound_3d_mode(false);
    load_music_slot(SLOT_TITLE, TRACK_TITLE);
    load_music_slot(SLOT_VICTORY, TRACK_VICTORY);
    load_music_slot(SLOT_GAME_OVER, TRACK_GAME_OVER);
}

void load_music_slot(int slot, int track) {
    if (slot < 1 || slot >= MUSIC_SLOT_COUNT) return;
    // Releasing comes before the track check, so NO_TRACK empties the slot.
    release_music_slot(slot);
    if (track < 0 || track >= MUSIC_TRACK_COUNT) return;
    g_sounds.music[slot] = load_sound(MUSIC_TRACKS[track].path, 1);
    set_music_loop_start(slot, MUSIC_TRACKS[track].loop_start_ms);
}

void release_music_slot(int slot) {
    if (slot < 1 || slot >= MUSIC_SLOT_COUNT) return;
    delete_sound(g_sounds.music[slot]);
    g_sounds.music[slot] = -1;
}

void set_music_loop_start(int slot, int ms) {
    if (slot < 0 || slot >= MUSIC_SLOT_COUNT) return;
    g_sounds.music_loop_start_ms[slot] = ms;
    set_sound_loop_start_ms(g_sounds.music[slot], ms);
}

void play_requested_sound() {
    int id = g_game.sound_request;
    // Taken before the range check, so an id that cannot play is dropped and does not come back
    // next frame.
    g_game.sound_request = 0;
    if (id < 1 || id > MAX_EFFECT_ID) return;
    int h = g_sounds.effects[id];
    if (id == SOUND_TRAIN) {
        if (!is_sound_playing(h)) {
            play_sound(h, PLAY_ONCE);
            log_effect(id);
        }
        return;
    }
    // A factor of 200 with se_volume 0.5 gives volume 100. Effects without a factor keep the
    // volume they already have.
    if (SOUND_EFFECTS[id].play_volume != NO_PLAY_VOLUME)
        set_sound_volume(h, static_cast<int>(g_config.se_volume * static_cast<float>(SOUND_EFFECTS[id].play_volume)));
    if (is_sound_playing(h)) stop_sound(h);
    play_sound(h, PLAY_ONCE);
    log_effect(id);
}

// A request already made this frame (a kill's explosion when a trophy unlocks) still plays at the
// frame's end instead of being lost to the immediate one.
void play_effect_now(SoundEffect id) {
    int pending = g_game.sound_request;
    g_game.sound_request = id;
    play_requested_sound();
    g_game.sound_request = pending;
}

void request_positional_sound(PositionalSound id, Vec3 position) {
    g_game.sound_request = 0;
    const float* c = g_camera.position;
    const float* p = g_player.position;
    // The second vector points from the camera to the player. The listener is updated even when
    // the call then returns without playing.
    set_listener(Vec3(c[0], c[1], c[2]), Vec3(p[0] - c[0], p[1] - c[1], p[2] - c[2]));
    if (id < 1 || id > MAX_POSITIONAL_ID) return;
    int h = g_sounds.positional[id];
    float radius = RADIUS_FAR;
    if (id >= 9) {
        // Water drops may cut themselves short; the others wait for their sound to end.
        if (is_sound_playing(h)) stop_sound(h);
    } else {
        if (is_sound_playing(h)) return;
        if (id >= 3 && id <= 6) radius = RADIUS_CROSSING;
    }
    set_sound_radius(h, radius);
    set_sound_position(h, position);
    play_sound(h, PLAY_ONCE);
}

void update_music() {
    int slot = g_game.music_slot;
    for (int s = 0; s < MUSIC_SLOT_COUNT; ++s)
        if (s != slot && is_sound_playing(g_sounds.music[s])) stop_sound(g_sounds.music[s]);

    // load_music_slot refuses slot 0, so choosing SLOT_SILENCE just stops the others. A track that
    // is already playing is left alone, which keeps its position and its faded volume.
    if (slot >= 0 && slot < MUSIC_SLOT_COUNT && g_sounds.music[slot] >= 0 && !is_sound_playing(g_sounds.music[slot])) {
        play_sound(g_sounds.music[slot], PLAY_LOOP);
        g_game.music_fading = false;
        g_game.music_fade_level = 100;
        set_sound_volume(g_sounds.music[slot], scaled_volume(g_config.bgm_volume));
    }

    // The road theme fades out over the 100 frames starting 500 before the boss arrives.
    // Stages whose pre-boss step starts the boss theme keep the road theme up to it.
    const Boss* boss = current_boss();
    // The match is exact: for appear_frame 3000 the fade can start only at scene_frame 2500.
    if (boss && !current_stage().boss_theme_at_pre_boss &&
        boss->appear_frame == g_game.scene_frame + BOSS_FADE_LEAD && !g_boss_defeated && !g_talk.talk_active)
        g_game.music_fading = true;

    if (!g_game.music_fading) return;
    g_game.music_fade_level -= 1;
    for (int s = 0; s < MUSIC_SLOT_COUNT; ++s) {
        if (is_sound_playing(g_sounds.music[s])) {
            // At fade level 50 and bgm_volume 0.8 the volume is 102. At level 0 the track goes on
            // playing silently, so the start branch above does not restart it.
            float level = static_cast<float>(g_game.music_fade_level) / 100.0f * 255.0f * g_config.bgm_volume;
            set_sound_volume(g_sounds.music[s], static_cast<int>(level));
            break;
        }
    }
    if (g_game.music_fade_level <= 0) g_game.music_fading = false;
}

// Overwrites the per-effect factors too; play_requested_sound applies them again at the next play.
void set_all_effect_volumes() {
    int v = scaled_volume(g_config.se_volume);
    for (int id = 1; id <= MAX_EFFECT_ID; ++id) set_sound_volume(g_sounds.effects[id], v);
    for (int id = 1; id <= MAX_POSITIONAL_ID; ++id) set_sound_volume(g_sounds.positional[id], v);
}
