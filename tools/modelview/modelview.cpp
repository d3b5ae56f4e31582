// velmortane-modelview: renders baked models into a contact sheet PNG without a GPU, for looking at them.
//
//   velmortane-modelview --root DIR --out SHEET.png [--cols N] [--cell PX] ITEM...
//   ITEM = MODEL[@ANIMATION[@FRACTION]][~YAW]
// MODEL and ANIMATION are paths under DIR (a baked Vel tree). The animation is sampled by joint name at
// FRACTION of its length (0.5 by default). YAW turns the camera about the model (degrees, 0 = looking at
// the model's -z side from the front-left, the heroine's and bosses' front; 180 for models facing +z).
// Faces are culled the way the game's kit culls them: a front face shows clockwise on screen.
#define TINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE
#include <cairo.h>
#include <tiny_gltf.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// One triangle after posing: p is already in world space, so render needs neither nodes nor skins.
// material indexes Scene::model.materials and is negative when the primitive has none.
struct Tri {
    glm::vec3 p[3];
    glm::vec2 uv[3];
    int material;
};

// Four floats per texel from 0 to 1, row by row. w of 0 marks an image that can't be sampled, and
// render then uses the plain base colour.
struct Image {
    int w = 0, h = 0;
    std::vector<float> px;  // rgba
};

// pose_scene fills both parts and render reads both. The model must stay beside the triangles
// because material and texture indices point into it.
struct Scene {
    std::vector<Tri> tris;
    tinygltf::Model model;
};

// Flattens an accessor into count * components values, so component c of element i sits at i *
// comps + c. Values pass through double, which holds each handled component type exactly, before
// the cast to T.
template <typename T>
std::vector<T> read_accessor(const tinygltf::Model& m, int index) {
    const auto& acc = m.accessors[static_cast<size_t>(index)];
    const auto& view = m.bufferViews[static_cast<size_t>(acc.bufferView)];
    const auto& buf = m.buffers[static_cast<size_t>(view.buffer)];
    int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
    int csize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
    // A byteStride of 0 means tightly packed: a float VEC3 then steps 3 * 4 = 12 bytes.
    // Interleaved views give their own step.
    size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(comps * csize);
    std::vector<T> out;
    for (size_t i = 0; i < acc.count; ++i) {
        const uint8_t* p = buf.data.data() + view.byteOffset + acc.byteOffset + i * stride;
        for (int c = 0; c < comps; ++c) {
            const uint8_t* q = p + c * csize;
            double v = 0;
            switch (acc.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: { float f; std::memcpy(&f, q, 4); v = f; break; }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = *q; break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { uint16_t s; std::memcpy(&s, q, 2); v = s; break; }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { uint32_t u; std::memcpy(&u, q, 4); v = u; break; }
            default: break;
            }
            out.push_back(static_cast<T>(v));
        }
    }
    return out;
}

// The defaults are the identity transform (glm's quaternion constructor takes w first), so a
// property that a node omits has no effect.
struct Trs {
    glm::vec3 t{0};
    glm::quat r{1, 0, 0, 0};
    glm::vec3 s{1};
};

Trs node_trs(const tinygltf::Node& n) {
    Trs x;
    if (n.translation.size() == 3) x.t = glm::vec3(n.translation[0], n.translation[1], n.translation[2]);
    // glTF stores quaternions as x, y, z, w while glm's constructor wants w first, hence index 3
    // leading.
    if (n.rotation.size() == 4) x.r = glm::quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]));
    if (n.scale.size() == 3) x.s = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
    return x;
}

// Applies animation 0 of `anim` at fraction f of its length to the nodes of `base` with the same names.
void apply_animation(const tinygltf::Model& anim, float f, const tinygltf::Model& base, std::vector<Trs>& trs) {
    // With no animation, trs keeps the pose the caller put in it.
    if (anim.animations.empty()) return;
    const auto& a = anim.animations[0];
    // The clip lasts until the latest final key of any sampler, so channels with shorter tracks
    // still share one time line.
    float length = 0;
    for (const auto& s : a.samplers) {
        auto in = read_accessor<float>(anim, s.input);
        if (!in.empty()) length = std::max(length, in.back());
    }
    float t = f * length;
    for (const auto& ch : a.channels) {
        const std::string& name = anim.nodes[static_cast<size_t>(ch.target_node)].name;
        // Node indices differ between files, so names link them. Without a break the last node of
        // that name wins, and a joint that the base lacks leaves -1 and is skipped.
        int target = -1;
        for (size_t i = 0; i < base.nodes.size(); ++i)
            if (base.nodes[i].name == name) target = static_cast<int>(i);
        if (target < 0) continue;
        const auto& s = a.samplers[static_cast<size_t>(ch.sampler)];
        auto in = read_accessor<float>(anim, s.input);
        auto out = read_accessor<float>(anim, s.output);
        // Finds the key pair around t. With keys 0, 0.5, 1 and t = 0.6, k stops at 1, k1 is 2 and
        // u is 0.1 / 0.5 = 0.2.
        size_t k = 0;
        while (k + 1 < in.size() && in[k + 1] < t) ++k;
        size_t k1 = std::min(k + 1, in.size() - 1);
        // u is 0 past the last key (k1 == k) and for keys that share a time, which avoids dividing
        // by zero. The clamp holds the first key's value when t comes before it.
        float u = k1 == k || in[k1] <= in[k] ? 0.0f : std::clamp((t - in[k]) / (in[k1] - in[k]), 0.0f, 1.0f);
        // Sampled values replace the node's own rotation or translation instead of adding to it.
        // Other paths, such as scale, leave the base model's value in place.
        if (ch.target_path == "rotation") {
            glm::quat q0(out[k * 4 + 3], out[k * 4], out[k * 4 + 1], out[k * 4 + 2]), q1(out[k1 * 4 + 3], out[k1 * 4], out[k1 * 4 + 1], out[k1 * 4 + 2]);
            trs[static_cast<size_t>(target)].r = glm::slerp(q0, q1, u);
        } else if (ch.target_path == "translation") {
            glm::vec3 p0(out[k * 3], out[k * 3 + 1], out[k * 3 + 2]), p1(out[k1 * 3], out[k1 * 3 + 1], out[k1 * 3 + 2]);
            trs[static_cast<size_t>(target)].t = glm::mix(p0, p1, u);
        }
    }
}

bool load(const std::string& path, tinygltf::Model* m) {
    tinygltf::TinyGLTF loader;
    std::string err, warn;
    if (!loader.LoadBinaryFromFile(m, &err, &warn, path)) {
        std::fprintf(stderr, "modelview: %s: %s\n", path.c_str(), err.c_str());
        return false;
    }
    return true;
}

// Builds world-space triangles in a fixed order: rest transforms, animation over them, global
// matrices, then skinning. Both failure returns come before the first triangle is added, so a
// failed scene has empty tris.
bool pose_scene(const std::string& root, const std::string& item_model, const std::string& item_anim, float frac, Scene* sc) {
    if (!load(root + "/" + item_model, &sc->model)) return false;
    const tinygltf::Model& m = sc->model;
    // Runs parallel to m.nodes: entry i is the local transform of node i, and apply_animation
    // relies on that.
    std::vector<Trs> trs;
    for (const auto& n : m.nodes) trs.push_back(node_trs(n));
    if (!item_anim.empty()) {
        tinygltf::Model a;
        if (!load(root + "/" + item_anim, &a)) return false;
        apply_animation(a, frac, m, trs);
    } else if (!m.animations.empty()) {
        // A model that carries its own animation is sampled at frac even when the item names none,
        // so it appears mid-clip and not in its rest pose.
        apply_animation(m, frac, m, trs);
    }
    std::vector<glm::mat4> global(m.nodes.size(), glm::mat4(1));
    // glTF lists only children, so the links are inverted here; -1 marks a root and ends the walk
    // below.
    std::vector<int> parent(m.nodes.size(), -1);
    for (size_t i = 0; i < m.nodes.size(); ++i)
        for (int c : m.nodes[i].children) parent[static_cast<size_t>(c)] = static_cast<int>(i);
    for (size_t i = 0; i < m.nodes.size(); ++i) {
        // Parents may come after children: walk up each time (models are small).
        glm::mat4 g(1);
        for (int k = static_cast<int>(i); k >= 0; k = parent[static_cast<size_t>(k)]) {
            const Trs& x = trs[static_cast<size_t>(k)];
            // Each ancestor is multiplied on the left, so a point goes through the node's own
            // scale, rotation and translation first and the root's last.
            g = glm::translate(glm::mat4(1), x.t) * glm::mat4_cast(x.r) * glm::scale(glm::mat4(1), x.s) * g;
        }
        global[i] = g;
    }
    for (size_t ni = 0; ni < m.nodes.size(); ++ni) {
        const auto& node = m.nodes[ni];
        if (node.mesh < 0) continue;
        std::vector<glm::mat4> joints;
        if (node.skin >= 0) {
            const auto& skin = m.skins[static_cast<size_t>(node.skin)];
            // Sixteen column-major floats per joint. The inverse bind matrix takes a vertex into
            // the joint's space, and the joint's global matrix then carries it to the posed place.
            auto ibm = read_accessor<float>(m, skin.inverseBindMatrices);
            for (size_t j = 0; j < skin.joints.size(); ++j)
                joints.push_back(global[static_cast<size_t>(skin.joints[j])] * glm::make_mat4(&ibm[j * 16]));
        }
        for (const auto& prim : m.meshes[static_cast<size_t>(node.mesh)].primitives) {
            auto pos = read_accessor<float>(m, prim.attributes.at("POSITION"));
            std::vector<float> uv, wt;
            std::vector<int> jt;
            if (prim.attributes.count("TEXCOORD_0")) uv = read_accessor<float>(m, prim.attributes.at("TEXCOORD_0"));
            // A skinned mesh must supply both joints and weights, as at() throws for a missing
            // attribute.
            if (!joints.empty()) {
                jt = read_accessor<int>(m, prim.attributes.at("JOINTS_0"));
                wt = read_accessor<float>(m, prim.attributes.at("WEIGHTS_0"));
            }
            size_t nv = pos.size() / 3;
            std::vector<glm::vec3> world(nv);
            for (size_t v = 0; v < nv; ++v) {
                glm::vec4 p(pos[v * 3], pos[v * 3 + 1], pos[v * 3 + 2], 1);
                // Only unskinned meshes use their node's global matrix; for skinned ones the joint
                // matrices already lead to world space.
                if (joints.empty()) world[v] = glm::vec3(global[ni] * p);
                else {
                    glm::vec4 acc(0);
                    // Blends four influences per vertex. The weights are not renormalised, so they
                    // need to sum to 1 for the vertex to keep its place.
                    for (int k = 0; k < 4; ++k) acc += wt[v * 4 + k] * (joints[static_cast<size_t>(jt[v * 4 + k])] * p);
                    world[v] = glm::vec3(acc);
                }
            }
            auto idx = read_accessor<uint32_t>(m, prim.indices);
            // The bound drops an incomplete last triple: 7 indices give 2 triangles.
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                Tri t;
                t.material = prim.material;
                for (int c = 0; c < 3; ++c) {
                    uint32_t v = idx[i + static_cast<size_t>(c)];
                    t.p[c] = world[v];
                    t.uv[c] = uv.empty() ? glm::vec2(0) : glm::vec2(uv[v * 2], uv[v * 2 + 1]);
                }
                sc->tris.push_back(t);
            }
        }
    }
    return true;
}

Image texture_of(const tinygltf::Model& m, int material) {
    Image img;
    if (material < 0) return img;
    int tex = m.materials[static_cast<size_t>(material)].pbrMetallicRoughness.baseColorTexture.index;
    if (tex < 0) return img;
    const auto& im = m.images[static_cast<size_t>(m.textures[static_cast<size_t>(tex)].source)];
    img.w = im.width;
    img.h = im.height;
    for (unsigned char c : im.image) img.px.push_back(c / 255.0f);
    // render steps four floats per texel, so an image with another component count is disabled by
    // zeroing its width.
    if (im.component != 4) img.w = 0;
    return img;
}

// Draws the scene with an orthographic camera and a depth buffer, scaled to fit a square cell. rgb
// ends up with size * size * 3 floats on every path, which main depends on.
void render(const Scene& sc, float yaw_deg, int size, std::vector<float>& rgb) {
    std::vector<float> depth(static_cast<size_t>(size * size), 1e30f);
    // Filled before the empty check, so a model that failed to load still gives a plain grey cell.
    rgb.assign(static_cast<size_t>(size * size * 3), 0.16f);
    if (sc.tris.empty()) return;
    // The bounds start inside out, so the first point sets both.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const auto& t : sc.tris)
        for (const auto& p : t.p) lo = glm::min(lo, p), hi = glm::max(hi, p);
    glm::vec3 c = (lo + hi) * 0.5f;
    // At yaw_deg 0 the view direction f is about (0.54, -0.34, 0.77). The fixed pitch keeps f from
    // being parallel to the y axis, where the cross product for right would vanish.
    float yaw = glm::radians(35.0f + yaw_deg), pitch = glm::radians(-20.0f);
    // The camera looks toward +z when yaw is 0 (so it sees the -z side), turned by yaw, tipped down.
    glm::vec3 f(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f)), up = glm::cross(f, right);
    float extent = 0;
    for (const auto& t : sc.tris)
        for (const auto& p : t.p) extent = std::max({extent, std::fabs(glm::dot(p - c, right)), std::fabs(glm::dot(p - c, up))});
    // The farthest point lands at 45% of the cell from its centre. For size 256 and extent 2 the
    // scale is 57.6 pixels per unit, so it sits 115.2 pixels out, leaving a 12.8 pixel margin. The
    // floor guards against a zero extent.
    float scale = size * 0.45f / std::max(extent, 1e-6f);
    glm::vec3 light = glm::normalize(glm::vec3(-0.4f, 0.8f, -0.5f));
    std::map<int, Image> textures;
    // Opaque triangles go first so that their depth is complete when the blended ones are tested
    // against it.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : sc.tris) {
            const tinygltf::Material* mat = t.material >= 0 ? &sc.model.materials[static_cast<size_t>(t.material)] : nullptr;
            bool blend = mat && mat->alphaMode == "BLEND";
            if (blend != (pass == 1)) continue;
            glm::vec2 s[3];
            float z[3];
            for (int k = 0; k < 3; ++k) {
                glm::vec3 d = t.p[k] - c;
                s[k] = glm::vec2(size * 0.5f + glm::dot(d, right) * scale, size * 0.5f - glm::dot(d, up) * scale);
                z[k] = glm::dot(d, f);
            }
            // Screen y grows downward here, so a clockwise-on-screen front face has positive area.
            float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
            // Edge-on triangles cover no pixels, and area is a divisor further down.
            if (std::fabs(area) < 1e-9f) continue;
            if (area < 0 && !(mat && mat->doubleSided)) continue;
            glm::vec3 n = glm::normalize(glm::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]));
            if (glm::dot(n, f) > 0) n = -n;  // a double-sided back face lights as its front
            float lambert = 0.45f + 0.6f * std::max(0.0f, glm::dot(n, light));
            glm::vec4 base(1);
            glm::vec3 emis(0);
            if (mat) {
                const auto& bc = mat->pbrMetallicRoughness.baseColorFactor;
                base = glm::vec4(bc[0], bc[1], bc[2], bc[3]);
                emis = glm::vec3(mat->emissiveFactor[0], mat->emissiveFactor[1], mat->emissiveFactor[2]);
            }
            // Converted once per material in each render; materials without a texture cache an
            // empty Image.
            if (!textures.count(t.material)) textures[t.material] = texture_of(sc.model, t.material);
            const Image& tex = textures[t.material];
            int x0 = std::max(0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x})))), x1 = std::min(size - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
            int y0 = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y})))), y1 = std::min(size - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    glm::vec2 p(x + 0.5f, y + 0.5f);
                    // Barycentric weights. Dividing by the signed area makes them positive inside
                    // for either winding. For corners (0,0), (4,0), (0,4) the area is 16, and
                    // pixel (1,0), sampled at (1.5,0.5), gets 0.5, 0.375 and 0.125.
                    float w0 = ((s[1].x - p.x) * (s[2].y - p.y) - (s[2].x - p.x) * (s[1].y - p.y)) / area;
                    float w1 = ((s[2].x - p.x) * (s[0].y - p.y) - (s[0].x - p.x) * (s[2].y - p.y)) / area;
                    float w2 = 1 - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    // Plain linear interpolation is exact for depth and uv because the projection
                    // has no perspective.
                    float d = w0 * z[0] + w1 * z[1] + w2 * z[2];
                    size_t i = static_cast<size_t>(y * size + x);
                    if (d >= depth[i]) continue;
                    glm::vec4 col = base;
                    if (tex.w > 0) {
                        glm::vec2 uv = w0 * t.uv[0] + w1 * t.uv[1] + w2 * t.uv[2];
                        // Repeats the texture. C++ % keeps the sign, so the width is added before
                        // a second %: uv.x = -0.25 with width 4 gives texel -1, which becomes 3.
                        int tx = ((int(std::floor(uv.x * tex.w)) % tex.w) + tex.w) % tex.w, ty = ((int(std::floor(uv.y * tex.h)) % tex.h) + tex.h) % tex.h;
                        const float* q = &tex.px[static_cast<size_t>((ty * tex.w + tx) * 4)];
                        col *= glm::vec4(q[0], q[1], q[2], q[3]);
                    }
                    // Emission is added after shading, so it shows on unlit sides too. The cap is
                    // needed because lambert alone can reach 1.05.
                    glm::vec3 out = glm::min(glm::vec3(col) * lambert + emis * 0.5f, glm::vec3(1));
                    float a = blend ? col.a : 1.0f;
                    for (int k = 0; k < 3; ++k) rgb[i * 3 + static_cast<size_t>(k)] = rgb[i * 3 + static_cast<size_t>(k)] * (1 - a) + out[k] * a;
                    // Blended pixels leave the depth alone, so they don't hide blended triangles
                    // drawn after them.
                    if (!blend) depth[i] = d;
                }
        }
    }
}

}  // namespace

// Renders the items one by one into a shared sheet. A model that can't be loaded is counted and
// the rest go on, so the sheet is still written but the exit code is 1.
int main(int argc, char** argv) {
    std::string root = ".", out = "sheet.png";
    int cols = 6, cell = 256;
    std::vector<std::string> items;
    // An option that needs a value but comes last matches none of the first tests and ends in the
    // usage message.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--root" && i + 1 < argc) root = argv[++i];
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--cols" && i + 1 < argc) cols = std::max(1, std::atoi(argv[++i]));
        else if (a == "--cell" && i + 1 < argc) cell = std::max(64, std::atoi(argv[++i]));
        else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "usage: velmortane-modelview --root DIR --out SHEET.png [--cols N] [--cell PX] MODEL[@ANIM[@FRACTION]][~YAW]...\n");
            return 1;
        } else items.push_back(a);
    }
    if (items.empty()) {
        std::fprintf(stderr, "velmortane-modelview: no models given\n");
        return 1;
    }
    // Rounds up: 7 items in 6 columns need (7 + 5) / 6 = 2 rows.
    int rows = (static_cast<int>(items.size()) + cols - 1) / cols;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cell, rows * cell);
    cairo_t* cr = cairo_create(sheet);
    int failures = 0;
    for (size_t n = 0; n < items.size(); ++n) {
        std::string item = items[n], model = item, anim;
        float frac = 0.5f, yaw = 0;
        if (auto t = model.find('~'); t != std::string::npos) yaw = std::stof(model.substr(t + 1)), model = model.substr(0, t);
        if (auto a = model.find('@'); a != std::string::npos) anim = model.substr(a + 1), model = model.substr(0, a);
        if (auto fpos = anim.find('@'); fpos != std::string::npos) frac = std::stof(anim.substr(fpos + 1)), anim = anim.substr(0, fpos);
        Scene sc;
        std::vector<float> rgb;
        if (!pose_scene(root, model, anim, frac, &sc)) ++failures;
        render(sc, yaw, cell, rgb);
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cell, cell);
        unsigned char* data = cairo_image_surface_get_data(img);
        // Cairo picks the row length, which may include padding, so rows are stepped in bytes by
        // stride and not by cell * 4.
        int stride = cairo_image_surface_get_stride(img);
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const float* p = &rgb[static_cast<size_t>((y * cell + x) * 3)];
                auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
                // RGB24 pixels are native-endian 32-bit words with red in bits 16 to 23 and the
                // top byte unused.
                reinterpret_cast<uint32_t*>(data + y * stride)[x] = (q(p[0]) << 16) | (q(p[1]) << 8) | q(p[2]);
            }
        // Cairo must be told about pixels written directly before the surface is used as a source.
        cairo_surface_mark_dirty(img);
        double ox = double(n % static_cast<size_t>(cols)) * cell, oy = double(n / static_cast<size_t>(cols)) * cell;
        cairo_set_source_surface(cr, img, ox, oy);
        cairo_paint(cr);
        cairo_surface_destroy(img);
        std::string label = (anim.empty() ? model : anim);
        // Without a slash, find_last_of returns npos, and npos + 1 wraps to 0, which keeps the
        // whole name.
        label = label.substr(label.find_last_of('/') + 1);
        cairo_set_source_rgb(cr, 1, 1, 0.6);
        cairo_set_font_size(cr, 11);
        cairo_move_to(cr, ox + 4, oy + cell - 6);
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    // Writing beside the target and renaming only after success keeps a failed write from leaving
    // a partial PNG under the final name.
    std::string tmp = out + ".tmp";
    bool ok = cairo_surface_write_to_png(sheet, tmp.c_str()) == CAIRO_STATUS_SUCCESS && std::rename(tmp.c_str(), out.c_str()) == 0;
    cairo_surface_destroy(sheet);
    if (!ok) {
        std::fprintf(stderr, "velmortane-modelview: cannot write %s\n", out.c_str());
        return 1;
    }
    return failures ? 1 : 0;
}
