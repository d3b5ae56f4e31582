// The model loader: a glTF binary into the kit's model data (mesh, materials, skin, nodes,
// animations, encoded textures). Runs headless too, so it never touches the GL.
#define TINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE
#include <tiny_gltf.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/models.h"

namespace kit {

namespace {

// Embedded images stay encoded; the renderer decodes them when it uploads the model.
bool keep_encoded(tinygltf::Image* image, const int, std::string*, std::string*, int, int, const unsigned char* bytes,
                  int size, void*) {
    // The bytes are copied, since the model data needs them after loading has finished. Returning
    // true accepts the image although it has no decoded pixels.
    image->image.assign(bytes, bytes + size);
    image->as_is = true;
    return true;
}

// Any accessor as floats (normalised integers scaled to 0..1), `comps` per element.
std::vector<float> read_floats(const tinygltf::Model& m, int index, int* comps) {
    // A bad index or a range outside the buffer gives an empty result with *comps at 0, so callers
    // check the component count instead of a separate error.
    std::vector<float> out;
    *comps = 0;
    if (index < 0 || index >= static_cast<int>(m.accessors.size())) return out;
    const auto& acc = m.accessors[static_cast<size_t>(index)];
    if (acc.bufferView < 0 || acc.bufferView >= static_cast<int>(m.bufferViews.size())) return out;
    const auto& view = m.bufferViews[static_cast<size_t>(acc.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) return out;
    const auto& buf = m.buffers[static_cast<size_t>(view.buffer)].data;
    int n = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
    int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
    if (n <= 0 || size <= 0) return out;
    // A stride of 0 means tightly packed: three floats are then 12 bytes apart.
    size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(n * size);
    size_t begin = view.byteOffset + acc.byteOffset;
    // The last element needs only its own bytes, not a full stride: 10 elements of 12 bytes at
    // stride 16 need 9 * 16 + 12 = 156 bytes from begin.
    if (acc.count > 0 && begin + (acc.count - 1) * stride + static_cast<size_t>(n * size) > buf.size()) return out;
    out.reserve(acc.count * static_cast<size_t>(n));
    for (size_t i = 0; i < acc.count; ++i)
        for (int c = 0; c < n; ++c) {
            const unsigned char* p = buf.data() + begin + i * stride + static_cast<size_t>(c * size);
            float v = 0;
            switch (acc.componentType) {
                // Values are copied out with memcpy because p need not be aligned for the type.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p, 4); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = acc.normalized ? *p / 255.0f : *p; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    v = acc.normalized ? s / 65535.0f : s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t u;
                    std::memcpy(&u, p, 4);
                    // A float holds whole numbers exactly up to 16777216, which bounds the vertex
                    // indices that pass through here unchanged.
                    v = static_cast<float>(u);
                    break;
                }
                default: break;
            }
            out.push_back(v);
        }
    *comps = n;
    return out;
}

// Fewer than three numbers count as no colour; with exactly three, as in an emissive factor, alpha
// becomes 1.
Color4 color_of(const std::vector<double>& c, Color4 fallback) {
    if (c.size() < 3) return fallback;
    return Color4(float(c[0]), float(c[1]), float(c[2]), c.size() > 3 ? float(c[3]) : 1.0f);
}

// Reads a colour from the material's free-form extras; a missing key, a non-array or fewer than
// three entries gives the fallback.
Color4 extras_color(const tinygltf::Value& extras, const char* key, Color4 fallback) {
    if (!extras.IsObject() || !extras.Has(key)) return fallback;
    const tinygltf::Value& v = extras.Get(key);
    if (!v.IsArray() || v.ArrayLen() < 3) return fallback;
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < std::min<size_t>(v.ArrayLen(), 4); ++i) c[i] = static_cast<float>(v.Get(static_cast<int>(i)).GetNumberAsDouble());
    return Color4(c[0], c[1], c[2], c[3]);
}

// materials and material_sources grow in step, so one index serves both.
void read_materials(const tinygltf::Model& m, ModelData* out) {
    for (const auto& mat : m.materials) {
        MaterialState s;
        s.diffuse = color_of(mat.pbrMetallicRoughness.baseColorFactor, s.diffuse);
        s.emissive = color_of(mat.emissiveFactor, Color4(0, 0, 0, 0));
        // color_of gives a three-number colour an alpha of 1, which is not wanted for emission.
        s.emissive.a = 0;
        s.ambient = extras_color(mat.extras, "ambient", s.ambient);
        s.specular = extras_color(mat.extras, "specular", s.specular);
        if (mat.alphaMode == "BLEND") s.blend_mode = BLEND_ALPHA;
        out->materials.push_back(s);
        out->material_sources.push_back(MaterialSource{mat.pbrMetallicRoughness.baseColorTexture.index, mat.doubleSided});
    }
}

void read_textures(const tinygltf::Model& m, ModelData* out) {
    for (const auto& tex : m.textures) {
        TextureSource t;
        // An entry is added even when its image is missing, so the texture indices stored in the
        // materials keep pointing at the right one.
        if (tex.source >= 0 && tex.source < static_cast<int>(m.images.size())) t.encoded = m.images[static_cast<size_t>(tex.source)].image;
        if (tex.sampler >= 0 && tex.sampler < static_cast<int>(m.samplers.size()))
            t.nearest = m.samplers[static_cast<size_t>(tex.sampler)].magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST;
        out->textures.push_back(std::move(t));
    }
}

void read_nodes(const tinygltf::Model& m, ModelData* out) {
    out->nodes.resize(m.nodes.size());
    for (size_t i = 0; i < m.nodes.size(); ++i) {
        const auto& n = m.nodes[i];
        Node& d = out->nodes[i];
        d.name = n.name;
        // Splits the matrix, stored by columns in both glTF and glm, into translation, scale and
        // rotation. The first column (0, 2, 0) has length 2, so scale.x is 2 and the rotated x
        // axis is (0, 1, 0).
        if (n.matrix.size() == 16) {
            glm::mat4 mat;
            for (int k = 0; k < 16; ++k) glm::value_ptr(mat)[k] = static_cast<float>(n.matrix[static_cast<size_t>(k)]);
            d.translation = glm::vec3(mat[3]);
            d.scale = glm::vec3(glm::length(glm::vec3(mat[0])), glm::length(glm::vec3(mat[1])), glm::length(glm::vec3(mat[2])));
            glm::mat3 r(glm::vec3(mat[0]) / d.scale.x, glm::vec3(mat[1]) / d.scale.y, glm::vec3(mat[2]) / d.scale.z);
            d.rotation = glm::quat_cast(r);
        }
        // Separate components are applied after the matrix and replace what was taken from it.
        if (n.translation.size() == 3) d.translation = glm::vec3(n.translation[0], n.translation[1], n.translation[2]);
        // glTF stores a quaternion as x, y, z, w, while the glm constructor takes w first.
        if (n.rotation.size() == 4)
            d.rotation = glm::quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]));
        if (n.scale.size() == 3) d.scale = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
        // Links run from parent to child in the file and are turned round here. A node naming
        // itself is ignored, and one listed under several parents keeps the last.
        for (int c : n.children)
            if (c >= 0 && c < static_cast<int>(m.nodes.size()) && c != static_cast<int>(i)) out->nodes[static_cast<size_t>(c)].parent = static_cast<int>(i);
    }
    // Parents first, so one pass computes every global transform; a cycle leaves its nodes out.
    std::vector<int> state(out->nodes.size(), 0);
    // State 0 is untouched, 1 is being visited, 2 is placed in the order. If node 0 has parent 2
    // and node 2 has parent 1, visiting 0 yields the order 1, 2, 0.
    std::function<void(int)> visit = [&](int i) {
        if (state[static_cast<size_t>(i)]) return;
        state[static_cast<size_t>(i)] = 1;
        int p = out->nodes[static_cast<size_t>(i)].parent;
        if (p >= 0) visit(p);
        // A parent that is not placed by now is part of a cycle or hangs below one, so this node
        // is left out as well.
        if (p >= 0 && state[static_cast<size_t>(p)] != 2) return;
        state[static_cast<size_t>(i)] = 2;
        out->node_order.push_back(i);
    };
    for (size_t i = 0; i < out->nodes.size(); ++i) visit(static_cast<int>(i));
}

// Only the first skin is read. This has to run before read_primitive, which takes its joint limit
// from skin_joints.
void read_skin(const tinygltf::Model& m, ModelData* out) {
    if (m.skins.empty()) return;
    const auto& skin = m.skins[0];
    int comps = 0;
    std::vector<float> ibm = read_floats(m, skin.inverseBindMatrices, &comps);
    for (size_t j = 0; j < skin.joints.size(); ++j) {
        out->skin_joints.push_back(skin.joints[j]);
        glm::mat4 inv(1.0f);
        // A joint without a usable matrix keeps the identity, so inverse_bind stays as long as
        // skin_joints.
        if (comps == 16 && ibm.size() >= (j + 1) * 16) std::memcpy(glm::value_ptr(inv), &ibm[j * 16], sizeof inv);
        out->inverse_bind.push_back(inv);
    }
}

void read_primitive(const tinygltf::Model& m, const tinygltf::Primitive& prim, int node, bool skinned, ModelData* out,
                    std::vector<MeshPart>* into) {
    if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) return;
    auto attr = [&](const char* name) { auto it = prim.attributes.find(name); return it == prim.attributes.end() ? -1 : it->second; };
    int pc = 0, nc = 0, tc = 0, jc = 0, wc = 0;
    std::vector<float> pos = read_floats(m, attr("POSITION"), &pc);
    if (pc != 3 || pos.empty()) return;
    std::vector<float> nrm = read_floats(m, attr("NORMAL"), &nc);
    std::vector<float> uv = read_floats(m, attr("TEXCOORD_0"), &tc);
    std::vector<float> jnt = read_floats(m, attr("JOINTS_0"), &jc);
    std::vector<float> wts = read_floats(m, attr("WEIGHTS_0"), &wc);
    size_t count = pos.size() / 3;
    size_t base = out->vertices.size();
    int joint_limit = std::min(static_cast<int>(out->skin_joints.size()), MAX_SKIN_JOINTS);
    for (size_t i = 0; i < count; ++i) {
        MeshVertex v{};
        for (int c = 0; c < 3; ++c) v.position[c] = pos[i * 3 + static_cast<size_t>(c)];
        if (nc == 3 && nrm.size() >= (i + 1) * 3)
            for (int c = 0; c < 3; ++c) v.normal[c] = nrm[i * 3 + static_cast<size_t>(c)];
        if (tc == 2 && uv.size() >= (i + 1) * 2) v.uv[0] = uv[i * 2], v.uv[1] = uv[i * 2 + 1];
        v.weights[0] = 255;
        if (skinned && jc == 4 && wc == 4 && jnt.size() >= (i + 1) * 4 && wts.size() >= (i + 1) * 4) {
            float sum = 0;
            for (int c = 0; c < 4; ++c) sum += wts[i * 4 + static_cast<size_t>(c)];
            for (int c = 0; c < 4; ++c) {
                int j = static_cast<int>(jnt[i * 4 + static_cast<size_t>(c)]);
                v.joints[c] = static_cast<uint8_t>(j >= 0 && j < joint_limit ? j : 0);
                float w = sum > 0 ? wts[i * 4 + static_cast<size_t>(c)] / sum : (c == 0 ? 1.0f : 0.0f);
                v.weights[c] = static_cast<uint8_t>(std::lround(std::clamp(w, 0.0f, 1.0f) * 255.0f));
            }
        }
        out->vertices.push_back(v);
    }
    MeshPart part;
    part.material = std::max(prim.material, 0);
    part.node = node;
    part.skinned = skinned;
    part.first = static_cast<uint32_t>(out->indices.size());
    int ic = 0;
    std::vector<float> idx = read_floats(m, prim.indices, &ic);
    if (prim.indices < 0)
        for (size_t i = 0; i < count; ++i) idx.push_back(static_cast<float>(i));
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        uint32_t a = static_cast<uint32_t>(idx[i]), b = static_cast<uint32_t>(idx[i + 1]), c = static_cast<uint32_t>(idx[i + 2]);
        if (a >= count || b >= count || c >= count) continue;
        // A vertex without a normal takes its triangle's face normal.
        for (uint32_t k : {a, b, c}) {
            MeshVertex& v = out->vertices[base + k];
            if (v.normal[0] == 0 && v.normal[1] == 0 && v.normal[2] == 0) {
                glm::vec3 pa = glm::make_vec3(out->vertices[base + a].position), pb = glm::make_vec3(out->vertices[base + b].position),
                          pc3 = glm::make_vec3(out->vertices[base + c].position);
                glm::vec3 n = glm::cross(pb - pa, pc3 - pa);
                if (glm::length(n) > 0) n = glm::normalize(n);
                std::memcpy(v.normal, glm::value_ptr(n), sizeof v.normal);
            }
        }
        out->indices.insert(out->indices.end(), {uint32_t(base) + a, uint32_t(base) + b, uint32_t(base) + c});
    }
    part.count = static_cast<uint32_t>(out->indices.size()) - part.first;
    if (part.count > 0) into->push_back(part);
}

// The coarser cut a mesh names in its extras, and the one that cut names in turn, each placed as
// the mesh is. Only the first mesh that names one counts. The chain ends at the first link that is
// unreadable or does not lower the share (so it cannot go round), and each cut is taken whole or
// not at all.
void read_far_cuts(const tinygltf::Model& m, const tinygltf::Mesh& mesh, int node, bool skinned, ModelData* out) {
    if (!out->far_cuts.empty()) return;
    float limit = 1.0f;
    for (const tinygltf::Mesh* from = &mesh; from->extras.IsObject() && from->extras.Has("far");) {
        const tinygltf::Value& far = from->extras.Get("far");
        if (!far.IsObject() || !far.Get("mesh").IsNumber() || !far.Get("below").IsNumber()) return;
        int index = far.Get("mesh").GetNumberAsInt();
        float below = static_cast<float>(far.Get("below").GetNumberAsDouble());
        bool lowers = out->far_cuts.empty() ? below <= limit : below < limit;
        if (index < 0 || index >= static_cast<int>(m.meshes.size()) || !(below > 0 && lowers)) return;
        from = &m.meshes[static_cast<size_t>(index)];
        FarCut cut{{}, below};
        for (const auto& prim : from->primitives) read_primitive(m, prim, node, skinned, out, &cut.parts);
        if (cut.parts.size() != from->primitives.size()) return;
        out->far_cuts.push_back(std::move(cut));
        limit = below;
    }
}

// The box covers the positions as stored in the mesh, before node transforms, skinning or
// animation. Starting from the first vertex keeps the origin out of it when the model lies
// elsewhere.
void read_bounds(ModelData* out) {
    if (out->vertices.empty()) return;
    out->bounds_min = out->bounds_max = glm::make_vec3(out->vertices[0].position);
    for (const MeshVertex& v : out->vertices) {
        out->bounds_min = glm::min(out->bounds_min, glm::make_vec3(v.position));
        out->bounds_max = glm::max(out->bounds_max, glm::make_vec3(v.position));
    }
}

void read_animations(const tinygltf::Model& m, ModelData* out) {
    for (const auto& anim : m.animations) {
        Animation a;
        for (const auto& ch : anim.channels) {
            // A channel that cannot be used is skipped on its own; the rest of the animation is
            // kept.
            if (ch.sampler < 0 || ch.sampler >= static_cast<int>(anim.samplers.size())) continue;
            const auto& sampler = anim.samplers[static_cast<size_t>(ch.sampler)];
            Channel c;
            c.node = ch.target_node;
            if (ch.target_path == "translation") c.path = ChannelPath::TRANSLATION;
            else if (ch.target_path == "rotation") c.path = ChannelPath::ROTATION;
            else if (ch.target_path == "scale") c.path = ChannelPath::SCALE;
            else continue;
            // Any other interpolation, cubic splines included, leaves step false.
            c.step = sampler.interpolation == "STEP";
            int tc = 0, vc = 0;
            c.times = read_floats(m, sampler.input, &tc);
            c.values = read_floats(m, sampler.output, &vc);
            int want = c.path == ChannelPath::ROTATION ? 4 : 3;
            if (tc != 1 || vc != want || c.times.empty()) continue;
            // Cubic splines carry tangents around each value: keep the values only.
            if (c.values.size() == c.times.size() * static_cast<size_t>(want) * 3) {
                std::vector<float> v;
                // Each key holds in-tangent, value and out-tangent. For a rotation, key 1 takes
                // the floats 16 to 19, the middle group of its twelve.
                for (size_t k = 0; k < c.times.size(); ++k)
                    v.insert(v.end(), c.values.begin() + static_cast<long>((k * 3 + 1) * want), c.values.begin() + static_cast<long>((k * 3 + 2) * want));
                c.values = std::move(v);
            }
            // There must be exactly one value per key, so a sampler of any other length is
            // dropped.
            if (c.values.size() != c.times.size() * static_cast<size_t>(want)) continue;
            // The animation lasts as long as its longest channel, taking the last key as the
            // latest.
            a.seconds = std::max(a.seconds, c.times.back());
            a.channels.push_back(std::move(c));
        }
        // Added even when no channel was usable, so animation indices match the file.
        out->animations.push_back(std::move(a));
    }
}

}  // namespace

bool parse_model_data(const std::vector<uint8_t>& bytes, ModelData* out) {
    if (bytes.size() < 20 || std::memcmp(bytes.data(), "glTF", 4) != 0) return false;
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(keep_encoded, nullptr);
    tinygltf::Model m;
    std::string error, warning;
    if (!loader.LoadBinaryFromMemory(&m, &error, &warning, bytes.data(), static_cast<unsigned>(bytes.size()))) return false;
    read_materials(m, out);
    read_textures(m, out);
    read_nodes(m, out);
    read_skin(m, out);
    for (size_t i = 0; i < m.nodes.size(); ++i) {
        const auto& n = m.nodes[i];
        if (n.mesh < 0 || n.mesh >= static_cast<int>(m.meshes.size())) continue;
        bool skinned = n.skin == 0 && !out->skin_joints.empty();
        const tinygltf::Mesh& mesh = m.meshes[static_cast<size_t>(n.mesh)];
        for (const auto& prim : mesh.primitives) read_primitive(m, prim, static_cast<int>(i), skinned, out, &out->parts);
        read_far_cuts(m, mesh, static_cast<int>(i), skinned, out);
    }
    std::vector<std::vector<MeshPart>*> cuts = {&out->parts};
    for (FarCut& c : out->far_cuts) cuts.push_back(&c.parts);
    for (std::vector<MeshPart>* parts : cuts)
        for (MeshPart& p : *parts)
            if (p.material >= static_cast<int>(out->materials.size())) p.material = 0;
    if (out->materials.empty() && !out->parts.empty()) {
        out->materials.push_back(MaterialState{});
        out->material_sources.push_back(MaterialSource{});
    }
    read_bounds(out);
    read_animations(m, out);
    return true;
}

}  // namespace kit
