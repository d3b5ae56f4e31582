// The model table: shared model data (one per loaded file) and per-handle instances.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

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
    bool operator==(const MaterialState&) const = default;
};

// What a material takes from the file and the game cannot change.
struct MaterialSource {
    int texture = -1;            // texture slot of its base colour, -1 for none
    bool double_sided = false;
};

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t joints[4];           // skin joint indices
    uint8_t weights[4];          // 0..255, summing to about 255
};

// One glTF primitive: a run of triangles of one material, placed by its node (or its skin).
struct MeshPart {
    int material = 0;
    int node = -1;
    bool skinned = false;
    uint32_t first = 0, count = 0;  // into ModelData::indices
};

struct Node {
    std::string name;
    int parent = -1;
    glm::vec3 translation{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
};

enum class ChannelPath : uint8_t { TRANSLATION, ROTATION, SCALE };

struct Channel {
    int node = -1;
    ChannelPath path = ChannelPath::ROTATION;
    bool step = false;            // STEP interpolation instead of LINEAR
    std::vector<float> times;     // seconds, ascending
    std::vector<float> values;    // 3 or 4 floats per time
};

struct Animation {
    float seconds = 0;
    std::vector<Channel> channels;
};

struct TextureSource {
    std::vector<uint8_t> encoded;  // PNG or JPEG as stored in the file
    bool nearest = false;          // sampled texel by texel (palettes)
};

struct GpuModel;  // the renderer's copy (gl3d_mesh.h)

struct FarCut {
    std::vector<MeshPart> parts;
    float below = 0;
};

// What one glTF file holds, shared by a model and its duplicates.
struct ModelData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<MeshPart> parts;
    // Coarser cuts of the same model, each drawn in its place while the whole model covers less
    // than its share of the picture's height: finest first, every share below the one before;
    // empty when the file has none.
    std::vector<FarCut> far_cuts;
    std::vector<MaterialState> materials;        // materials as authored
    std::vector<MaterialSource> material_sources;
    std::vector<TextureSource> textures;         // texture slot i
    std::vector<Node> nodes;
    std::vector<int> node_order;                 // every node after its parent
    std::vector<int> skin_joints;                // node of each skin joint
    std::vector<glm::mat4> inverse_bind;
    std::vector<Animation> animations;
    glm::vec3 bounds_min{0}, bounds_max{0};      // rest pose, model space
    GpuModel* gpu = nullptr;                     // uploaded once when a window exists

    ModelData() = default;
    ModelData(const ModelData&) = delete;
    ModelData& operator=(const ModelData&) = delete;
    ~ModelData();
};

struct Attachment {
    bool in_use = false;
    int source_model = -1;
    int anim_index = 0;
    float total_frames = 0;
    float time = 0;
    std::shared_ptr<const ModelData> source;  // kept alive while attached, even if its model is deleted
    std::vector<int> channel_nodes;           // node of this model driven by each channel (-1: none)
};

constexpr int MAX_ATTACHMENTS = 4;
constexpr int MAX_SKIN_JOINTS = 64;   // the mesh program's joint array
constexpr int MAX_TEXTURE_SLOTS = 8;
constexpr float ANIMATION_FRAMES_PER_SECOND = 60.0f;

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

// Parses a glTF binary (whatever the file is called); false if it is not one. Embedded images are
// kept encoded: only the renderer decodes them.
bool parse_model_data(const std::vector<uint8_t>& bytes, ModelData* out);

}  // namespace kit
