// The songs behind the music tracks (see services/music_tracks.h for the tracks themselves).
#pragma once
#include "audio_song.h"

namespace audio {

const Song& song_for_track(int track);  // track: a MusicTrackId

}  // namespace audio
