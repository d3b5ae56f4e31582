// The asset baker: every file of the Vel/ tree is generated here, deterministically.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bake {

// One generated file, addressed by its path in the store ("Vel/img/num0.png").
struct BakedFile {
    std::string path;
    std::vector<uint8_t> bytes;
};

// Collects the baked files; each bake_* step appends to it.
struct Store {
    std::vector<BakedFile> files;
    void add(std::string path, std::vector<uint8_t> bytes) {
        files.push_back({std::move(path), std::move(bytes)});
    }
};

void bake_images(Store& store);   // images_*.cpp: every PNG/JPEG
void bake_sounds(Store& store);   // sounds_*.cpp: every sound effect (WAV)
void bake_music(Store& store);    // music_*.cpp: every music track (Ogg Vorbis)
void bake_models(Store& store);   // models_*.cpp: every 3D model and animation (glTF binary)

}  // namespace bake
