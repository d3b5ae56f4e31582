/*
 * Holds the running scene's name, "program_start" until a SceneScope replaces it.
 */
#include "services/scene_name.h"

const char* g_scene_name = "program_start";
