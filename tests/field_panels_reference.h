// Stage 1's panels as they were drawn before they were batched: the floor tile model per panel,
// deepest layer first. The render check compares the batched panels with these, and the panels
// benchmark times both.
#pragma once

#include <cmath>

#include "platform/kit.h"
#include "stage/field_objects.h"

namespace field_reference {

// Call after draw_stage1_panels: each panel takes the colour of its timer before that draw moved it
// on. Depth writes are off as in the batched draw: with them on, overlapping panels of one layer
// lie in one plane and stripe each other where rounding puts one a hair behind the other.
inline void draw_panels_as_models() {
    set_depth_write(false);
    for (int kind = 3; kind >= 0; --kind) {
        for (int i = 0; i < MAX_FIELD_OBJECTS; ++i) {
            const FieldObject& o = g_field_objects[i];
            if (!o.active || o.kind != kind) continue;
            int m = g_field.field_models[i % FIELD_MODEL_COUNT];
            float t = static_cast<float>(o.timer - 1) / 500.0f;
            set_material_blend(m, 0, BLEND_ADD, 255);
            set_model_texture(m, 0, o.texture);
            set_model_position(m, Vec3(o.position[0], o.position[1], o.position[2]));
            set_model_scale(m, Vec3(5000));
            set_model_rotation(m, Vec3(0, o.yaw, 0));
            set_model_diffuse_scale(m, Color4(std::sin(t), 0, std::cos(t), 1));
            draw_model(m);
        }
    }
    set_depth_write(true);
}

}  // namespace field_reference
