// save.dat as it may arrive from disk: any bytes decode to a record whose ranks index the
// rank images safely, and that record survives its own encoding unchanged.
#include <cstdlib>
#include <cstring>

#include "core/save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SaveData s = decode_save(data, size);
    for (int r : s.stage_last_rank)
        if (r < 0 || r > RANK_NONE) std::abort();
    if (s.best_overall_rank < 0 || s.best_overall_rank > 4) std::abort();

    uint8_t out[SAVE_FILE_SIZE];
    encode_save(s, out);
    SaveData back = decode_save(out, sizeof out);
    uint8_t again[SAVE_FILE_SIZE];
    encode_save(back, again);
    if (std::memcmp(out, again, SAVE_FILE_SIZE) != 0) std::abort();
    // A full record with in-range ranks is kept byte for byte, bar the two unused spans.
    if (size >= SAVE_FILE_SIZE) {
        bool ranks_in_range = std::memcmp(out + 56, data + 56, 36) == 0;
        if (ranks_in_range && (std::memcmp(out, data, 17) != 0 || std::memcmp(out + 24, data + 24, 260) != 0))
            std::abort();
    }
    return 0;
}
