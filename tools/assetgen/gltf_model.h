// The plain model record every model builder fills and the GLB writer turns into bytes.
//
// Conventions the game's kit relies on (every file under Vel/3D_models, whatever its extension):
// - Units and axes are the kit's left-handed space taken as they stand: +x right, +y up, +z away.
// - Winding and normals follow glTF as numbers: normal = cross(b - a, c - a) points out of the surface.
//   Under the kit's left-handed matrices a front face therefore shows clockwise on screen: cull
//   counter-clockwise (glFrontFace(GL_CW)) or nothing. Materials marked doubleSided must not be culled.
// - Materials are glTF materials in index order: "material k" of the game is materials[k].
//   baseColorFactor (x baseColorTexture) is the diffuse colour, emissiveFactor the emissive colour,
//   extras.ambient / extras.specular the other two. alphaMode BLEND means alpha blending by default.
// - Texture slot i is textures[i], whose source is images[i] (PNG embedded in the file). A material's
//   baseColorTexture names its slot; replacing slot i retextures every material that samples it.
//   Flat colours come from a small palette image: each triangle samples one swatch.
// - An animated model has exactly one skin listing every joint node; joint nodes carry stable names
//   shared with the animation files. Animation files hold the same joint nodes (same names, same rest
//   translations) and the animations, without a mesh. Animation 0 is the file's own animation.
// - Animation time is in seconds in the file; the kit counts authoring frames at 60 per second.
// - Joints rest unrotated: a joint's rest transform is a translation from its parent only.
// - A mesh may name a coarser cut of itself in its extras, "far": {"mesh": k, "below": share}: mesh k
//   (same materials, skin and images, on no node of its own) is drawn in its place while the whole
//   model covers less than that share of the picture's height. Mesh k may name a coarser cut still,
//   for a smaller share.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace bake::gltf {

constexpr int NO_TEXTURE = -1;
constexpr int PALETTE = -2;  // the material samples the model's palette image (added at write time)

struct Material {
    std::string name;
    glm::vec4 base{1, 1, 1, 1};
    glm::vec3 emissive{0, 0, 0};
    glm::vec4 ambient{0.35f, 0.35f, 0.35f, 1};
    glm::vec4 specular{0, 0, 0, 1};
    int texture = PALETTE;  // image slot, PALETTE or NO_TEXTURE
    bool blend = false;
    bool double_sided = false;
};

struct Vertex {
    glm::vec3 p{0};
    glm::vec3 n{0};   // zero: use the triangle's face normal
    glm::vec2 uv{0};  // used by materials with their own texture
    int joint = 0;
};

struct Tri {
    Vertex v[3];
    uint32_t rgba = 0xffffffffu;  // palette colour, 0xRRGGBBAA
    int material = 0;
};

struct Joint {
    std::string name;
    int parent = -1;
    glm::vec3 rest{0};  // translation from the parent
};

// One joint's samples: rotation always, translation when the joint moves.
struct Track {
    int joint = 0;
    std::vector<float> frames;
    std::vector<glm::quat> rotation;
    std::vector<glm::vec3> translation;  // empty or one per frame
};

struct Animation {
    std::string name;
    std::vector<Track> tracks;
};

// A coarser cut of a model, shown while the model covers less than `below` of the picture's height.
struct FarCut {
    std::vector<Tri> tris;
    float below = 0;
};

struct Model {
    std::string name;
    std::vector<Tri> tris;
    std::vector<FarCut> far_cuts;              // coarser cuts shown while small on screen, finest first
    std::vector<Material> materials;
    std::vector<std::vector<uint8_t>> images;  // PNG bytes, slot order
    std::vector<Joint> joints;                 // empty: a static mesh
    std::vector<Animation> animations;
    bool mesh = true;                          // false: an animation file (joints and animations only)
};

// Serialises the model as a glTF 2.0 binary. Deterministic: the same model gives the same bytes.
std::vector<uint8_t> write_glb(const Model& model);

}  // namespace bake::gltf
