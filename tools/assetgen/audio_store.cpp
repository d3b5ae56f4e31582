/*
 * Pulls one entry out of a zip into memory, and decodes a range of an in-memory sound to floats
 * without a temporary file. The two functions share no state: the bytes returned by the first can
 * be handed to the second, which gives libsndfile five callbacks and a cursor over them. A sound
 * that cannot be opened comes back with zero channels and no samples.
 */
#include "audio_store.h"

#include <sndfile.h>
#include <zip.h>

#include <algorithm>
#include <cstring>

namespace audio {

namespace {

struct MemoryFile {
    const std::vector<uint8_t>* bytes;
    sf_count_t pos = 0;
};

sf_count_t mem_length(void* u) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(u)->bytes->size()); }
sf_count_t mem_seek(sf_count_t off, int whence, void* u) {
    auto* m = static_cast<MemoryFile*>(u);
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : mem_length(u);
    // The clamp keeps pos within 0..length, so the remaining count in mem_read cannot go negative.
    m->pos = std::clamp<sf_count_t>(base + off, 0, mem_length(u));
    return m->pos;
}
sf_count_t mem_read(void* ptr, sf_count_t count, void* u) {
    auto* m = static_cast<MemoryFile*>(u);
    sf_count_t n = std::min(count, mem_length(u) - m->pos);
    std::memcpy(ptr, m->bytes->data() + m->pos, static_cast<size_t>(n));
    m->pos += n;
    return n;
}
sf_count_t mem_write(const void*, sf_count_t, void*) { return 0; }
sf_count_t mem_tell(void* u) { return static_cast<MemoryFile*>(u)->pos; }

}  // namespace

std::vector<uint8_t> read_store_file(const std::string& store, const std::string& path) {
    int err = 0;
    zip_t* z = zip_open(store.c_str(), ZIP_RDONLY, &err);
    if (!z) return {};
    std::vector<uint8_t> bytes;
    zip_stat_t st;
    if (zip_stat(z, path.c_str(), 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, path.c_str(), 0)) {
            bytes.resize(st.size);
            // A short read drops everything, so a caller sees the whole entry or nothing.
            if (zip_fread(f, bytes.data(), st.size) != static_cast<zip_int64_t>(st.size)) bytes.clear();
            zip_fclose(f);
        }
    }
    zip_close(z);
    return bytes;
}

Decoded decode_sound(const std::vector<uint8_t>& bytes, int64_t from, int64_t count) {
    SF_VIRTUAL_IO io{mem_length, mem_seek, mem_read, mem_write, mem_tell};
    MemoryFile m{&bytes};
    SF_INFO info{};
    Decoded d;
    SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &m);
    if (!f) return d;
    d.channels = info.channels;
    d.rate = info.samplerate;
    d.frames = info.frames;
    if (count < 0) count = info.frames - from;
    // Zero-filled first, so a failed seek or a short read leaves silence in the rest.
    d.samples.assign(static_cast<size_t>(count * info.channels), 0.0f);
    if (sf_seek(f, from, SEEK_SET) == from) sf_readf_float(f, d.samples.data(), count);
    sf_close(f);
    return d;
}

}  // namespace audio
