// The music tracks under Vel/BGM/ (Ogg Vorbis, 44 100 Hz stereo), their loop points and the
// slots and scenes that play them. Shared by the game and the asset baker: constexpr data only.
#pragma once

// The eight music slots, value = the index `music_slot` takes. A slot that serves several scenes has
// one name; its comment lists the others.
enum MusicSlot : int {
    SLOT_SILENCE = 0,
    SLOT_TITLE = 1,
    SLOT_VICTORY = 2,
    SLOT_GAME_OVER = 3,
    SLOT_OPENING = 4,     // a stage's opening track, the prologue
    SLOT_ROAD = 5,        // the epilogue
    SLOT_BOSS = 6,        // the staff roll
    SLOT_MUSIC_ROOM = 7,
    MUSIC_SLOT_COUNT
};

enum MusicTrackId : int {
    NO_TRACK = -1,
    TRACK_TITLE,
    TRACK_VICTORY,
    TRACK_GAME_OVER,
    TRACK_PROLOGUE,
    TRACK_STAGE1_INTRO,
    TRACK_STAGE2_AMBIENCE,
    TRACK_ROAD_1,
    TRACK_ROAD_2,
    TRACK_ROAD_3,
    TRACK_ROAD_4,
    TRACK_ROAD_5,
    TRACK_ROAD_6,
    TRACK_BOSS_1,
    TRACK_BOSS_2,
    TRACK_BOSS_3,
    TRACK_BOSS_4,
    TRACK_BOSS_5,
    TRACK_BOSS_6,
    TRACK_EPILOGUE,
    TRACK_STAFF_ROLL,
    MUSIC_TRACK_COUNT
};

struct MusicTrack {
    const char* path;
    int loop_start_ms;  // where a looping track returns at its end (0 = the whole track loops)
    MusicSlot slot;     // the slot that holds it
};

inline constexpr MusicTrack MUSIC_TRACKS[MUSIC_TRACK_COUNT] = {
    {"Vel/BGM/title.ogg", 14505, SLOT_TITLE},            // common: boot and every reload
    {"Vel/BGM/victory.ogg", 16815, SLOT_VICTORY},          // common: results screens
    {"Vel/BGM/game_over.ogg", 11500, SLOT_GAME_OVER},        // common
    {"Vel/BGM/prologue.ogg", 16444, SLOT_OPENING},
    {"Vel/BGM/stage1_intro.ogg", 13636, SLOT_OPENING},     // stage 1 and the tutorial
    {"Vel/BGM/stage2_ambience.ogg", 6000, SLOT_OPENING},
    {"Vel/BGM/stage1_road.ogg", 10909, SLOT_ROAD},      // stage 1 and the tutorial
    {"Vel/BGM/stage2_road.ogg", 0, SLOT_ROAD},
    {"Vel/BGM/stage3_road.ogg", 21942, SLOT_ROAD},
    {"Vel/BGM/stage4_road.ogg", 55950, SLOT_ROAD},
    {"Vel/BGM/stage5_road.ogg", 27341, SLOT_ROAD},
    {"Vel/BGM/stage6_road.ogg", 19378, SLOT_ROAD},
    {"Vel/BGM/stage1_boss.ogg", 20454, SLOT_BOSS},      // stage 1 and the tutorial
    {"Vel/BGM/stage2_boss.ogg", 63157, SLOT_BOSS},
    {"Vel/BGM/stage3_boss.ogg", 27636, SLOT_BOSS},
    {"Vel/BGM/stage4_boss.ogg", 41739, SLOT_BOSS},
    {"Vel/BGM/stage5_boss.ogg", 21818, SLOT_BOSS},
    {"Vel/BGM/stage6_boss.ogg", 45517, SLOT_BOSS},
    {"Vel/BGM/epilogue.ogg", 20000, SLOT_ROAD},
    {"Vel/BGM/staff_roll.ogg", 90500, SLOT_BOSS},
};

inline constexpr int MUSIC_SAMPLE_RATE = 44100;

// Loop points are given in milliseconds; this is the sample frame they stand for (truncated).
// The baker cuts every track's loop body at exactly this frame, so players must convert the same way.
constexpr long long music_loop_start_frame(int loop_start_ms) {
    return static_cast<long long>(loop_start_ms) * MUSIC_SAMPLE_RATE / 1000;
}

// What each scene loads into the opening, road and boss slots; NO_TRACK leaves the slot empty.
enum MusicScene : int {
    MUSIC_SCENE_STAGE_1,
    MUSIC_SCENE_STAGE_2,
    MUSIC_SCENE_STAGE_3,
    MUSIC_SCENE_STAGE_4,
    MUSIC_SCENE_STAGE_5,
    MUSIC_SCENE_STAGE_6,
    MUSIC_SCENE_TUTORIAL,
    MUSIC_SCENE_PROLOGUE,
    MUSIC_SCENE_EPILOGUE,
    MUSIC_SCENE_COUNT
};

struct SceneMusic {
    int slot4, slot5, slot6;  // track ids
};

inline constexpr SceneMusic SCENE_MUSIC[MUSIC_SCENE_COUNT] = {
    {TRACK_STAGE1_INTRO, TRACK_ROAD_1, TRACK_BOSS_1},
    {TRACK_STAGE2_AMBIENCE, TRACK_ROAD_2, TRACK_BOSS_2},
    {NO_TRACK, TRACK_ROAD_3, TRACK_BOSS_3},
    {NO_TRACK, TRACK_ROAD_4, TRACK_BOSS_4},
    {NO_TRACK, TRACK_ROAD_5, TRACK_BOSS_5},
    {NO_TRACK, TRACK_ROAD_6, TRACK_BOSS_6},
    {TRACK_STAGE1_INTRO, TRACK_ROAD_1, TRACK_BOSS_1},
    {TRACK_PROLOGUE, NO_TRACK, NO_TRACK},
    {NO_TRACK, TRACK_EPILOGUE, TRACK_STAFF_ROLL},
};

// The music room's 17 tracks in list order, with the loop point the room sets on its own slot.
// The staff roll loops whole there, unlike in the epilogue's slot 6.
struct MusicRoomEntry {
    int track;
    int loop_start_ms;
};

inline constexpr int MUSIC_ROOM_TRACK_COUNT = 17;

inline constexpr MusicRoomEntry MUSIC_ROOM[MUSIC_ROOM_TRACK_COUNT] = {
    {TRACK_TITLE, 14505},      {TRACK_PROLOGUE, 16444}, {TRACK_STAGE1_INTRO, 13636},
    {TRACK_ROAD_1, 10909},     {TRACK_BOSS_1, 20454},   {TRACK_ROAD_2, 0},
    {TRACK_BOSS_2, 63157},     {TRACK_ROAD_3, 21942},   {TRACK_BOSS_3, 27636},
    {TRACK_ROAD_4, 55950},     {TRACK_BOSS_4, 41739},   {TRACK_ROAD_5, 27341},
    {TRACK_BOSS_5, 21818},     {TRACK_ROAD_6, 19378},   {TRACK_BOSS_6, 45517},
    {TRACK_EPILOGUE, 20000},   {TRACK_STAFF_ROLL, 0},
};
