// Models: loading glTF binaries, duplicates, transforms, materials and animation attachments.
#include "platform/models.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

#include "platform/kit_state.h"

namespace kit {

Model g_models[MAX_MODELS];

Model* model_at(int handle) {
    if (handle < 0) return nullptr;
    Model& m = g_models[handle & (MAX_MODELS - 1)];
    return (m.in_use && m.generation == (handle >> MODEL_SLOT_BITS)) ? &m : nullptr;
}

void free_model(Model& m) {
    int generation = m.generation;
    m = Model{};
    m.generation = generation;
}

namespace {

constexpr float FRAMES_PER_SECOND = 60.0f;

uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

Color4 color_of(const nlohmann::json& j, Color4 fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    return Color4(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f);
}

int alloc_model() {
    for (int i = 0; i < MAX_MODELS; ++i) {
        if (!g_models[i].in_use) {
            int generation = (g_models[i].generation + 1) & 0x7FFFF;
            g_models[i] = Model{};
            g_models[i].in_use = true;
            g_models[i].generation = generation;
            std::fill(std::begin(g_models[i].texture_override), std::end(g_models[i].texture_override), -1);
            return i | (generation << MODEL_SLOT_BITS);
        }
    }
    return -1;
}

MaterialState* material_at(int model, int material) {
    Model* m = model_at(model);
    if (!m || material < 0 || material >= static_cast<int>(m->materials.size())) return nullptr;
    return &m->materials[static_cast<size_t>(material)];
}

}  // namespace

bool parse_model_data(std::vector<uint8_t> bytes, ModelData* out) {
    if (bytes.size() < 20 || std::memcmp(bytes.data(), "glTF", 4) != 0) return false;
    uint32_t json_len = le32(&bytes[12]);
    if (le32(&bytes[16]) != 0x4E4F534Au || 20ull + json_len > bytes.size()) return false;
    nlohmann::json doc = nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + json_len, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;

    const auto& accessors = doc.value("accessors", nlohmann::json::array());
    for (const auto& anim : doc.value("animations", nlohmann::json::array())) {
        float seconds = 0;
        for (const auto& sampler : anim.value("samplers", nlohmann::json::array())) {
            size_t input = sampler.value("input", size_t(0));
            if (input < accessors.size()) {
                const auto& mx = accessors[input].value("max", nlohmann::json::array());
                if (!mx.empty() && mx[0].is_number()) seconds = std::max(seconds, mx[0].get<float>());
            }
        }
        out->animation_seconds.push_back(seconds);
    }
    for (const auto& mat : doc.value("materials", nlohmann::json::array())) {
        MaterialState s;
        const auto pbr = mat.value("pbrMetallicRoughness", nlohmann::json::object());
        s.diffuse = color_of(pbr.value("baseColorFactor", nlohmann::json()), s.diffuse);
        s.emissive = color_of(mat.value("emissiveFactor", nlohmann::json()), Color4(0, 0, 0, 0));
        if (mat.value("alphaMode", std::string("OPAQUE")) == "BLEND") s.blend_mode = BLEND_ALPHA;
        out->materials.push_back(s);
    }
    out->texture_count = static_cast<int>(doc.value("textures", nlohmann::json::array()).size());
    out->bytes = std::move(bytes);
    return true;
}

}  // namespace kit

using namespace kit;

int load_model(const char* path) {
    std::vector<uint8_t> bytes;
    if (!read_asset(path, &bytes)) return -1;
    auto data = std::make_shared<ModelData>();
    if (!parse_model_data(std::move(bytes), data.get())) return -1;
    int h = alloc_model();
    if (h < 0) return -1;
    model_at(h)->data = data;
    model_at(h)->materials = data->materials;
    // Animation 0 plays by default where the file has one.
    if (!data->animation_seconds.empty()) attach_animation(h, 0, -1);
    return h;
}

int duplicate_model(int model) {
    Model* src = model_at(model);
    if (!src) return -1;
    int h = alloc_model();
    if (h < 0) return -1;
    model_at(h)->data = src->data;
    model_at(h)->materials = src->data->materials;
    if (!src->data->animation_seconds.empty()) attach_animation(h, 0, -1);
    return h;
}

void delete_model(int model) {
    if (Model* m = model_at(model)) free_model(*m);
}

void delete_all_models() {
    for (Model& m : g_models)
        if (m.in_use) free_model(m);
}

void set_model_position(int model, Vec3 p) { if (Model* m = model_at(model)) m->position = p; }
void set_model_rotation(int model, Vec3 r) { if (Model* m = model_at(model)) m->rotation = r; }
void set_model_scale(int model, Vec3 s) { if (Model* m = model_at(model)) m->scale = s; }
void set_model_opacity(int model, float opacity) { if (Model* m = model_at(model)) m->opacity = opacity; }
void set_model_diffuse_scale(int model, Color4 c) { if (Model* m = model_at(model)) m->diffuse_scale = c; }

int get_material_count(int model) {
    Model* m = model_at(model);
    return m ? static_cast<int>(m->materials.size()) : 0;
}

void set_material_diffuse(int model, int material, Color4 c) { if (auto* s = material_at(model, material)) s->diffuse = c; }
void set_material_emissive(int model, int material, Color4 c) { if (auto* s = material_at(model, material)) s->emissive = c; }
void set_material_ambient(int model, int material, Color4 c) { if (auto* s = material_at(model, material)) s->ambient = c; }
void set_material_specular(int model, int material, Color4 c) { if (auto* s = material_at(model, material)) s->specular = c; }
void set_material_outline(int model, int material, float width) { if (auto* s = material_at(model, material)) s->outline = width; }

void set_material_blend(int model, int material, int mode, int param) {
    if (auto* s = material_at(model, material)) {
        s->blend_mode = (mode >= BLEND_NONE && mode <= BLEND_SUB) ? mode : BLEND_NONE;
        s->blend_param = std::clamp(param, 0, 255);
    }
}

void set_model_texture(int model, int texture, int image) {
    Model* m = model_at(model);
    if (m && texture >= 0 && texture < MAX_TEXTURE_SLOTS) m->texture_override[texture] = image;
}

void set_model_texture_scroll(int model, int texture, float u, float v) {
    Model* m = model_at(model);
    if (!m || texture < 0 || texture >= MAX_TEXTURE_SLOTS) return;
    m->texture_scroll_u[texture] = u;
    m->texture_scroll_v[texture] = v;
}

int attach_animation(int model, int anim_index, int source_model) {
    Model* m = model_at(model);
    Model* src = source_model < 0 ? m : model_at(source_model);
    if (!m || !src || anim_index < 0 || anim_index >= static_cast<int>(src->data->animation_seconds.size())) return -1;
    for (int i = 0; i < MAX_ATTACHMENTS; ++i) {
        Attachment& a = m->attachments[i];
        if (a.in_use) continue;
        a = Attachment{true, source_model < 0 ? model : source_model, anim_index,
                       src->data->animation_seconds[static_cast<size_t>(anim_index)] * FRAMES_PER_SECOND, 0};
        return i;
    }
    return -1;
}

void detach_animation(int model, int attach) {
    Model* m = model_at(model);
    if (m && attach >= 0 && attach < MAX_ATTACHMENTS) m->attachments[attach] = Attachment{};
}

void set_animation_time(int model, int attach, float time) {
    Model* m = model_at(model);
    if (m && attach >= 0 && attach < MAX_ATTACHMENTS && m->attachments[attach].in_use) m->attachments[attach].time = time;
}

float get_animation_total_time(int model, int attach) {
    Model* m = model_at(model);
    if (!m || attach < 0 || attach >= MAX_ATTACHMENTS || !m->attachments[attach].in_use) return -1.0f;
    return m->attachments[attach].total_frames;
}

void draw_model(int model) {
    if (model_at(model)) ++g_counters.draw_3d;
}
