// Every sound effect of the game, synthesised from layer recipes (see audio_fx.h).
#include "audio_encode.h"
#include "audio_fx.h"
#include "bake.h"

#include "services/sound_table.h"

#include <string_view>

namespace bake {

namespace {

using namespace audio;
using enum audio::Src;
using enum audio::Filter;

// Field order of a Layer: src start length f0 f1 glide attack decay release gain filter cut0 cut1 q
// fm_ratio fm_index fm_decay vib_rate vib_depth trem_rate trem_depth repeats every step fade notes
// jitter_time jitter_pitch jitter_gain drive.
constexpr EffectDef EFFECTS[] = {
    {"Vel/sound/attack_hit2.wav", 0.35f, 1, 0, 0, {{
        {.src = SINE, .length = 0.3f, .f0 = 180, .f1 = 55, .glide = 0.12f, .decay = 14},
        {.src = NOISE, .length = 0.12f, .decay = 30, .gain = 0.8f, .filter = BANDPASS, .cut0 = 3000, .cut1 = 800, .q = 0.8f},
        {.src = SQUARE, .length = 0.15f, .f0 = 90, .f1 = 40, .decay = 20, .gain = 0.4f, .filter = LOWPASS, .cut0 = 600, .drive = 1},
    }}},
    {"Vel/sound/shot1.wav", 0.3f, -2, 0, 0, {{
        {.src = SQUARE, .length = 0.28f, .f0 = 1400, .f1 = 260, .glide = 0.25f, .decay = 8, .gain = 0.7f, .filter = LOWPASS, .cut0 = 5000, .cut1 = 1500},
        {.src = NOISE, .length = 0.05f, .decay = 40, .gain = 0.3f, .filter = HIGHPASS, .cut0 = 4000},
    }}},
    {"Vel/sound/crash_01.wav", 0.3f, 0, 0, 0, {{
        {.src = NOISE, .length = 0.28f, .decay = 16, .filter = LOWPASS, .cut0 = 6000, .cut1 = 600, .drive = 2},
        {.src = SINE, .length = 0.2f, .f0 = 120, .f1 = 50, .decay = 20, .gain = 0.7f},
        {.src = CRACKLE, .length = 0.15f, .f0 = 300, .gain = 0.3f, .filter = BANDPASS, .cut0 = 2500},
    }}},
    {"Vel/sound/item.ogg", 0.5f, -3, 0, 0, {{
        {.src = FM, .length = 0.42f, .f0 = 1318.5f, .decay = 6, .gain = 0.6f, .fm_ratio = 2, .fm_index = 1.2f, .fm_decay = 6, .repeats = 2, .every = 0.07f, .notes = {0, 7}},
        {.src = SINE, .length = 0.4f, .f0 = 659.25f, .decay = 7, .gain = 0.25f, .repeats = 2, .every = 0.07f, .notes = {0, 7}},
    }}},
    {"Vel/sound/cansel.wav", 0.25f, -3, 0, 0, {{
        {.src = SQUARE, .length = 0.09f, .f0 = 660, .decay = 10, .gain = 0.5f, .filter = LOWPASS, .cut0 = 3000, .repeats = 2, .every = 0.08f, .notes = {0, -5}},
    }}},
    {"Vel/sound/hyux.wav", 0.18f, -4, 0, 0, {{
        {.src = NOISE, .length = 0.16f, .attack = 0.03f, .decay = 10, .release = 0.06f, .filter = BANDPASS, .cut0 = 900, .cut1 = 5000, .q = 1.5f},
        {.src = SINE, .length = 0.1f, .f0 = 500, .f1 = 1400, .attack = 0.02f, .decay = 10, .release = 0.04f, .gain = 0.1f},
    }}},
    {"Vel/sound/shot_01.wav", 0.18f, -2, 0, 0, {{
        {.src = TRIANGLE, .length = 0.17f, .f0 = 1800, .f1 = 500, .glide = 0.12f, .decay = 18, .gain = 0.7f, .filter = LOWPASS, .cut0 = 7000},
        {.src = SQUARE, .length = 0.12f, .f0 = 900, .f1 = 250, .glide = 0.1f, .decay = 22, .gain = 0.2f, .filter = LOWPASS, .cut0 = 4000},
        {.src = NOISE, .length = 0.04f, .decay = 60, .gain = 0.4f, .filter = HIGHPASS, .cut0 = 3000},
    }}},
    {"Vel/sound/shot_02.wav", 0.09f, -5, 0, 0, {{
        {.src = SINE, .length = 0.09f, .f0 = 2200, .f1 = 2600, .decay = 35, .gain = 0.8f},
        {.src = TRIANGLE, .length = 0.05f, .f0 = 1100, .decay = 40, .gain = 0.3f},
    }}},
    {"Vel/sound/pyon.wav", 0.25f, -2, 0, 0, {{
        {.src = SINE, .length = 0.22f, .f0 = 350, .f1 = 1100, .glide = 0.12f, .decay = 6},
        {.src = SINE, .length = 0.22f, .f0 = 700, .f1 = 2200, .glide = 0.12f, .decay = 8, .gain = 0.3f},
    }}},
    {"Vel/sound/vn.wav", 0.35f, -1, 0, 0, {{
        {.src = SAW, .length = 0.35f, .f0 = 110, .f1 = 160, .glide = 0.3f, .attack = 0.02f, .decay = 4, .release = 0.08f, .filter = LOWPASS, .cut0 = 500, .cut1 = 1800, .q = 2, .trem_rate = 30, .trem_depth = 0.4f, .drive = 0.5f},
    }}},
    {"Vel/sound/clush.wav", 0.6f, 0, 0, 0, {{
        {.src = NOISE, .length = 0.55f, .decay = 7, .filter = LOWPASS, .cut0 = 8000, .cut1 = 300, .drive = 3},
        {.src = CRACKLE, .length = 0.4f, .f0 = 120, .decay = 4, .gain = 0.6f, .filter = BANDPASS, .cut0 = 1800},
        {.src = SINE, .length = 0.4f, .f0 = 90, .f1 = 40, .decay = 10, .gain = 0.8f},
    }}},
    {"Vel/sound/explosion_long.wav", 3.8f, 1, 0, 0, {{
        {.src = NOISE, .length = 3.8f, .attack = 0.005f, .decay = 1.0f, .release = 0.5f, .filter = LOWPASS, .cut0 = 3000, .cut1 = 150, .drive = 1.5f},
        {.src = SINE, .length = 2.0f, .f0 = 70, .f1 = 30, .glide = 0.8f, .decay = 2.5f, .release = 0.4f, .gain = 0.9f},
        {.src = CRACKLE, .length = 2.5f, .f0 = 60, .decay = 1.2f, .release = 0.4f, .gain = 0.5f, .filter = LOWPASS, .cut0 = 2500},
        {.src = NOISE, .length = 3.8f, .attack = 0.3f, .decay = 0.9f, .release = 0.8f, .gain = 0.6f, .filter = LOWPASS, .cut0 = 400, .trem_rate = 7, .trem_depth = 0.5f},
    }}},
    {"Vel/sound/warning.wav", 3.2f, -2, 0, 0, {{
        {.src = SAW, .length = 3.2f, .f0 = 660, .attack = 0.05f, .release = 0.2f, .gain = 0.5f, .filter = LOWPASS, .cut0 = 2500, .vib_rate = 1.25f, .vib_depth = 5},
        {.src = SQUARE, .length = 3.2f, .f0 = 330, .attack = 0.05f, .release = 0.2f, .gain = 0.25f, .filter = LOWPASS, .cut0 = 1500, .vib_rate = 1.25f, .vib_depth = 5},
    }}},
    {"Vel/sound/explosion_02.wav", 1.4f, 1, 0, 0, {{
        {.src = NOISE, .length = 1.4f, .decay = 3, .release = 0.3f, .filter = LOWPASS, .cut0 = 5000, .cut1 = 200, .drive = 2},
        {.src = SINE, .length = 0.8f, .f0 = 90, .f1 = 35, .decay = 5, .gain = 0.9f},
        {.src = CRACKLE, .length = 0.8f, .f0 = 80, .decay = 3, .gain = 0.4f, .filter = LOWPASS, .cut0 = 3000},
    }}},
    {"Vel/sound/gggg.wav", 2.8f, 1, 0, 0, {{
        {.src = SAW, .length = 2.8f, .f0 = 42, .f1 = 38, .attack = 0.3f, .release = 0.6f, .filter = LOWPASS, .cut0 = 900, .trem_rate = 14, .trem_depth = 0.6f, .drive = 3},
        {.src = NOISE, .length = 2.8f, .attack = 0.4f, .release = 0.6f, .gain = 0.6f, .filter = LOWPASS, .cut0 = 700, .trem_rate = 9, .trem_depth = 0.5f},
        {.src = SQUARE, .length = 2.8f, .f0 = 63, .attack = 0.3f, .release = 0.6f, .gain = 0.4f, .filter = LOWPASS, .cut0 = 1200, .trem_rate = 14, .trem_depth = 0.6f},
        {.src = SAW, .length = 2.8f, .f0 = 126, .attack = 0.3f, .release = 0.6f, .gain = 0.45f, .filter = BANDPASS, .cut0 = 800, .q = 1.2f, .trem_rate = 14, .trem_depth = 0.6f, .drive = 1},
    }}},
    {"Vel/sound/damage.wav", 0.45f, 0, 0, 0, {{
        {.src = SQUARE, .length = 0.42f, .f0 = 480, .f1 = 90, .glide = 0.4f, .decay = 5, .gain = 0.6f, .filter = LOWPASS, .cut0 = 3000, .drive = 1.5f},
        {.src = NOISE, .length = 0.15f, .decay = 25, .gain = 0.6f, .filter = BANDPASS, .cut0 = 2000},
        {.src = SINE, .length = 0.2f, .f0 = 150, .f1 = 60, .decay = 15},
    }}},
    {"Vel/sound/boss_gekiha.wav", 2.2f, 2, 0, 0, {{
        {.src = NOISE, .length = 2.2f, .decay = 2, .release = 0.4f, .filter = LOWPASS, .cut0 = 7000, .cut1 = 200, .drive = 2},
        {.src = SINE, .length = 1.5f, .f0 = 60, .f1 = 28, .decay = 2.5f, .release = 0.3f},
        {.src = FM, .length = 2.0f, .f0 = 220, .decay = 2.5f, .release = 0.3f, .gain = 0.3f, .fm_ratio = 1.41f, .fm_index = 3, .fm_decay = 2},
        {.src = CRACKLE, .length = 1.5f, .f0 = 90, .decay = 2, .gain = 0.4f, .filter = LOWPASS, .cut0 = 3500},
    }}},
    {"Vel/sound/vi-n.wav", 1.1f, -2, 0, 0, {{
        {.src = SAW, .length = 1.1f, .f0 = 180, .f1 = 1300, .glide = 0.9f, .attack = 0.05f, .release = 0.15f, .gain = 0.5f, .filter = LOWPASS, .cut0 = 2000, .cut1 = 6000, .vib_rate = 9, .vib_depth = 0.3f},
        {.src = SINE, .length = 1.1f, .f0 = 360, .f1 = 2600, .glide = 0.9f, .attack = 0.05f, .release = 0.15f, .gain = 0.3f, .vib_rate = 9, .vib_depth = 0.3f},
    }}},
    {"Vel/sound/dicide.wav", 0.1f, -5, 0, 0, {{
        {.src = SQUARE, .length = 0.06f, .f0 = 1320, .decay = 25, .gain = 0.4f, .filter = LOWPASS, .cut0 = 4000},
        {.src = SINE, .length = 0.05f, .f0 = 2640, .decay = 40, .gain = 0.3f},
    }}},
    {"Vel/sound/train2.wav", 4.0f, 0, 0, 0, {{
        {.src = NOISE, .length = 4.0f, .attack = 0.8f, .release = 1.0f, .gain = 0.8f, .filter = LOWPASS, .cut0 = 350, .trem_rate = 3, .trem_depth = 0.2f},
        {.src = SAW, .length = 4.0f, .f0 = 55, .attack = 0.8f, .release = 1.0f, .gain = 0.3f, .filter = LOWPASS, .cut0 = 300},
        {.src = NOISE, .start = 0.3f, .length = 0.05f, .decay = 60, .gain = 0.9f, .filter = BANDPASS, .cut0 = 2200, .q = 2, .repeats = 7, .every = 0.55f, .jitter_gain = 0.2f},
        {.src = NOISE, .start = 0.42f, .length = 0.05f, .decay = 60, .gain = 0.8f, .filter = BANDPASS, .cut0 = 1900, .q = 2, .repeats = 7, .every = 0.55f, .jitter_gain = 0.2f},
        {.src = SINE, .start = 0.3f, .length = 0.06f, .f0 = 120, .f1 = 70, .decay = 40, .gain = 0.6f, .repeats = 7, .every = 0.55f},
        {.src = SINE, .start = 0.42f, .length = 0.06f, .f0 = 110, .f1 = 65, .decay = 40, .gain = 0.5f, .repeats = 7, .every = 0.55f},
    }}},
    {"Vel/sound/do-n_03.wav", 1.2f, 0, 0.09f, 0.3f, {{
        {.src = SINE, .length = 1.1f, .f0 = 75, .f1 = 32, .glide = 0.5f, .decay = 3, .gain = 0.7f, .drive = 3},
        {.src = NOISE, .length = 0.8f, .decay = 5, .gain = 0.8f, .filter = LOWPASS, .cut0 = 2500, .cut1 = 300, .drive = 1.5f},
        {.src = SAW, .length = 0.6f, .f0 = 150, .f1 = 70, .glide = 0.4f, .decay = 6, .gain = 0.5f, .filter = LOWPASS, .cut0 = 1800, .cut1 = 500, .drive = 2},
        {.src = NOISE, .length = 0.04f, .decay = 60, .gain = 0.4f, .filter = BANDPASS, .cut0 = 1800, .q = 1.2f},
    }}},
    {"Vel/sound/boss_gaki-n.wav", 1.3f, 0, 0, 0, {{
        {.src = FM, .length = 1.3f, .f0 = 520, .decay = 3, .release = 0.2f, .fm_ratio = 2.76f, .fm_index = 4, .fm_decay = 3},
        {.src = FM, .length = 1.0f, .f0 = 780, .decay = 4, .release = 0.2f, .gain = 0.6f, .fm_ratio = 1.41f, .fm_index = 3, .fm_decay = 3},
        {.src = NOISE, .length = 0.08f, .decay = 40, .gain = 0.6f, .filter = HIGHPASS, .cut0 = 3000},
        {.src = SINE, .length = 0.4f, .f0 = 130, .decay = 8, .gain = 0.4f},
    }}},
    {"Vel/sound/boss_dobaaan.wav", 1.7f, 1, 0, 0, {{
        {.src = NOISE, .length = 1.7f, .attack = 0.01f, .decay = 2, .release = 0.3f, .filter = LOWPASS, .cut0 = 4000, .cut1 = 250, .drive = 2},
        {.src = SINE, .length = 1.2f, .f0 = 55, .f1 = 30, .decay = 2.5f, .release = 0.3f},
        {.src = NOISE, .length = 1.4f, .decay = 2, .release = 0.3f, .gain = 0.5f, .filter = BANDPASS, .cut0 = 700, .trem_rate = 11, .trem_depth = 0.4f},
    }}},
    {"Vel/sound/boss_zumomomomo.wav", 2.2f, 0, 0, 0, {{
        {.src = SAW, .length = 2.2f, .f0 = 70, .attack = 0.05f, .decay = 0.8f, .release = 0.3f, .filter = BANDPASS, .cut0 = 600, .q = 0.5f, .trem_rate = 11, .trem_depth = 0.8f, .drive = 3},
        {.src = SINE, .length = 2.2f, .f0 = 35, .attack = 0.05f, .decay = 0.8f, .release = 0.3f, .gain = 0.2f, .trem_rate = 11, .trem_depth = 0.8f},
        {.src = NOISE, .length = 2.2f, .attack = 0.05f, .decay = 0.8f, .release = 0.3f, .gain = 0.5f, .filter = BANDPASS, .cut0 = 700, .q = 1, .trem_rate = 11, .trem_depth = 0.8f},
        {.src = SQUARE, .length = 2.2f, .f0 = 140, .attack = 0.05f, .decay = 0.8f, .release = 0.3f, .gain = 0.5f, .filter = LOWPASS, .cut0 = 2000, .trem_rate = 11, .trem_depth = 0.8f},
    }}},
    {"Vel/sound/thunder_1.wav", 2.8f, 1, 0, 0, {{
        {.src = CRACKLE, .length = 0.35f, .f0 = 400, .decay = 6, .filter = BANDPASS, .cut0 = 3000},
        {.src = NOISE, .length = 0.2f, .decay = 15, .gain = 0.8f, .filter = HIGHPASS, .cut0 = 1500},
        {.src = NOISE, .start = 0.05f, .length = 2.7f, .attack = 0.05f, .decay = 1.2f, .release = 0.5f, .filter = LOWPASS, .cut0 = 600, .cut1 = 120, .trem_rate = 5, .trem_depth = 0.3f, .drive = 1},
        {.src = SINE, .length = 2.0f, .f0 = 45, .decay = 1.5f, .release = 0.4f, .gain = 0.5f},
    }}},
    {"Vel/sound/thunder_2.wav", 3.2f, 0, 0, 0, {{
        {.src = NOISE, .length = 3.2f, .attack = 0.3f, .decay = 0.9f, .release = 0.6f, .filter = LOWPASS, .cut0 = 300, .cut1 = 100, .trem_rate = 3, .trem_depth = 0.5f},
        {.src = CRACKLE, .start = 0.1f, .length = 1.5f, .f0 = 30, .decay = 2, .release = 0.3f, .gain = 0.4f, .filter = LOWPASS, .cut0 = 800},
    }}},
    {"Vel/sound/doku.wav", 1.1f, -2, 0, 0, {{
        {.src = SINE, .length = 0.06f, .f0 = 300, .f1 = 900, .glide = 0.05f, .decay = 30, .gain = 0.7f, .repeats = 12, .every = 0.08f, .jitter_time = 0.05f, .jitter_pitch = 7, .jitter_gain = 0.5f},
        {.src = SAW, .length = 1.1f, .f0 = 90, .attack = 0.1f, .release = 0.3f, .gain = 0.3f, .filter = LOWPASS, .cut0 = 400, .trem_rate = 8, .trem_depth = 0.5f},
    }}},
    {"Vel/sound/zuao.wav", 1.3f, 0, 0, 0, {{
        {.src = NOISE, .length = 1.3f, .attack = 0.1f, .decay = 2, .release = 0.3f, .filter = BANDPASS, .cut0 = 400, .cut1 = 3000, .q = 1.2f},
        {.src = SAW, .length = 1.2f, .f0 = 80, .f1 = 50, .attack = 0.05f, .decay = 2, .release = 0.3f, .gain = 0.6f, .filter = LOWPASS, .cut0 = 1500, .vib_rate = 6, .vib_depth = 0.5f, .drive = 2},
    }}},
    // Every enemy volley ticks at play volume 45, 15 dB down: the file is hot and dense so the
    // tick still reaches the mix.
    {"Vel/sound/chon_1.wav", 0.15f, 8, 0, 0, {{
        {.src = SQUARE, .length = 0.15f, .f0 = 1050, .f1 = 880, .glide = 0.06f, .decay = 3, .release = 0.04f, .gain = 0.6f, .filter = LOWPASS, .cut0 = 7000, .drive = 2},
        {.src = TRIANGLE, .length = 0.13f, .f0 = 2100, .f1 = 1760, .glide = 0.06f, .decay = 6, .release = 0.03f, .gain = 0.4f},
        {.src = NOISE, .length = 0.03f, .decay = 80, .gain = 0.3f, .filter = HIGHPASS, .cut0 = 4000},
    }}},
    {"Vel/sound/chon_2.wav", 0.16f, 2, 0, 0, {{
        {.src = SQUARE, .length = 0.16f, .f0 = 700, .f1 = 600, .decay = 12, .gain = 0.6f, .filter = LOWPASS, .cut0 = 5000, .drive = 1},
        {.src = TRIANGLE, .length = 0.12f, .f0 = 1400, .f1 = 1200, .decay = 20, .gain = 0.4f},
    }}},
    {"Vel/sound/fire_bo.wav", 0.7f, 0, 0, 0, {{
        {.src = NOISE, .length = 0.7f, .attack = 0.06f, .decay = 4, .release = 0.2f, .filter = LOWPASS, .cut0 = 800, .cut1 = 3500},
        {.src = CRACKLE, .length = 0.6f, .f0 = 80, .release = 0.2f, .gain = 0.4f, .filter = BANDPASS, .cut0 = 2000},
        {.src = SINE, .length = 0.4f, .f0 = 80, .f1 = 60, .decay = 6, .gain = 0.3f, .drive = 2},
    }}},
    {"Vel/sound/heal.wav", 1.3f, 0, 0.12f, 0.3f, {{
        {.src = FM, .length = 0.8f, .f0 = 1046.5f, .decay = 3, .release = 0.2f, .gain = 0.5f, .fm_ratio = 2, .fm_index = 0.5f, .fm_decay = 4, .repeats = 4, .every = 0.09f, .notes = {0, 4, 7, 12}},
        {.src = NOISE, .length = 1.2f, .attack = 0.2f, .decay = 2, .release = 0.3f, .gain = 0.08f, .filter = HIGHPASS, .cut0 = 6000, .trem_rate = 15, .trem_depth = 0.6f},
        {.src = SINE, .length = 1.2f, .f0 = 523.25f, .attack = 0.15f, .decay = 2, .release = 0.3f, .gain = 0.25f},
    }}},
    {"Vel/sound/laser_daraius.wav", 1.0f, -1, 0, 0, {{
        {.src = SQUARE, .length = 0.1f, .f0 = 2400, .f1 = 600, .glide = 0.1f, .decay = 12, .gain = 0.5f, .filter = LOWPASS, .cut0 = 4000, .repeats = 8, .every = 0.11f},
        {.src = FM, .length = 1.0f, .f0 = 300, .attack = 0.02f, .release = 0.2f, .gain = 0.35f, .filter = LOWPASS, .cut0 = 5000, .fm_ratio = 3.5f, .fm_index = 2.5f, .vib_rate = 20, .vib_depth = 0.5f},
    }}},
    {"Vel/sound/laser_huge.wav", 2.6f, 1, 0, 0, {{
        {.src = SAW, .length = 2.6f, .f0 = 70, .f1 = 140, .glide = 2.5f, .attack = 0.15f, .release = 0.4f, .gain = 0.8f, .filter = LOWPASS, .cut0 = 800, .cut1 = 4000, .trem_rate = 25, .trem_depth = 0.2f, .drive = 2},
        {.src = SAW, .length = 2.6f, .f0 = 105.5f, .f1 = 211, .glide = 2.5f, .attack = 0.15f, .release = 0.4f, .gain = 0.5f, .filter = LOWPASS, .cut0 = 800, .cut1 = 4000},
        {.src = NOISE, .length = 2.6f, .attack = 0.2f, .release = 0.4f, .gain = 0.4f, .filter = BANDPASS, .cut0 = 1500, .cut1 = 5000},
        {.src = SINE, .length = 2.6f, .f0 = 35, .f1 = 70, .glide = 2.5f, .attack = 0.15f, .release = 0.4f, .gain = 0.6f},
    }}},
    {"Vel/sound/laser_peee.wav", 1.6f, -3, 0, 0, {{
        {.src = SQUARE, .length = 1.6f, .f0 = 1760, .attack = 0.02f, .release = 0.2f, .gain = 0.35f, .filter = LOWPASS, .cut0 = 5000, .vib_rate = 7, .vib_depth = 0.15f},
        {.src = SINE, .length = 1.6f, .f0 = 3520, .attack = 0.02f, .release = 0.2f, .gain = 0.2f, .vib_rate = 7, .vib_depth = 0.15f},
        {.src = NOISE, .length = 1.6f, .attack = 0.02f, .release = 0.2f, .gain = 0.05f, .filter = HIGHPASS, .cut0 = 7000},
    }}},
    {"Vel/sound/obire_denki.wav", 1.3f, 0, 0, 0, {{
        {.src = CRACKLE, .length = 1.3f, .f0 = 250, .attack = 0.01f, .release = 0.2f, .gain = 0.9f, .filter = HIGHPASS, .cut0 = 1500},
        {.src = SAW, .length = 1.3f, .f0 = 100, .release = 0.2f, .gain = 0.4f, .filter = BANDPASS, .cut0 = 1200, .q = 3, .trem_rate = 50, .trem_depth = 0.6f},
        {.src = SQUARE, .length = 1.3f, .f0 = 50, .release = 0.2f, .gain = 0.3f, .filter = LOWPASS, .cut0 = 1500, .trem_rate = 13, .trem_depth = 0.7f},
    }}},
    {"Vel/sound/onikinme_scream.wav", 1.4f, 0, 0, 0, {{
        {.src = SAW, .length = 1.4f, .f0 = 330, .f1 = 520, .glide = 0.35f, .attack = 0.04f, .decay = 0.6f, .release = 0.5f, .filter = BANDPASS, .cut0 = 1100, .q = 4, .vib_rate = 7, .vib_depth = 0.6f, .drive = 1},
        {.src = SAW, .length = 1.4f, .f0 = 330, .f1 = 520, .glide = 0.35f, .attack = 0.04f, .decay = 0.6f, .release = 0.5f, .gain = 0.6f, .filter = BANDPASS, .cut0 = 2600, .q = 5, .vib_rate = 7, .vib_depth = 0.6f},
        {.src = NOISE, .length = 1.4f, .attack = 0.05f, .decay = 1, .release = 0.5f, .gain = 0.3f, .filter = BANDPASS, .cut0 = 2000, .q = 2},
    }}},
    {"Vel/sound/pipi.wav", 0.3f, -3, 0, 0, {{
        {.src = SQUARE, .length = 0.06f, .f0 = 2000, .decay = 5, .gain = 0.5f, .filter = LOWPASS, .cut0 = 6000, .repeats = 2, .every = 0.11f},
    }}},
    {"Vel/sound/shupi.wav", 0.35f, -2, 0, 0, {{
        {.src = NOISE, .length = 0.15f, .attack = 0.02f, .decay = 8, .filter = BANDPASS, .cut0 = 1500, .cut1 = 7000, .q = 1.5f},
        {.src = SINE, .start = 0.1f, .length = 0.15f, .f0 = 800, .f1 = 2400, .decay = 15, .gain = 0.5f},
    }}},
    {"Vel/sound/spon.wav", 0.25f, -2, 0, 0, {{
        {.src = SINE, .length = 0.2f, .f0 = 900, .f1 = 180, .glide = 0.05f, .decay = 18},
        {.src = NOISE, .length = 0.02f, .decay = 80, .gain = 0.4f, .filter = HIGHPASS, .cut0 = 3000},
        {.src = TRIANGLE, .length = 0.2f, .f0 = 450, .f1 = 90, .glide = 0.05f, .decay = 18, .gain = 0.3f},
    }}},
    {"Vel/sound/wind_strong.wav", 3.2f, 0, 0, 0, {{
        {.src = NOISE, .length = 3.2f, .attack = 0.6f, .release = 0.8f, .filter = BANDPASS, .cut0 = 500, .cut1 = 1400, .q = 1.5f, .trem_rate = 0.8f, .trem_depth = 0.5f},
        {.src = NOISE, .length = 3.2f, .attack = 0.5f, .release = 0.8f, .gain = 0.8f, .filter = LOWPASS, .cut0 = 300, .trem_rate = 0.5f, .trem_depth = 0.4f},
        {.src = NOISE, .length = 3.2f, .attack = 0.5f, .release = 0.8f, .gain = 0.3f, .filter = BANDPASS, .cut0 = 2500, .q = 4, .trem_rate = 1.3f, .trem_depth = 0.7f},
    }}},
    {"Vel/sound/chudo-n.wav", 1.3f, 0, 0.1f, 0.25f, {{
        {.src = SINE, .length = 0.1f, .f0 = 1500, .f1 = 300, .glide = 0.08f, .decay = 10, .gain = 0.5f},
        {.src = SINE, .start = 0.06f, .length = 1.2f, .f0 = 90, .f1 = 35, .decay = 3},
        {.src = NOISE, .start = 0.06f, .length = 0.9f, .decay = 5, .gain = 0.8f, .filter = LOWPASS, .cut0 = 3000, .cut1 = 200, .drive = 1.5f},
    }}},
    {"Vel/sound/picon.wav", 0.22f, -3, 0, 0, {{
        {.src = SQUARE, .length = 0.08f, .f0 = 988, .decay = 6, .gain = 0.5f, .filter = LOWPASS, .cut0 = 5000, .repeats = 2, .every = 0.07f, .notes = {0, 7}},
    }}},
    {"Vel/sound/kira-n2.wav", 1.4f, -3, 0.09f, 0.35f, {{
        {.src = FM, .length = 0.5f, .f0 = 2637, .decay = 6, .gain = 0.5f, .fm_ratio = 3, .fm_index = 0.8f, .fm_decay = 5, .repeats = 6, .every = 0.05f, .notes = {0, 4, 7, 12, 16, 19}},
        {.src = FM, .start = 0.3f, .length = 1.05f, .f0 = 2637, .decay = 2.5f, .release = 0.3f, .gain = 0.5f, .fm_ratio = 2, .fm_index = 0.6f, .fm_decay = 2, .vib_rate = 6, .vib_depth = 0.1f},
        {.src = NOISE, .length = 1.2f, .decay = 2, .release = 0.3f, .gain = 0.1f, .filter = HIGHPASS, .cut0 = 8000, .trem_rate = 20, .trem_depth = 0.8f},
    }}},
    {"Vel/sound/trophy2.wav", 1.6f, 0, 0, 0, {{
        {.src = PULSE, .length = 0.12f, .f0 = 783.99f, .decay = 3, .gain = 0.45f, .filter = LOWPASS, .cut0 = 4000, .repeats = 3, .every = 0.1f, .notes = {0, 5, 9}},
        {.src = SQUARE, .start = 0.3f, .length = 1.25f, .f0 = 1046.5f, .decay = 2, .release = 0.3f, .gain = 0.3f, .filter = LOWPASS, .cut0 = 3500, .vib_rate = 5, .vib_depth = 0.1f, .repeats = 2, .notes = {0, 4}},
        {.src = FM, .start = 0.3f, .length = 1.2f, .f0 = 2093, .decay = 3, .release = 0.3f, .gain = 0.3f, .fm_ratio = 2, .fm_index = 1, .fm_decay = 3},
        {.src = TRIANGLE, .start = 0.3f, .length = 1.2f, .f0 = 523.25f, .decay = 2, .release = 0.3f, .gain = 0.3f},
    }}},
    {"Vel/sound/fumikiri.wav", 2.4f, -1, 0, 0, {{
        {.src = FM, .length = 0.45f, .f0 = 740, .decay = 7, .gain = 0.6f, .fm_ratio = 2.76f, .fm_index = 1.4f, .fm_decay = 5, .repeats = 4, .every = 0.6f},
        {.src = FM, .start = 0.3f, .length = 0.45f, .f0 = 700, .decay = 7, .gain = 0.6f, .fm_ratio = 2.76f, .fm_index = 1.4f, .fm_decay = 5, .repeats = 4, .every = 0.6f},
    }}},
    {"Vel/sound/piyopiyo.wav", 1.2f, -3, 0, 0, {{
        {.src = SINE, .length = 0.06f, .f0 = 2600, .f1 = 3400, .glide = 0.04f, .decay = 20, .repeats = 4, .every = 0.28f, .jitter_pitch = 1},
        {.src = SINE, .start = 0.08f, .length = 0.08f, .f0 = 3400, .f1 = 2500, .decay = 18, .repeats = 4, .every = 0.28f, .jitter_pitch = 1},
    }}},
    {"Vel/sound/water_01.wav", 0.35f, -3, 0.05f, 0.2f, {{
        {.src = SINE, .length = 0.08f, .f0 = 700, .f1 = 1800, .glide = 0.04f, .decay = 35},
        {.src = SINE, .start = 0.02f, .length = 0.05f, .f0 = 1200, .f1 = 2400, .decay = 50, .gain = 0.3f},
    }}},
    {"Vel/sound/water_02.wav", 0.5f, -3, 0, 0, {{
        {.src = SINE, .length = 0.09f, .f0 = 500, .f1 = 1300, .glide = 0.05f, .decay = 30, .repeats = 2, .every = 0.17f, .notes = {0, 5}},
        {.src = NOISE, .length = 0.05f, .decay = 60, .gain = 0.2f, .filter = BANDPASS, .cut0 = 1500},
    }}},
    {"Vel/sound/water_03.wav", 0.9f, -1, 0, 0, {{
        {.src = NOISE, .length = 0.8f, .attack = 0.005f, .decay = 6, .filter = BANDPASS, .cut0 = 2500, .cut1 = 900, .q = 0.8f},
        {.src = SINE, .start = 0.05f, .length = 0.05f, .f0 = 900, .f1 = 2000, .glide = 0.03f, .decay = 40, .gain = 0.4f, .repeats = 8, .every = 0.07f, .jitter_time = 0.05f, .jitter_pitch = 6, .jitter_gain = 0.6f},
        {.src = SINE, .length = 0.15f, .f0 = 200, .f1 = 80, .decay = 20, .gain = 0.5f},
    }}},
};

// Looks a recipe up by its exact path, extension and letter case included, so "Vel/sound/item.wav"
// would not find the row for "Vel/sound/item.ogg". The scan is linear and the first match wins. It
// is constexpr because the coverage check below calls it while compiling; bake_sounds walks the
// table directly and never needs a lookup.
constexpr const EffectDef* find_effect(std::string_view path) {
    // The loop variable has to be a reference. The address returned is then that of the row inside
    // EFFECTS, which lives as long as the program; a copy would end with the loop and leave the
    // caller a dangling pointer.
    for (const EffectDef& e : EFFECTS)
        if (path == e.path) return &e;
    // An unknown path is an ordinary answer here and not an error. The caller decides what it
    // means, and the check below turns it into a failed build.
    return nullptr;
}

// Goes from the sound tables to the recipes: each path that the tables name from index 1 up must
// be found in EFFECTS. It returns at the first gap, so one failure can hide others, and after a
// fix the next compile may report another missing path. It says nothing about surplus recipes,
// which is the job of every_recipe_is_used.
constexpr bool every_table_path_has_a_recipe() {
    // Ids start at 1, so entry 0 of the table is left out of the check and needs no recipe. Real
    // sounds must therefore have an id of 1 or more to be covered. The upper bound is the count
    // constant of the table, so a new entry is checked as soon as that constant includes it.
    for (int id = 1; id < SOUND_EFFECT_COUNT; ++id)
        if (!find_effect(SOUND_EFFECTS[id].path)) return false;
    // The positional table has its own id range and also skips entry 0. Its elements are the paths
    // themselves, not records with a path field, which is why this loop cannot share its body with
    // the one above. A path that appears in both tables is simply looked up twice and needs one
    // recipe.
    for (int id = 1; id < POSITIONAL_SOUND_COUNT; ++id)
        if (!find_effect(POSITIONAL_SOUNDS[id])) return false;
    // Reached only when both loops have run to the end without a gap.
    return true;
}
// Evaluated by the compiler, so a missing recipe stops the build instead of leaving a silent hole
// in the store. For example, naming "Vel/sound/new.wav" in either table without adding a row to
// EFFECTS fails here. It also means that both tables and EFFECTS must remain usable in constant
// expressions; filling one of them at run time would break the build.
static_assert(every_table_path_has_a_recipe(), "a sound named in the tables has no recipe");

// The same comparison in the other direction: each recipe must be named by at least one of the two
// sound tables. Together with the check above, this makes the set of recipe paths equal to the set
// of table paths from index 1 up. Neither check looks for duplicates: two recipes with the same
// path would pass both, and bake_sounds would then add that path to the store twice.
constexpr bool every_recipe_is_used() {
    // The work is the number of recipes times the number of table entries, with a text comparison
    // for each pair. All of it happens while compiling, so it costs the baker nothing at run time,
    // though it does count towards the compiler's limit on constant evaluation.
    for (const EffectDef& e : EFFECTS) {
        // Has to be reset for each recipe. Declared outside the loop, it would stay true after the
        // first match and hide all the unused recipes that follow.
        bool used = false;
        // Wrapping the table path in a string_view makes the comparison one of characters. Between
        // two plain char pointers, == would compare addresses, which says nothing about equal
        // text. The |= keeps an earlier match when later entries differ; a plain assignment would
        // leave just the result of the last entry. As above, entry 0 does not count, so a recipe
        // named there alone is reported as unused.
        for (int id = 1; id < SOUND_EFFECT_COUNT; ++id) used |= std::string_view(SOUND_EFFECTS[id].path) == e.path;
        // Adds to the same flag, so a match in either table is enough: a sound that is only
        // positional passes, and so does one that both tables name.
        for (int id = 1; id < POSITIONAL_SOUND_COUNT; ++id) used |= std::string_view(POSITIONAL_SOUNDS[id]) == e.path;
        // Tested after both loops, because a recipe missing from the first table may still be
        // named by the second. One unused recipe is enough to fail the whole check.
        if (!used) return false;
    }
    // Every recipe has found at least one table entry that names it.
    return true;
}
// Being played means here being named in a table; calls that start sounds are not examined. When
// the last table entry for a path is removed or renamed, its row in EFFECTS has to go or be
// renamed in the same change, or the build stops here. Renaming a sound in a table alone trips the
// check above as well, since the new path has no recipe yet.
static_assert(every_recipe_is_used(), "a sound recipe is baked but never played");

// An Ogg stream carries a serial number in its page headers, so a random or time-based one would
// change the file on every bake even with identical audio. All .ogg effects share this value,
// which does not clash because each is encoded as a file of its own. Music tracks take their
// serials from a different base plus the track number.
constexpr uint32_t ITEM_OGG_SERIAL = 0x56454C53;  // any fixed value keeps the bytes stable

}  // namespace

// Renders each recipe, encodes it and adds the bytes to the store under the path of the recipe,
// one after another on the calling thread. No lookup or missing-file handling is needed here: the
// two static_asserts above have already tied EFFECTS to the sound tables. To bake a further sound,
// add its recipe and its table entry; this function stays as it is.
void bake_sounds(Store& store) {
    // Counts rows from 0 and is passed to render_effect beside the recipe, so attack_hit2.wav gets
    // 0, shot1.wav gets 1, crash_01.wav gets 2 and item.ogg gets 3. The number depends on position
    // alone: inserting or moving a row changes what every later row passes in, while appending at
    // the end leaves the existing rows with their numbers.
    uint64_t index = 0;
    // Follows the order in which the rows are written, which fixes both the index of each effect
    // and the order in which files reach the store. The reference avoids copying a whole recipe
    // with all its layers.
    for (const EffectDef& e : EFFECTS) {
        // The post-increment hands over the current number and then advances it, exactly once per
        // row whichever encoder is chosen below. The samples are a single channel, as the 1 passed
        // to both encoders states; the music bake passes 2 for its stereo data. Changing one side
        // without the other would make the encoder misread how the samples are laid out.
        std::vector<float> samples = render_effect(e, index++);
        // Viewed as a string_view for its ends_with; the view refers to the characters of the
        // recipe path and copies nothing.
        std::string_view path = e.path;
        // The extension alone picks the format, so the stored bytes agree with the name in the
        // sound tables. The test is case-sensitive and everything else falls through to WAV: a
        // path ending in ".OGG" or ".mp3" would be stored with WAV contents. In the present table
        // just item.ogg takes the Vorbis branch, at quality 0.5 against the 0.4 used for music.
        if (path.ends_with(".ogg"))
            store.add(e.path, ogg_vorbis_bytes(samples, 1, 0.5f, ITEM_OGG_SERIAL));
        else
            store.add(e.path, wav_bytes(samples, 1));
    }
}

}  // namespace bake
