// One music track baked on its own: the bytes bake_music stores for it.
#pragma once
#include <cstdint>
#include <vector>

namespace bake {

std::vector<uint8_t> bake_music_track(int track);  // track: a MusicTrackId

}  // namespace bake
