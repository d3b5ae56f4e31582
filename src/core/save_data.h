// Progress that outlives a run: save.dat (284 bytes, little-endian).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/kit.h"

constexpr int TROPHY_COUNT = 10;
constexpr int SAVE_STAGE_SLOTS = 7;
constexpr int RANK_NONE = 5;

struct SaveData {
    uint8_t trophy_flags[TROPHY_COUNT] = {};
    uint8_t stage_eliminated_ever[SAVE_STAGE_SLOTS] = {};
    uint8_t padding[3] = {};
    int32_t reserved = 0;          // never read
    int32_t lifetime_score = 0;
    int32_t stage_high_score[SAVE_STAGE_SLOTS] = {};
    int32_t stage_last_rank[SAVE_STAGE_SLOTS] = {RANK_NONE, RANK_NONE, RANK_NONE, RANK_NONE,
                                                 RANK_NONE, RANK_NONE, RANK_NONE};
    int32_t final_high_score = 0;
    int32_t best_overall_rank = 4;
    DateTime stage_result_date[SAVE_STAGE_SLOTS] = {};
    DateTime final_high_score_date = {};
};

// The record mirrors the file byte for byte; the file is still written field by field.
constexpr const char* SAVE_FILE_NAME = "save.dat";
constexpr size_t SAVE_FILE_SIZE = 284;
static_assert(sizeof(DateTime) == 24);
static_assert(sizeof(SaveData) == SAVE_FILE_SIZE);
static_assert(offsetof(SaveData, stage_eliminated_ever) == 10 && offsetof(SaveData, lifetime_score) == 24);
static_assert(offsetof(SaveData, stage_high_score) == 28 && offsetof(SaveData, stage_last_rank) == 56);
static_assert(offsetof(SaveData, final_high_score) == 84 && offsetof(SaveData, best_overall_rank) == 88);
static_assert(offsetof(SaveData, stage_result_date) == 92 && offsetof(SaveData, final_high_score_date) == 260);
extern SaveData g_save;

void encode_save(const SaveData& s, uint8_t out[SAVE_FILE_SIZE]);
// A short input leaves the rest zero. Ranks outside their range read as "none yet" / D so that
// nothing indexes past the rank images.
SaveData decode_save(const uint8_t* bytes, size_t size);
// The record a first start begins with, its result dates at `now`.
SaveData default_save(DateTime now);

void load_save_data();
bool write_save_data();
