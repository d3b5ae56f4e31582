// Models: loading glTF binaries, duplicates, transforms, materials and animation attachments.
#include "platform/models.h"

#include <algorithm>

#include "platform/draw_profile.h"
#include "platform/gl3d_mesh.h"
#include "platform/gl3d_models.h"
#include "platform/gl3d_pose.h"
#include "platform/kit_dev.h"
#include "platform/kit_state.h"

namespace kit {

// Keeps a fixed table of model instances, reached through integer handles that stop resolving once
// their slot is freed. Loading parses a file into shared ModelData, uploads it when video is on,
// and makes an instance with its own materials, transform and attachments; duplicating adds
// another instance over the same data. Calls taking a handle look it up first, so a stale one
// changes nothing and yields a fallback value. A live slot is expected to have data, which
// instance_of sets right after allocation.
Model g_models[MAX_MODELS];

// The low 11 bits select the slot and the rest must equal its generation: handle 2053 is slot 5,
// generation 1. The mask works only while MAX_MODELS equals 1 << MODEL_SLOT_BITS.
Model* model_at(int handle) {
    if (handle < 0) return nullptr;
    Model& m = g_models[handle & (MAX_MODELS - 1)];
    return (m.in_use && m.generation == (handle >> MODEL_SLOT_BITS)) ? &m : nullptr;
}

// The generation outlives the reset so that the next allocation can advance it; back at 0, old
// handles could match a new model.
void free_model(Model& m) {
    int generation = m.generation;
    m = Model{};
    m.generation = generation;
}

// Runs when the last owner lets go, be it an instance or an attachment that plays from this data.
ModelData::~ModelData() { gl3d_release(gpu); }

namespace {

int alloc_model() {
    for (int i = 0; i < MAX_MODELS; ++i) {
        if (!g_models[i].in_use) {
            // Nineteen bits of generation above eleven of slot keep a handle within 30 bits, hence
            // never negative. After 0x7FFFF the count wraps to 0.
            int generation = (g_models[i].generation + 1) & 0x7FFFF;
            g_models[i] = Model{};
            g_models[i].in_use = true;
            g_models[i].generation = generation;
            // Model{} would leave these entries at 0; a new instance starts with -1 in each.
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

// A new instance of shared data; the file's own animation 0 plays where it has one.
int instance_of(std::shared_ptr<ModelData> data) {
    int h = alloc_model();
    if (h < 0) return -1;
    // Copied, so material setters affect this instance alone, and done before data is moved from
    // on the next line.
    model_at(h)->materials = data->materials;
    model_at(h)->data = std::move(data);
    if (!model_at(h)->data->animations.empty()) attach_animation(h, 0, -1);
    return h;
}

}  // namespace

}  // namespace kit

using namespace kit;

int load_model(const char* path) {
    std::vector<uint8_t> bytes;
    if (!read_asset(path, &bytes)) return -1;
    auto data = std::make_shared<ModelData>();
    if (!parse_model_data(bytes, data.get())) return -1;
    if (video_on()) data->gpu = gl3d_upload(*data);
    draw_profile_name_model(data.get(), path);
    return instance_of(std::move(data));
}

int duplicate_model(int model) {
    Model* src = model_at(model);
    // The duplicate starts from the authored materials and default transform, not from the
    // source's current state.
    return src ? instance_of(src->data) : -1;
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

Color4 get_material_diffuse(int model, int material) {
    const MaterialState* s = material_at(model, material);
    return s ? s->diffuse : Color4(0);
}

Color4 get_material_emissive(int model, int material) {
    const MaterialState* s = material_at(model, material);
    return s ? s->emissive : Color4(0);
}

Color4 get_material_ambient(int model, int material) {
    const MaterialState* s = material_at(model, material);
    return s ? s->ambient : Color4(0);
}

void set_material_diffuse(int model, int material, Color4 c) { if (auto* s = material_at(model, material)) s->diffuse = c; }
void set_material_emissive(int model, int material, Color4 c) { if (auto* s = material_at(model, material)) s->emissive = c; }
void set_material_ambient(int model, int material, Color4 c) { if (auto* s = material_at(model, material)) s->ambient = c; }
void set_material_specular(int model, int material, Color4 c) { if (auto* s = material_at(model, material)) s->specular = c; }
void set_material_outline(int model, int material, float width) { if (auto* s = material_at(model, material)) s->outline = width; }

void set_material_blend(int model, int material, int mode, int param) {
    if (auto* s = material_at(model, material)) {
        // An unknown mode falls back to BLEND_NONE, while the parameter is clamped: 300 becomes
        // 255.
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

// A negative source_model means the model's own file. Returns the first free attachment slot, or
// -1 when all four are taken or an argument is invalid.
int attach_animation(int model, int anim_index, int source_model) {
    Model* m = model_at(model);
    Model* src = source_model < 0 ? m : model_at(source_model);
    if (!m || !src || anim_index < 0 || anim_index >= static_cast<int>(src->data->animations.size())) return -1;
    for (int i = 0; i < MAX_ATTACHMENTS; ++i) {
        Attachment& a = m->attachments[i];
        if (a.in_use) continue;
        a = Attachment{};
        a.in_use = true;
        a.source_model = source_model < 0 ? model : source_model;
        a.anim_index = anim_index;
        // Seconds become frames at 60 per second: a 1.5 second animation gives 90.
        a.total_frames = src->data->animations[static_cast<size_t>(anim_index)].seconds * ANIMATION_FRAMES_PER_SECOND;
        a.source = src->data;
        a.channel_nodes = match_channels(*m->data, *src->data, anim_index);
        return i;
    }
    return -1;
}

void detach_animation(int model, int attach) {
    Model* m = model_at(model);
    // The other attachments keep their indices, and this slot becomes the next candidate for
    // reuse.
    if (m && attach >= 0 && attach < MAX_ATTACHMENTS) m->attachments[attach] = Attachment{};
}

void set_animation_time(int model, int attach, float time) {
    Model* m = model_at(model);
    // Stored as given, neither wrapped nor clamped to total_frames.
    if (m && attach >= 0 && attach < MAX_ATTACHMENTS && m->attachments[attach].in_use) m->attachments[attach].time = time;
}

float get_animation_total_time(int model, int attach) {
    Model* m = model_at(model);
    // -1 marks a bad handle or empty slot, distinct from the 0 of an animation without length.
    if (!m || attach < 0 || attach >= MAX_ATTACHMENTS || !m->attachments[attach].in_use) return -1.0f;
    return m->attachments[attach].total_frames;
}

void draw_model(int model) {
    Model* m = model_at(model);
    if (!m) return;
    // Counted before the drawing check, so the count also advances when nothing is drawn.
    ++g_counters.draw_3d;
    if (drawing_on()) gl3d_draw_model(*m);
}

// The box ignores the instance's position, rotation, scale and animation. On false, lo and hi are
// left untouched.
bool get_model_bounds(int model, Vec3* lo, Vec3* hi) {
    Model* m = model_at(model);
    if (!m || m->data->vertices.empty()) return false;
    *lo = m->data->bounds_min;
    *hi = m->data->bounds_max;
    return true;
}

bool kit_model_bounds(int model, float lo[3], float hi[3]) {
    Vec3 a, b;
    if (!get_model_bounds(model, &a, &b)) return false;
    for (int i = 0; i < 3; ++i) lo[i] = a[i], hi[i] = b[i];
    return true;
}
