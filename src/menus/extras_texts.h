// The words of the trophy screen and the music room, kept together in one place.
#pragma once

#include "core/save_data.h"
#include "services/music_tracks.h"

struct TrophyTexts {
    const char* hint;       // shown while the trophy is locked
    const char* achieved;   // shown once it is unlocked
};
extern const TrophyTexts TROPHY_TEXTS[TROPHY_COUNT];

struct MusicRoomTexts {
    const char* title;
    const char* comment;    // at most two lines
};
extern const MusicRoomTexts MUSIC_ROOM_TEXTS[MUSIC_ROOM_TRACK_COUNT];
