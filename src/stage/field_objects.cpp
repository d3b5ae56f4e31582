#include "stage/field_objects.h"

#include "platform/kit.h"
#include "services/stage_manifests.h"

FieldObject g_field_objects[MAX_FIELD_OBJECTS];
SceneryObject g_scenery[MAX_SCENERY];
LightMote g_light_motes[MAX_LIGHT_MOTES];
SnowFlake g_snow[MAX_SNOW_FLAKES];
FieldState g_field;

void clear_scenery() {
    for (SceneryObject& s : g_scenery) s.active = 0;
}

void clear_light_motes() {
    for (LightMote& m : g_light_motes) m.active = 0;
}

void clear_snow() {
    for (SnowFlake& f : g_snow) f.active = 0;
}

// Each copy keeps its own texture and colour, so eight panel images can be drawn from one tile.
void prepare_field_models() {
    for (int& m : g_field.field_models) {
        delete_model(m);
        m = duplicate_model(g_scene_assets.floor_model);
    }
}
