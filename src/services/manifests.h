// Asset manifests: the handle tables the drawing code indexes by role, and the loads that fill them.
#pragma once

constexpr int TITLE_IMAGE_COUNT = 9;
constexpr int OPTION_IMAGE_COUNT = 19;
constexpr int TROPHY_IMAGE_COUNT = 11;
constexpr int LIGHTNING_ROWS = 4;
constexpr int LIGHTNING_FRAMES = 12;

enum TitleImage { TITLE_LOGO, TITLE_PRESS_BUTTON, TITLE_FICTION, TITLE_MENU_STORY, TITLE_MENU_OPTION, TITLE_MENU_SCORE,
                  TITLE_MENU_TROPHY, TITLE_MENU_QUIT, TITLE_BAR };

struct CommonImages {
    int emblem;
    int digits[11];            // 0-9 and the black panel
    int small_digits[10];
    int stage_clear[7];
    int ranks[6];              // S A B C D and the shadow
    int result_panels[4];
    int trophies[TROPHY_IMAGE_COUNT];
    int trophy_frames[3];
    int title[TITLE_IMAGE_COUNT];
    int options[OPTION_IMAGE_COUNT];
    int talk_frame[9];
    int player_portraits[6];
    int busts[6];
    int dot_white, kirakira, hits, game_over;
    int circles[15];
    int lightning[LIGHTNING_ROWS][LIGHTNING_FRAMES];
    int title_octahedron, title_sphere;
};
extern CommonImages g_common;

// One path per handle, in the order the tables above hold them.
struct ManifestEntry {
    const char* path;
    int* handle;
    bool model;
};

// Collects manifest entries; paths are kept for the whole run so entries can point at them.
struct ManifestBuilder {
    ManifestEntry* out;
    int capacity;
    int count = 0;
    void add(const char* path, int* handle, bool model = false);
    void add_fmt(const char* fmt, int a, int* handle, bool model = false);
};
// Loads every entry into its handle (models or images).
void load_entries(const ManifestEntry* entries, int n);
// Every entry the common manifest loads (the emblem first).
int common_manifest(ManifestEntry* out, int capacity);

void load_common_images();
// Waits for pending loads behind "NowLoading %d"; the emblem replaces the trophy notices on the common load.
void show_loading_screen(bool with_emblem);
// Drops every image, sound and model and loads the common set again.
void reload_all_media();
// Sets every handle table to -1 after the media they pointed at were released.
void forget_all_handles();
