// Renders a song to stereo samples that loop seamlessly: the intro plays once, then the body,
// whose last frame flows into its own first frame, so a player that jumps from the end of the
// file back to the loop start hears no seam.
#pragma once
#include "audio_song.h"

#include <cstddef>
#include <vector>

namespace audio {

struct TrackAudio {
    std::vector<float> stereo;  // interleaved left/right
    size_t loop_start = 0;      // frame where the body begins
    size_t frames = 0;          // loop_start + one body
};

// Throws std::invalid_argument when the song cannot meet its loop point (no intro bars for a
// non-zero loop start, or an empty body).
TrackAudio render_song(const Song& song, int loop_start_ms);

}  // namespace audio
