// Sound effects requested by id through `sound_request`, and the positional sounds played at a
// point of the 3D scene. Shared by the game and the asset baker, so plain constexpr data only.
#pragma once

// Effects with no play-volume factor play at the volume of the last volume reset.
inline constexpr int NO_PLAY_VOLUME = -1;

struct SoundEffectEntry {
    const char* path;  // nullptr for id 0 (no sound)
    int play_volume;   // factor applied as trunc(se_volume x factor) before playing, or NO_PLAY_VOLUME
};

inline constexpr int SOUND_EFFECT_COUNT = 46;  // index = id; ids 1-45 play

// The effects by role, value = id. An id that serves several roles has one name; its comment
// lists the others.
enum SoundEffect : int {
    SOUND_NONE = 0,
    SOUND_ROD_HIT = 1,          // the finale's blows too
    SOUND_GIMMICK_SHOT = 2,
    SOUND_CRASH = 3,            // kills, a broken boss part
    SOUND_CONFIRM = 4,          // a tutorial step done too
    SOUND_KNOCK = 5,            // a shot's hit, a menu's cancel, a blocked action
    SOUND_CURSOR = 6,           // the evade too
    SOUND_SHOT = 7,
    SOUND_PICKUP = 8,           // crystals, the talk moving on, a notice closed
    SOUND_BOSS_SHOT_HIT = 9,
    SOUND_ENEMY_APPEAR = 10,
    SOUND_CLASH = 11,
    SOUND_LONG_EXPLOSION = 12,
    SOUND_WARNING = 13,
    SOUND_EXPLOSION = 14,
    SOUND_BOSS_ENTRANCE = 15,
    SOUND_PLAYER_HURT = 16,
    SOUND_BOSS_DEFEATED = 17,
    SOUND_BOSS_CHARGE = 18,
    SOUND_VOLUME_STEP = 19,
    SOUND_TRAIN = 20,           // never restarted while it still plays
    SOUND_THUD = 21,
    SOUND_BOSS_CLANG = 22,
    SOUND_BOSS_SLAM = 23,
    SOUND_BOSS_RUMBLE = 24,
    SOUND_THUNDER = 25,
    SOUND_THUNDER_SOFT = 26,
    SOUND_POISON = 27,
    SOUND_BOSS_ROAR = 28,
    SOUND_VOLLEY = 29,
    SOUND_VOLLEY_HIGH = 30,
    SOUND_FIRE = 31,
    SOUND_HEALING = 32,
    SOUND_LASER = 33,
    SOUND_HUGE_LASER = 34,
    SOUND_THIN_LASER = 35,
    SOUND_SHOCK = 36,
    SOUND_SCREAM = 37,
    SOUND_BEEP = 38,
    SOUND_SWISH = 39,
    SOUND_POP = 40,
    SOUND_GUST = 41,
    SOUND_BLAST = 42,
    SOUND_CUBE_DROP = 43,
    SOUND_GLINT = 44,
    SOUND_FANFARE = 45,         // trophies, banners, awards, a cheese gained
};

inline constexpr SoundEffectEntry SOUND_EFFECTS[SOUND_EFFECT_COUNT] = {
    {nullptr, NO_PLAY_VOLUME},
    {"Vel/sound/attack_hit2.wav", 200},          // 1 melee hit; finale blows
    {"Vel/sound/shot1.wav", NO_PLAY_VOLUME},      // 2 stage-2 gimmick
    {"Vel/sound/crash_01.wav", NO_PLAY_VOLUME},   // 3 shot hits, enemy hits
    {"Vel/sound/item.ogg", NO_PLAY_VOLUME},       // 4 menu confirm
    {"Vel/sound/cansel.wav", NO_PLAY_VOLUME},     // 5 menu cancel, blocked action
    {"Vel/sound/hyux.wav", NO_PLAY_VOLUME},       // 6 cursor move; evade
    {"Vel/sound/shot_01.wav", NO_PLAY_VOLUME},    // 7 player shot, blocks
    {"Vel/sound/shot_02.wav", NO_PLAY_VOLUME},    // 8 talk advance, notice dismiss, pickups
    {"Vel/sound/pyon.wav", NO_PLAY_VOLUME},       // 9 shot hit on special targets
    {"Vel/sound/vn.wav", NO_PLAY_VOLUME},         // 10 enemy attack pattern
    {"Vel/sound/clush.wav", NO_PLAY_VOLUME},      // 11
    {"Vel/sound/explosion_long.wav", NO_PLAY_VOLUME},  // 12 boss 1
    {"Vel/sound/warning.wav", NO_PLAY_VOLUME},    // 13 boss warning on the HUD
    {"Vel/sound/explosion_02.wav", NO_PLAY_VOLUME},    // 14 boss explosions
    {"Vel/sound/gggg.wav", NO_PLAY_VOLUME},       // 15 boss entrance
    {"Vel/sound/damage.wav", NO_PLAY_VOLUME},     // 16 player damage
    {"Vel/sound/boss_gekiha.wav", 150},           // 17 boss defeated
    {"Vel/sound/vi-n.wav", NO_PLAY_VOLUME},       // 18 boss 1
    {"Vel/sound/dicide.wav", NO_PLAY_VOLUME},     // 19 volume change in the options
    {"Vel/sound/train2.wav", NO_PLAY_VOLUME},     // 20 train
    {"Vel/sound/do-n_03.wav", NO_PLAY_VOLUME},    // 21 blocks, boss 3
    {"Vel/sound/boss_gaki-n.wav", 200},           // 22 boss defeated
    {"Vel/sound/boss_dobaaan.wav", 200},          // 23 boss 3, boss 4
    {"Vel/sound/boss_zumomomomo.wav", 200},       // 24 bosses 3-6
    {"Vel/sound/thunder_1.wav", 180},             // 25 boss 3
    {"Vel/sound/thunder_2.wav", NO_PLAY_VOLUME},  // 26 boss 3
    {"Vel/sound/doku.wav", NO_PLAY_VOLUME},       // 27 boss 3
    {"Vel/sound/zuao.wav", 240},                  // 28 boss defeated
    {"Vel/sound/chon_1.wav", 45},                 // 29 enemy shot volleys
    {"Vel/sound/chon_2.wav", 120},                // 30 boss 5
    {"Vel/sound/fire_bo.wav", NO_PLAY_VOLUME},    // 31
    {"Vel/sound/heal.wav", 160},                  // 32 healing effect
    {"Vel/sound/laser_daraius.wav", NO_PLAY_VOLUME},   // 33 field gimmick
    {"Vel/sound/laser_huge.wav", NO_PLAY_VOLUME}, // 34 boss 5
    {"Vel/sound/laser_peee.wav", 160},            // 35 boss 6
    {"Vel/sound/obire_denki.wav", NO_PLAY_VOLUME},     // 36 boss 5
    {"Vel/sound/onikinme_scream.wav", NO_PLAY_VOLUME}, // 37 boss 5
    {"Vel/sound/pipi.wav", NO_PLAY_VOLUME},       // 38 boss 4
    {"Vel/sound/shupi.wav", 180},                 // 39 bosses 5 and 6
    {"Vel/sound/spon.wav", 180},                  // 40 boss 5
    {"Vel/sound/wind_strong.wav", NO_PLAY_VOLUME},// 41 wind effect
    {"Vel/sound/chudo-n.wav", 180},               // 42 blocks
    {"Vel/sound/picon.wav", 180},                 // 43 enemy attack pattern
    {"Vel/sound/kira-n2.wav", NO_PLAY_VOLUME},    // 44 boss 6
    {"Vel/sound/trophy2.wav", 180},               // 45 trophy unlocked, banners
};

// Positional sounds, loaded as 3D sounds; index = id, ids 1-11 play.
inline constexpr int POSITIONAL_SOUND_COUNT = 12;

enum PositionalSound : int {
    POSITIONAL_TRAIN_A = 1,
    POSITIONAL_TRAIN_B = 2,
    POSITIONAL_CROSSING_FIRST = 3,   // the four crossing bells, 3-6
    POSITIONAL_CHIRP = 7,
    POSITIONAL_THUD = 8,
    POSITIONAL_WATER_FIRST = 9,      // three water drops, 9-11
};

inline constexpr const char* POSITIONAL_SOUNDS[POSITIONAL_SOUND_COUNT] = {
    nullptr,
    "Vel/sound/train2.wav",    // 1, 2: two trains
    "Vel/sound/train2.wav",
    "Vel/sound/fumikiri.wav",  // 3-6: four crossing bells
    "Vel/sound/fumikiri.wav",
    "Vel/sound/fumikiri.wav",
    "Vel/sound/fumikiri.wav",
    "Vel/sound/piyopiyo.wav",  // 7
    "Vel/sound/chudo-n.wav",   // 8
    "Vel/sound/water_01.wav",  // 9-11
    "Vel/sound/water_02.wav",
    "Vel/sound/water_03.wav",
};
