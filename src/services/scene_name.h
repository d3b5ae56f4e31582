// The name of the scene function running now, for the runner's dumps.
#pragma once

extern const char* g_scene_name;

// Names the running scene for as long as it is in scope.
struct SceneScope {
    const char* previous;
    explicit SceneScope(const char* name) : previous(g_scene_name) { g_scene_name = name; }
    ~SceneScope() { g_scene_name = previous; }
    SceneScope(const SceneScope&) = delete;
    SceneScope& operator=(const SceneScope&) = delete;
};
