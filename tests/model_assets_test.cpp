// The baked models: every file of the model table is in the store as glTF, animation files drive their
// model's joints, the files the game retextures or recolours by index carry those slots, and the shapes
// keep the sizes the game's drawing relies on.
#define TINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE
#include <gtest/gtest.h>
#include <tiny_gltf.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../tools/assetgen/models_table.h"

namespace {

// Returns an empty vector for every failure: no archive, no such entry, an entry that does not
// open, or a short read. An entry of zero length looks the same to the caller.
std::vector<unsigned char> read_store_file(const std::string& path) {
    int err = 0;
    zip_t* z = zip_open(VEL_STORE, ZIP_RDONLY, &err);
    if (!z) return {};
    std::vector<unsigned char> out;
    zip_stat_t st;
    if (zip_stat(z, path.c_str(), 0, &st) == 0) {
        zip_file_t* f = zip_fopen(z, path.c_str(), 0);
        if (f) {
            out.resize(st.size);
            // A partial file is discarded, so the glTF parser does not get truncated bytes.
            if (zip_fread(f, out.data(), st.size) != static_cast<zip_int64_t>(st.size)) out.clear();
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

// ok stays false until a parse succeeds, and error then says why the file is unusable. The model
// should be read only after ok has been checked.
struct Loaded {
    bool ok = false;
    std::string error;
    tinygltf::Model model;
};

// Each path is read and parsed once per process, because several tests go through the same table.
// The returned reference stays valid while later files are added, since std::map does not move its
// elements.
const Loaded& load(const std::string& path) {
    static std::map<std::string, Loaded> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    // The entry is inserted before the file is read, so a failure is cached too and later calls
    // return the same error without trying again.
    Loaded& l = cache[path];
    std::vector<unsigned char> bytes = read_store_file(path);
    if (bytes.empty()) {
        l.error = "not in the store";
        return l;
    }
    tinygltf::TinyGLTF loader;
    std::string warn;
    l.ok = loader.LoadBinaryFromMemory(&l.model, &l.error, &warn, bytes.data(), static_cast<unsigned>(bytes.size()));
    return l;
}

// Flattens an accessor into one list of components, so a VEC3 accessor with 10 elements gives 30
// values. Integers are converted as they are, without normalising: a byte of 255 becomes 255, not
// 1. Component types other than float, unsigned byte and unsigned short are read as 32-bit
// unsigned.
template <typename T>
std::vector<T> accessor_values(const tinygltf::Model& m, int index) {
    const auto& acc = m.accessors.at(static_cast<size_t>(index));
    const auto& view = m.bufferViews.at(static_cast<size_t>(acc.bufferView));
    const auto& buf = m.buffers.at(static_cast<size_t>(view.buffer));
    int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
    int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
    // In glTF a missing stride means tightly packed elements, so a float VEC3 then advances by 3 *
    // 4 = 12 bytes.
    size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(comps * size);
    std::vector<T> out;
    for (size_t i = 0; i < acc.count; ++i)
        for (int c = 0; c < comps; ++c) {
            // With a stride of 12, component 1 of element 2 lies 2 * 12 + 1 * 4 = 28 bytes past
            // the two offsets.
            const unsigned char* p = buf.data.data() + view.byteOffset + acc.byteOffset + i * stride + static_cast<size_t>(c * size);
            if (acc.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
                float f;
                // Copied instead of read through a cast pointer, because the byte buffer gives no
                // promise of alignment for a float.
                std::memcpy(&f, p, 4);
                out.push_back(static_cast<T>(f));
            } else if (acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                out.push_back(static_cast<T>(*p));
            } else if (acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                uint16_t s;
                std::memcpy(&s, p, 2);
                out.push_back(static_cast<T>(s));
            } else {
                uint32_t u;
                std::memcpy(&u, p, 4);
                out.push_back(static_cast<T>(u));
            }
        }
    return out;
}

// A sampler's input accessor holds its key times in seconds, so the latest key over all samplers
// is the length. An animation without keys gives 0, which the tests reject.
float animation_seconds(const tinygltf::Model& m, const tinygltf::Animation& a) {
    float len = 0;
    for (const auto& s : a.samplers) {
        auto t = accessor_values<float>(m, s.input);
        if (!t.empty()) len = std::max(len, *std::max_element(t.begin(), t.end()));
    }
    return len;
}

// Joints are compared by name because an animation file and its model are separate files, each
// with its own node numbering.
std::set<std::string> skin_joint_names(const tinygltf::Model& m) {
    std::set<std::string> names;
    for (const auto& skin : m.skins)
        for (int j : skin.joints) names.insert(m.nodes.at(static_cast<size_t>(j)).name);
    return names;
}

// Starts inside out, so the first point replaces both ends. A model without primitives leaves it
// that way and cannot match a real extent.
struct Box {
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
};

// Uses the minimum and maximum that glTF requires on POSITION accessors, so no vertices are read.
// Node transforms are not applied; these are the bounds of the mesh data itself.
Box bounds(const tinygltf::Model& m) {
    Box b;
    for (const auto& mesh : m.meshes)
        for (const auto& p : mesh.primitives) {
            const auto& acc = m.accessors.at(static_cast<size_t>(p.attributes.at("POSITION")));
            for (int c = 0; c < 3; ++c) {
                b.lo[c] = std::min(b.lo[c], static_cast<float>(acc.minValues.at(static_cast<size_t>(c))));
                b.hi[c] = std::max(b.hi[c], static_cast<float>(acc.maxValues.at(static_cast<size_t>(c))));
            }
        }
    return b;
}

struct FarLink {
    size_t mesh;
    float below;
};

// The far cuts mesh 0 names, each naming the next (at most a few: a bad link must not hang the test).
std::vector<FarLink> far_chain(const tinygltf::Model& m) {
    std::vector<FarLink> chain;
    for (size_t from = 0; from < m.meshes.size() && chain.size() < 4 && m.meshes[from].extras.Has("far");) {
        const tinygltf::Value& far = m.meshes[from].extras.Get("far");
        from = static_cast<size_t>(far.Get("mesh").GetNumberAsInt());
        chain.push_back({from, static_cast<float>(far.Get("below").GetNumberAsDouble())});
    }
    return chain;
}

struct Cut {
    size_t triangles = 0;
    std::set<int> materials;
    Box box;
};

Cut cut_of(const tinygltf::Model& m, size_t mesh) {
    Cut c;
    for (const auto& p : m.meshes.at(mesh).primitives) {
        c.triangles += m.accessors.at(static_cast<size_t>(p.indices)).count / 3;
        c.materials.insert(p.material);
        const auto& acc = m.accessors.at(static_cast<size_t>(p.attributes.at("POSITION")));
        for (int k = 0; k < 3; ++k) {
            c.box.lo[k] = std::min(c.box.lo[k], static_cast<float>(acc.minValues.at(static_cast<size_t>(k))));
            c.box.hi[k] = std::max(c.box.hi[k], static_cast<float>(acc.maxValues.at(static_cast<size_t>(k))));
        }
    }
    return c;
}

TEST(ModelAssets, EveryTableFileIsInTheStoreAsGltf) {
    for (const bake::ModelEntry& e : bake::MODEL_TABLE) {
        SCOPED_TRACE(e.path);
        const Loaded& l = load(e.path);
        ASSERT_TRUE(l.ok) << l.error;
        if (e.anim_of) {
            EXPECT_FALSE(l.model.animations.empty());
        } else {
            EXPECT_EQ(l.model.meshes.size(), 1u + far_chain(l.model).size()) << "one mesh, and its far cuts if it has any";
            EXPECT_GE(static_cast<int>(l.model.materials.size()), e.materials) << "the game addresses materials by index";
            EXPECT_LE(l.model.skins.size(), 1u);
        }
    }
}

TEST(ModelAssets, AnimationFilesDriveTheJointsOfTheirModel) {
    for (const bake::ModelEntry& e : bake::MODEL_TABLE) {
        if (!e.anim_of) continue;
        SCOPED_TRACE(e.path);
        const Loaded& anim = load(e.path);
        const Loaded& base = load(e.anim_of);
        ASSERT_TRUE(anim.ok && base.ok);
        ASSERT_EQ(base.model.skins.size(), 1u) << "an animated model has exactly one skin";
        std::set<std::string> joints = skin_joint_names(base.model);
        const tinygltf::Animation& a = anim.model.animations.at(0);
        EXPECT_GT(animation_seconds(anim.model, a), 0.0f);
        // Without this an animation with no channels would pass, as the loop below would have
        // nothing to check.
        ASSERT_FALSE(a.channels.empty());
        for (const auto& ch : a.channels) {
            const std::string& name = anim.model.nodes.at(static_cast<size_t>(ch.target_node)).name;
            EXPECT_TRUE(joints.count(name)) << "channel targets " << name << ", not a joint of " << e.anim_of;
        }
    }
}

// This model carries its animation in its own file, so the channels are checked against the skin
// of that same file and not against a separate base model.
TEST(ModelAssets, TheFishSwimsWithItsOwnAnimation) {
    const Loaded& fish = load("Vel/3D_models/Enemies/Fish/fish01b.mv1");
    ASSERT_TRUE(fish.ok);
    ASSERT_FALSE(fish.model.animations.empty());
    EXPECT_GT(animation_seconds(fish.model, fish.model.animations[0]), 0.0f);
    std::set<std::string> joints = skin_joint_names(fish.model);
    for (const auto& ch : fish.model.animations[0].channels)
        EXPECT_TRUE(joints.count(fish.model.nodes.at(static_cast<size_t>(ch.target_node)).name));
}

TEST(ModelAssets, SkinnedMeshesReferenceTheirJointsOnly) {
    for (const bake::ModelEntry& e : bake::MODEL_TABLE) {
        if (e.anim_of) continue;
        const Loaded& l = load(e.path);
        // Files that fail to load are passed over here because the table test already reports
        // them, and unskinned models have no joints to check.
        if (!l.ok || l.model.skins.empty()) continue;
        SCOPED_TRACE(e.path);
        const auto& skin = l.model.skins[0];
        auto ibm = accessor_values<float>(l.model, skin.inverseBindMatrices);
        // One 4x4 matrix, 16 floats, per joint.
        EXPECT_EQ(ibm.size(), skin.joints.size() * 16);
        for (const auto& prim : l.model.meshes.at(0).primitives) {
            // JOINTS_0 holds positions in the skin's joint list, not node numbers, so the limit is
            // the number of joints.
            for (int j : accessor_values<int>(l.model, prim.attributes.at("JOINTS_0"))) EXPECT_LT(j, static_cast<int>(skin.joints.size()));
            auto w = accessor_values<float>(l.model, prim.attributes.at("WEIGHTS_0"));
            // Each vertex has four weights. A sum away from 1 would scale the vertex as it is
            // skinned.
            for (size_t v = 0; v + 3 < w.size(); v += 4) EXPECT_NEAR(w[v] + w[v + 1] + w[v + 2] + w[v + 3], 1.0f, 1e-4f);
        }
    }
}

// Texture slots the game replaces by index: each must exist and be sampled by some material.
TEST(ModelAssets, RetexturedSlotsExist) {
    struct Slot {
        const char* path;
        int slot;
    };
    const Slot slots[] = {
        {"Vel/3D_models/Floor/floor_003.mv1", 0},          {"Vel/3D_models/Floor/chouhoukei.mv1", 0},
        {"Vel/3D_models/Backscreen/backscreen_001.mv1", 0}, {"Vel/3D_models/Object/sphere_pend.mv1", 0},
        {"Vel/3D_models/Object/recover.mv1", 0},          {"Vel/3D_models/Object/fumikiri01a.mv1", 0},
        {"Vel/3D_models/Enemies/Cube/Enemy_Cube_01.mv1", 0}, {"Vel/3D_models/Enemies/Octahedron/Enemy_Octahedron01.mv1", 0},
        {"Vel/3D_models/Enemies/Sphere/Enemy_sphere01.mv1", 0}, {"Vel/3D_models/Enemies/Wheel/Enemy_wheel01.mv1", 0},
        {"Vel/3D_models/Enemies/Spider/spider03b.mv1", 0},  {"Vel/3D_models/Enemies/Another/explosion_wb.mv1", 1},
        {"Vel/3D_models/Boss/Boss05/onikinme02b_00_head.mv1", 0}, {"Vel/3D_models/Boss/Boss05/onikinme02b_00_head.mv1", 1},
        {"Vel/3D_models/Boss/Boss05/Laser2.mv1", 2},
    };
    for (const Slot& s : slots) {
        SCOPED_TRACE(std::string(s.path) + " slot " + std::to_string(s.slot));
        const Loaded& l = load(s.path);
        ASSERT_TRUE(l.ok);
        // Slots count from 0, so slot 2 needs at least three textures.
        ASSERT_GT(static_cast<int>(l.model.textures.size()), s.slot);
        // Only the base colour texture counts. A slot that no material samples there would exist,
        // yet replacing it would not change the model's colour.
        bool sampled = std::any_of(l.model.materials.begin(), l.model.materials.end(),
                                   [&](const tinygltf::Material& m) { return m.pbrMetallicRoughness.baseColorTexture.index == s.slot; });
        EXPECT_TRUE(sampled);
    }
    // The enemies' marble goes on material 0, the one the game recolours white.
    const Loaded& cube = load("Vel/3D_models/Enemies/Cube/Enemy_Cube_01.mv1");
    ASSERT_TRUE(cube.ok);
    EXPECT_EQ(cube.model.materials.at(0).pbrMetallicRoughness.baseColorTexture.index, 0);
}

// Sizes the game's drawing depends on (scales and positions are chosen for these).
TEST(ModelAssets, ShapesKeepTheirConventions) {
    // The expected range along one axis, 0 to 2 for x, y and z, in the model's own units.
    struct Extent {
        const char* path;
        int axis;
        float lo, hi, tolerance;
    };
    const Extent extents[] = {
        {"Vel/3D_models/Floor/floor_003.mv1", 0, -2.0f / 3, 2.0f / 3, 1e-4f},  // 4/3 square in x-z, flat at y 0
        {"Vel/3D_models/Floor/floor_003.mv1", 2, -2.0f / 3, 2.0f / 3, 1e-4f},
        {"Vel/3D_models/Floor/floor_003.mv1", 1, 0, 0, 1e-6f},
        {"Vel/3D_models/Player/tess_02h_animation_05.mv1", 1, -6.7f, 6.3f, 0.4f},  // feet at -6.7, about 13 tall
        {"Vel/3D_models/Backscreen/backscreen_001.mv1", 0, -15, 15, 0.2f},         // dome radius 15
        {"Vel/3D_models/Backscreen/backscreen_001.mv1", 1, -15, 15, 0.2f},
        {"Vel/3D_models/Boss/Boss01/Big_sphere.mv1", 1, -3.1f, 3.1f, 0.15f},      // centred, radius 3 = hit radius / 500
        {"Vel/3D_models/Enemies/Sphere/Enemy_sphere01.mv1", 1, -1.0f, 1.0f, 0.2f}, // enemies: radius about 1
        {"Vel/3D_models/Enemies/Wheel/Enemy_wheel01.mv1", 1, -1.0f, 1.0f, 0.15f},
    };
    for (const Extent& x : extents) {
        SCOPED_TRACE(std::string(x.path) + " axis " + std::to_string(x.axis));
        const Loaded& l = load(x.path);
        ASSERT_TRUE(l.ok);
        Box b = bounds(l.model);
        // The two ends are checked separately, so a model of the right size that is shifted along
        // the axis fails too. The player's lower end, -6.7 with tolerance 0.4, may lie between
        // -7.1 and -6.3.
        EXPECT_NEAR(b.lo[x.axis], x.lo, x.tolerance);
        EXPECT_NEAR(b.hi[x.axis], x.hi, x.tolerance);
    }
}

// Takes each triangle's normal from its winding and tests whether it points towards the origin,
// around which the dome is centred.
TEST(ModelAssets, SkyDomeFacesInward) {
    const Loaded& l = load("Vel/3D_models/Backscreen/backscreen_001.mv1");
    ASSERT_TRUE(l.ok);
    const auto& prim = l.model.meshes.at(0).primitives.at(0);
    auto pos = accessor_values<float>(l.model, prim.attributes.at("POSITION"));
    auto idx = accessor_values<uint32_t>(l.model, prim.indices);
    int inward = 0, outward = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        float p[3][3];
        // Positions come back as a flat list, so vertex number i starts at i * 3.
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 3; ++c) p[k][c] = pos[idx[i + static_cast<size_t>(k)] * 3 + static_cast<size_t>(c)];
        float e1[3], e2[3], n[3], centre[3];
        for (int c = 0; c < 3; ++c) e1[c] = p[1][c] - p[0][c], e2[c] = p[2][c] - p[0][c], centre[c] = (p[0][c] + p[1][c] + p[2][c]) / 3;
        // The cross product of two edges gives the normal of the counter-clockwise side. Its dot
        // product with the triangle's centre is negative when it faces the origin: a centre of (0,
        // 0, 15) with normal (0, 0, -1) gives -15, which is inward. A triangle without area gives
        // 0 and counts as outward.
        n[0] = e1[1] * e2[2] - e1[2] * e2[1];
        n[1] = e1[2] * e2[0] - e1[0] * e2[2];
        n[2] = e1[0] * e2[1] - e1[1] * e2[0];
        (n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2] < 0 ? inward : outward) += 1;
    }
    // Keeps a mesh without triangles from passing just because it has none facing outward.
    EXPECT_GT(inward, 0);
    EXPECT_EQ(outward, 0);
}

// The enemies crowd the screen far away, where their far and distant cuts stand in: each must be
// the same enemy, in the same parts and materials, only cut more coarsely for a smaller share.
TEST(ModelAssets, EnemiesCarryCoarserFarCutsOfTheSameShape) {
    for (const bake::ModelEntry& e : bake::MODEL_TABLE) {
        bool enemy = e.build >= bake::Build::ENEMY_CUBE && e.build <= bake::Build::FLY && e.build != bake::Build::EXPLOSION;
        if (e.anim_of || !enemy) continue;
        SCOPED_TRACE(e.path);
        const Loaded& l = load(e.path);
        ASSERT_TRUE(l.ok) << l.error;
        std::vector<FarLink> chain = far_chain(l.model);
        ASSERT_EQ(chain.size(), 2u) << "a far cut and a distant one";
        Cut whole = cut_of(l.model, 0), finer = whole;
        float share = 0.2f;   // only while small on screen
        for (const FarLink& link : chain) {
            SCOPED_TRACE("mesh " + std::to_string(link.mesh));
            ASSERT_GT(link.mesh, 0u);
            ASSERT_LT(link.mesh, l.model.meshes.size());
            EXPECT_GT(link.below, 0.0f);
            EXPECT_LT(link.below, share);
            share = link.below;
            Cut coarse = cut_of(l.model, link.mesh);
            if (link.mesh == chain[0].mesh) EXPECT_LT(coarse.triangles * 4, finer.triangles * 3) << "a quarter fewer triangles at least";
            else EXPECT_LT(coarse.triangles * 8, finer.triangles * 7) << "an eighth fewer triangles at least";
            EXPECT_EQ(coarse.materials, whole.materials);
            for (int k = 0; k < 3; ++k) {
                float size = whole.box.hi[k] - whole.box.lo[k];
                EXPECT_NEAR(coarse.box.lo[k], whole.box.lo[k], 0.08f * size) << "axis " << k;
                EXPECT_NEAR(coarse.box.hi[k], whole.box.hi[k], 0.08f * size) << "axis " << k;
            }
            finer = coarse;
        }
    }
}

}  // namespace
