// The music room behind the trophy screen: the track list, the spectrum bars and track playback.
#pragma once

#include "services/music_tracks.h"

constexpr int SPECTRUM_BINS = 3200;

struct MusicRoom {
    int selection = 0;
    int playing = 0;                        // the track whose comment is shown
    float title_y[MUSIC_ROOM_TRACK_COUNT] = {};
    int spectrum_sound = -1;                // the sound data the bars are computed from
};
extern MusicRoom g_music_room;

// List at the first track, every title at its start height, the title theme's data for the bars.
void open_music_room();
// Lets go of the room's track and its spectrum data.
void close_music_room();
// Heading, track list, spectrum bars and the comment box (the caller draws the backdrop).
void draw_music_room_screen();
// Fades the current music out behind the loading text, loads track s into slot 7 and selects it
// (the title theme plays from its own slot 1).
void play_music_room_track(int s);

// The bars of one channel: for each bin that starts a bar, its height. Returns the bar count.
// A bin starts a bar when its group trunc(20 log10 i) differs from the last bar's (bin 0 always).
int spectrum_bar_heights(const float* magnitudes, int bins, float* heights, int max_bars);
