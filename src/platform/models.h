// The model table: shared model data (one per loaded file) and per-handle instances.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit.h"

namespace kit {

struct MaterialState {
    Color4 diffuse{1, 1, 1, 1};
    Color4 emissive{0, 0, 0, 0};
    Color4 ambient{0, 0, 0, 0};
    Color4 specular{0, 0, 0, 0};
    int blend_mode = BLEND_NONE;
    int blend_param = 255;
    float outline = 0.0f;
};

// What one glTF file holds, shared by a model and its duplicates.
struct ModelData {
    std::vector<uint8_t> bytes;             // the file, kept for the renderer and for animation sources
    std::vector<float> animation_seconds;   // duration of each animation
    std::vector<MaterialState> materials;   // materials as authored
    int texture_count = 0;
    void* gpu = nullptr;                    // renderer's meshes when a window exists
};

struct Attachment {
    bool in_use = false;
    int source_model = -1;
    int anim_index = 0;
    float total_frames = 0;
    float time = 0;
};

constexpr int MAX_ATTACHMENTS = 4;
constexpr int MAX_TEXTURE_SLOTS = 8;

struct Model {
    bool in_use = false;
    int generation = 0;
    std::shared_ptr<ModelData> data;
    Vec3 position{0, 0, 0}, rotation{0, 0, 0}, scale{1, 1, 1};
    float opacity = 1.0f;
    Color4 diffuse_scale{1, 1, 1, 1};
    std::vector<MaterialState> materials;
    int texture_override[MAX_TEXTURE_SLOTS];
    float texture_scroll_u[MAX_TEXTURE_SLOTS] = {}, texture_scroll_v[MAX_TEXTURE_SLOTS] = {};
    Attachment attachments[MAX_ATTACHMENTS];
};

constexpr int MAX_MODELS = 2048;
constexpr int MODEL_SLOT_BITS = 11;
extern Model g_models[MAX_MODELS];
Model* model_at(int handle);

// Parses a GLB file's JSON for animation durations, materials and textures; false if it is not glTF.
bool parse_model_data(std::vector<uint8_t> bytes, ModelData* out);

}  // namespace kit
