// A model file's GL copy: one vertex and index buffer for all its parts and a texture per slot,
// uploaded once and shared by every duplicate of the model.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/models.h"

namespace kit {

struct GpuModel {
    uint32_t vao = 0, vbo = 0, ibo = 0;
    std::vector<uint32_t> textures;     // per slot, 0 when the image would not decode
    std::vector<uint8_t> nearest;       // per slot: sampled texel by texel
};

GpuModel* gl3d_upload(const ModelData& data);   // window open; nullptr for a file without a mesh
void gl3d_release(GpuModel* gpu);

}  // namespace kit
