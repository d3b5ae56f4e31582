// glTF 2.0 binary writer for the baked models: one buffer, one primitive per used material,
// vertices shared inside a primitive, palette swatches for flat-coloured materials.
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

#include "gltf_model.h"
#include "gltf_png.h"

namespace bake::gltf {

namespace {

using json = nlohmann::json;

constexpr int SWATCH = 4;  // palette texels per swatch side, so mip levels keep the colour

constexpr int GL_FLOAT = 5126, GL_UNSIGNED_SHORT = 5123, GL_UNSIGNED_INT = 5125, GL_UNSIGNED_BYTE = 5121;
constexpr int GL_ARRAY_BUFFER = 34962, GL_ELEMENT_ARRAY_BUFFER = 34963;
constexpr int GL_NEAREST = 9728, GL_LINEAR = 9729, GL_LINEAR_MIPMAP_LINEAR = 9987, GL_REPEAT = 10497;

// Accumulates the binary chunk together with the JSON lists that describe it. Views and accessors
// are referred to by their position in these lists, so entries may be appended but not removed or
// reordered.
struct Writer {
    std::vector<uint8_t> bin;
    json buffer_views = json::array();
    json accessors = json::array();

    // Padding comes before the offset is taken, so every view starts on a multiple of four: after
    // 6 bytes of indices the next view begins at 8. A target of 0 leaves the key out, as for
    // images, matrices and animation data.
    int view(const void* data, size_t bytes, int target) {
        while (bin.size() % 4) bin.push_back(0);
        json v = {{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", bytes}};
        if (target) v["target"] = target;
        const auto* p = static_cast<const uint8_t*>(data);
        bin.insert(bin.end(), p, p + bytes);
        buffer_views.push_back(v);
        return static_cast<int>(buffer_views.size()) - 1;
    }

    int accessor(int view_index, int component, size_t count, const char* type) {
        accessors.push_back({{"bufferView", view_index}, {"componentType", component}, {"count", count}, {"type", type}});
        return static_cast<int>(accessors.size()) - 1;
    }

    // N is the number of floats per element. With `bounds` set the data must hold at least one
    // element, because the first N values seed the minimum and maximum; glTF requires these for
    // positions and for animation times.
    template <int N>
    int floats(const std::vector<float>& data, const char* type, int target, bool bounds) {
        int a = accessor(view(data.data(), data.size() * sizeof(float), target), GL_FLOAT, data.size() / N, type);
        if (bounds) {
            json mn = json::array(), mx = json::array();
            for (int c = 0; c < N; ++c) {
                float lo = data[static_cast<size_t>(c)], hi = lo;
                for (size_t i = static_cast<size_t>(c); i < data.size(); i += N) {
                    lo = std::min(lo, data[i]);
                    hi = std::max(hi, data[i]);
                }
                mn.push_back(lo);
                mx.push_back(hi);
            }
            accessors.back()["min"] = mn;
            accessors.back()["max"] = mx;
        }
        return a;
    }
};

json color_json(glm::vec4 c) { return json::array({c.r, c.g, c.b, c.a}); }

glm::vec3 face_normal(const Tri& t) {
    glm::vec3 n = glm::cross(t.v[1].p - t.v[0].p, t.v[2].p - t.v[0].p);
    float len = glm::length(n);
    // A triangle with no area has no direction, so it gets an upward normal instead of a division
    // by zero.
    return len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
}

// Numbers each colour and lays the swatches out row by row in a cols x rows grid. uv() aims at the
// centre of a swatch: in a 2 x 2 grid swatch 1 gives ((4 + 2) / 8, 2 / 8) = (0.75, 0.25). A colour
// that build_palette did not register makes at() throw.
struct Palette {
    std::map<uint32_t, int> index;
    int cols = 1, rows = 1;
    glm::vec2 uv(uint32_t rgba) const {
        int k = index.at(rgba);
        return {((k % cols) * SWATCH + SWATCH * 0.5f) / (cols * SWATCH), ((k / cols) * SWATCH + SWATCH * 0.5f) / (rows * SWATCH)};
    }
};

// Collects the colours of palette materials (in first-use order) and appends their swatch image.
Palette build_palette(const Model& m, std::vector<std::vector<uint8_t>>& images, int* slot) {
    Palette pal;
    std::vector<uint32_t> order;
    std::vector<const std::vector<Tri>*> cuts = {&m.tris};
    for (const FarCut& c : m.far_cuts) cuts.push_back(&c.tris);
    for (const std::vector<Tri>* cut : cuts)
        for (const Tri& t : *cut) {
            if (m.materials[static_cast<size_t>(t.material)].texture != PALETTE) continue;
            if (pal.index.emplace(t.rgba, static_cast<int>(order.size())).second) order.push_back(t.rgba);
        }
    *slot = NO_TEXTURE;
    bool used = std::any_of(m.materials.begin(), m.materials.end(), [](const Material& mt) { return mt.texture == PALETTE; });
    if (!used) return pal;
    if (order.empty()) order.push_back(0xffffffffu);
    pal.index.emplace(order[0], 0);
    while (pal.cols * pal.cols < static_cast<int>(order.size())) pal.cols *= 2;
    pal.rows = pal.cols;
    while ((pal.rows / 2) * pal.cols >= static_cast<int>(order.size())) pal.rows /= 2;
    int w = pal.cols * SWATCH, h = pal.rows * SWATCH;
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 255);
    for (size_t k = 0; k < order.size(); ++k) {
        int cx = static_cast<int>(k) % pal.cols, cy = static_cast<int>(k) / pal.cols;
        for (int y = 0; y < SWATCH; ++y)
            for (int x = 0; x < SWATCH; ++x) {
                uint8_t* p = &px[static_cast<size_t>(((cy * SWATCH + y) * w + cx * SWATCH + x) * 4)];
                uint32_t c = order[k];
                p[0] = uint8_t(c >> 24), p[1] = uint8_t(c >> 16), p[2] = uint8_t(c >> 8), p[3] = uint8_t(c);
            }
    }
    images.push_back(png_from_rgba(w, h, px));
    *slot = static_cast<int>(images.size()) - 1;
    return pal;
}

// Adding translations up to the root is enough because joints rest unrotated. The parent chain
// must end in a negative index.
glm::vec3 global_rest(const Model& m, int j) {
    glm::vec3 p(0);
    for (; j >= 0; j = m.joints[static_cast<size_t>(j)].parent) p += m.joints[static_cast<size_t>(j)].rest;
    return p;
}

// Vertices are merged when their bytes are identical, with no tolerance. Eight floats and an int
// leave no padding to upset the comparison; 0.0 and -0.0 count as different, which costs a
// duplicate vertex at worst.
struct VertexKey {
    float f[8];
    int joint;
    bool operator==(const VertexKey& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};
// Hashes the same bytes that operator== compares, so equal keys get equal hashes.
struct VertexKeyHash {
    size_t operator()(const VertexKey& k) const {
        size_t h = 1469598103934665603ull;
        const auto* b = reinterpret_cast<const uint8_t*>(&k);
        for (size_t i = 0; i < sizeof k; ++i) h = (h ^ b[i]) * 1099511628211ull;
        return h;
    }
};

json write_primitive(Writer& w, const Model& m, const std::vector<Tri>& tris, int material, const Palette& pal, bool skinned) {
    std::vector<float> pos, nrm, uv, wts;
    std::vector<uint8_t> jnt;
    std::vector<uint32_t> idx;
    std::unordered_map<VertexKey, uint32_t, VertexKeyHash> seen;
    bool palette = m.materials[static_cast<size_t>(material)].texture == PALETTE;
    for (const Tri& t : tris) {
        if (t.material != material) continue;
        glm::vec3 fn = face_normal(t);
        for (const Vertex& v : t.v) {
            glm::vec3 n = glm::length(v.n) > 0 ? glm::normalize(v.n) : fn;
            glm::vec2 tc = palette ? pal.uv(t.rgba) : v.uv;
            VertexKey key{};
            float vals[8] = {v.p.x, v.p.y, v.p.z, n.x, n.y, n.z, tc.x, tc.y};
            std::memcpy(key.f, vals, sizeof vals);
            key.joint = skinned ? v.joint : 0;
            auto [it, fresh] = seen.emplace(key, static_cast<uint32_t>(pos.size() / 3));
            if (fresh) {
                pos.insert(pos.end(), {v.p.x, v.p.y, v.p.z});
                nrm.insert(nrm.end(), {n.x, n.y, n.z});
                uv.insert(uv.end(), {tc.x, tc.y});
                if (skinned) {
                    jnt.insert(jnt.end(), {uint8_t(v.joint), 0, 0, 0});
                    wts.insert(wts.end(), {1.0f, 0.0f, 0.0f, 0.0f});
                }
            }
            idx.push_back(it->second);
        }
    }
    json attrs = {{"POSITION", w.floats<3>(pos, "VEC3", GL_ARRAY_BUFFER, true)},
                  {"NORMAL", w.floats<3>(nrm, "VEC3", GL_ARRAY_BUFFER, false)},
                  {"TEXCOORD_0", w.floats<2>(uv, "VEC2", GL_ARRAY_BUFFER, false)}};
    if (skinned) {
        attrs["JOINTS_0"] = w.accessor(w.view(jnt.data(), jnt.size(), GL_ARRAY_BUFFER), GL_UNSIGNED_BYTE, jnt.size() / 4, "VEC4");
        attrs["WEIGHTS_0"] = w.floats<4>(wts, "VEC4", GL_ARRAY_BUFFER, false);
    }
    int indices;
    if (pos.size() / 3 < 65536) {
        std::vector<uint16_t> small(idx.begin(), idx.end());
        indices = w.accessor(w.view(small.data(), small.size() * 2, GL_ELEMENT_ARRAY_BUFFER), GL_UNSIGNED_SHORT, small.size(), "SCALAR");
    } else {
        indices = w.accessor(w.view(idx.data(), idx.size() * 4, GL_ELEMENT_ARRAY_BUFFER), GL_UNSIGNED_INT, idx.size(), "SCALAR");
    }
    return {{"attributes", attrs}, {"indices", indices}, {"material", material}, {"mode", 4}};
}

json write_material(const Material& mt, int palette_slot) {
    int tex = mt.texture == PALETTE ? palette_slot : mt.texture;
    json pbr = {{"baseColorFactor", color_json(mt.base)}, {"metallicFactor", 0.0}, {"roughnessFactor", 1.0}};
    // A negative slot writes no texture reference, leaving the base colour factor to act alone.
    if (tex >= 0) pbr["baseColorTexture"] = {{"index", tex}};
    json j = {{"name", mt.name},
              {"pbrMetallicRoughness", pbr},
              {"emissiveFactor", json::array({mt.emissive.r, mt.emissive.g, mt.emissive.b})},
              {"extras", {{"ambient", color_json(mt.ambient)}, {"specular", color_json(mt.specular)}}}};
    // Left out when false, since the glTF defaults are opaque and single-sided.
    if (mt.blend) j["alphaMode"] = "BLEND";
    if (mt.double_sided) j["doubleSided"] = true;
    return j;
}

// Turns each track into a rotation channel and, if it has translations, a second channel that
// shares the same time accessor. Joint numbers serve directly as node numbers because write_glb
// emits the joints first and in order.
void write_animations(Writer& w, const Model& m, json& doc) {
    json anims = json::array();
    for (const Animation& a : m.animations) {
        json samplers = json::array(), channels = json::array();
        for (const Track& t : a.tracks) {
            std::vector<float> secs;
            for (float f : t.frames) secs.push_back(f / 60.0f);
            // Frame 90 is stored as 1.5 seconds. Bounds are requested here, so a track needs at
            // least one frame.
            int input = w.floats<1>(secs, "SCALAR", 0, true);
            std::vector<float> rot;
            // glTF stores quaternions with w last, so the components are written one by one
            // instead of copying glm's memory.
            for (const glm::quat& q : t.rotation) rot.insert(rot.end(), {q.x, q.y, q.z, q.w});
            samplers.push_back({{"input", input}, {"output", w.floats<4>(rot, "VEC4", 0, false)}, {"interpolation", "LINEAR"}});
            // size() - 1 names the sampler just pushed, so each channel has to follow its sampler
            // directly.
            channels.push_back({{"sampler", samplers.size() - 1}, {"target", {{"node", t.joint}, {"path", "rotation"}}}});
            if (!t.translation.empty()) {
                std::vector<float> tr;
                for (const glm::vec3& p : t.translation) tr.insert(tr.end(), {p.x, p.y, p.z});
                samplers.push_back({{"input", input}, {"output", w.floats<3>(tr, "VEC3", 0, false)}, {"interpolation", "LINEAR"}});
                channels.push_back({{"sampler", samplers.size() - 1}, {"target", {{"node", t.joint}, {"path", "translation"}}}});
            }
        }
        anims.push_back({{"name", a.name}, {"samplers", samplers}, {"channels", channels}});
    }
    // glTF does not allow empty arrays, so the key is omitted when there are no animations.
    if (!anims.empty()) doc["animations"] = anims;
}

}  // namespace

std::vector<uint8_t> write_glb(const Model& m) {
    Writer w;
    json doc = {{"asset", {{"version", "2.0"}, {"generator", "velmortane-bake"}}}, {"scene", 0}};
    std::vector<std::vector<uint8_t>> images = m.mesh ? m.images : std::vector<std::vector<uint8_t>>{};
    int palette_slot = NO_TEXTURE;
    Palette pal = m.mesh ? build_palette(m, images, &palette_slot) : Palette{};

    json nodes = json::array(), scene_nodes = json::array();
    for (size_t j = 0; j < m.joints.size(); ++j) {
        const Joint& jt = m.joints[j];
        json n = {{"name", jt.name}, {"translation", json::array({jt.rest.x, jt.rest.y, jt.rest.z})}};
        json children = json::array();
        for (size_t c = 0; c < m.joints.size(); ++c)
            if (m.joints[c].parent == static_cast<int>(j)) children.push_back(c);
        if (!children.empty()) n["children"] = children;
        nodes.push_back(n);
        if (jt.parent < 0) scene_nodes.push_back(j);
    }

    if (m.mesh) {
        bool skinned = !m.joints.empty();
        auto mesh = [&](const std::vector<Tri>& tris, const std::string& name) {
            json prims = json::array();
            for (size_t k = 0; k < m.materials.size(); ++k) {
                bool used = std::any_of(tris.begin(), tris.end(), [&](const Tri& t) { return t.material == static_cast<int>(k); });
                if (used) prims.push_back(write_primitive(w, m, tris, static_cast<int>(k), pal, skinned));
            }
            return json{{"name", name}, {"primitives", prims}};
        };
        doc["meshes"] = json::array({mesh(m.tris, m.name)});
        // Each cut names the next, coarser one.
        for (size_t k = 0; k < m.far_cuts.size(); ++k) {
            doc["meshes"].push_back(mesh(m.far_cuts[k].tris, m.name + "_far" + (k ? std::to_string(k + 1) : "")));
            doc["meshes"][k]["extras"] = {{"far", {{"mesh", k + 1}, {"below", m.far_cuts[k].below}}}};
        }
        json mesh_node = {{"name", m.name + "_mesh"}, {"mesh", 0}};
        if (skinned) {
            std::vector<float> ibm;
            json joint_list = json::array();
            for (size_t j = 0; j < m.joints.size(); ++j) {
                glm::mat4 inv = glm::translate(glm::mat4(1), -global_rest(m, static_cast<int>(j)));
                const float* f = glm::value_ptr(inv);
                ibm.insert(ibm.end(), f, f + 16);
                joint_list.push_back(j);
            }
            int acc = w.accessor(w.view(ibm.data(), ibm.size() * 4, 0), GL_FLOAT, m.joints.size(), "MAT4");
            doc["skins"] = json::array({{{"joints", joint_list}, {"inverseBindMatrices", acc}, {"skeleton", 0}}});
            mesh_node["skin"] = 0;
        }
        nodes.push_back(mesh_node);
        scene_nodes.push_back(nodes.size() - 1);

        json mats = json::array();
        for (const Material& mt : m.materials) mats.push_back(write_material(mt, palette_slot));
        doc["materials"] = mats;
        if (!images.empty()) {
            json imgs = json::array(), texs = json::array();
            for (size_t i = 0; i < images.size(); ++i) {
                imgs.push_back({{"bufferView", w.view(images[i].data(), images[i].size(), 0)}, {"mimeType", "image/png"}});
                bool pixel = static_cast<int>(i) == palette_slot;
                texs.push_back({{"source", i}, {"sampler", pixel ? 1 : 0}});
            }
            doc["images"] = imgs;
            doc["textures"] = texs;
            doc["samplers"] = json::array({{{"magFilter", GL_LINEAR}, {"minFilter", GL_LINEAR_MIPMAP_LINEAR}, {"wrapS", GL_REPEAT}, {"wrapT", GL_REPEAT}},
                                           {{"magFilter", GL_NEAREST}, {"minFilter", GL_NEAREST}, {"wrapS", GL_REPEAT}, {"wrapT", GL_REPEAT}}});
        }
    }
    doc["nodes"] = nodes;
    doc["scenes"] = json::array({{{"name", m.name}, {"nodes", scene_nodes}}});
    write_animations(w, m, doc);
    while (w.bin.size() % 4) w.bin.push_back(0);
    if (!w.bin.empty()) doc["buffers"] = json::array({{{"byteLength", w.bin.size()}}});
    doc["bufferViews"] = w.buffer_views;
    doc["accessors"] = w.accessors;
    if (w.buffer_views.empty()) doc.erase("bufferViews");
    if (w.accessors.empty()) doc.erase("accessors");

    std::string text = doc.dump();
    while (text.size() % 4) text.push_back(' ');
    std::vector<uint8_t> out;
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    size_t total = 12 + 8 + text.size() + (w.bin.empty() ? 0 : 8 + w.bin.size());
    out.insert(out.end(), {'g', 'l', 'T', 'F'});
    u32(2);
    u32(static_cast<uint32_t>(total));
    u32(static_cast<uint32_t>(text.size()));
    u32(0x4E4F534Au);
    out.insert(out.end(), text.begin(), text.end());
    if (!w.bin.empty()) {
        u32(static_cast<uint32_t>(w.bin.size()));
        u32(0x004E4942u);
        out.insert(out.end(), w.bin.begin(), w.bin.end());
    }
    return out;
}

}  // namespace bake::gltf
