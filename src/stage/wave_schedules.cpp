/*
 * Plays each stage's timed script of enemy placements, trains, gusts and field clears. The scripts
 * are compile-time tables built by small helper functions, and a static_assert checks their frame
 * order because the lookup depends on it. Each call of run_wave_schedule picks the stage's table,
 * searches it for an entry whose frame equals the scene frame, carries that entry out and then
 * runs the award check. No cursor is kept between calls, so the scene frame alone decides what
 * happens: a frame that is jumped over loses its entry, and one that comes round again repeats it.
 */
#include "stage/wave_schedules.h"

#include <algorithm>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/stage_stats.h"
#include "enemies/enemy_groups.h"
#include "enemies/wind_gust.h"
#include "stage/awards.h"
#include "stage/field_objects.h"
#include "stage/player.h"

namespace {

// Used as indices into g_scenery, so they must match the order in which the stage-2 scenery is
// laid out.
constexpr int16_t TRAIN_A = 0;   // scenery records of the two stage-2 trains
constexpr int16_t TRAIN_B = 1;

// Leaves centre at its default, FIXED, which is what makes entry_centre use x, y and z. Being
// constexpr, the helpers let the finished tables be checked while compiling.
constexpr WaveEntry place(int32_t frame, int16_t pattern, int16_t count, float x, float y, float z) {
    return {.frame = frame, .action = WaveAction::PLACE, .pattern = pattern, .count = count, .x = x, .y = y, .z = z};
}
// Gives no coordinates: x, y and z stay 0 and are not read, since the centre is looked up from the
// plant's scenery record when the wave comes due.
constexpr WaveEntry lotus(int32_t frame, int16_t pattern, int16_t count, int16_t plant) {
    return {.frame = frame, .action = WaveAction::PLACE, .pattern = pattern, .count = count,
            .centre = WaveCentre::LOTUS, .index = plant};
}
// Stores no position either. The centre is where the heroine stands on the frame the entry runs,
// not where she stood when the stage began.
constexpr WaveEntry around_player(int32_t frame, int16_t pattern, int16_t count) {
    return {.frame = frame, .action = WaveAction::PLACE, .pattern = pattern, .count = count,
            .centre = WaveCentre::PLAYER};
}
// Removes enemies without touching enemies_placed, so those cleared here still count as placed.
constexpr WaveEntry clear(int32_t frame) { return {.frame = frame, .action = WaveAction::CLEAR}; }
// Shares the index field with lotus entries; here it names the scenery record to start. Pattern,
// count and coordinates stay at 0 and go unread.
constexpr WaveEntry train(int32_t frame, int16_t record) {
    return {.frame = frame, .action = WaveAction::TRAIN, .index = record};
}
// The angle is in radians, as the PI_F fractions in the stage-5 table show.
constexpr WaveEntry gust(int32_t frame, float angle) {
    return {.frame = frame, .action = WaveAction::GUST, .angle = angle};
}

// The last wave comes at 9000 and the clear at 9940, leaving 940 frames in which no new group
// arrives. When adding a wave after 9000, raise this stage's last_wave_frame in SCHEDULES too.
constexpr WaveEntry STAGE1[] = {
    place(300, 1, 8, 12800, 800, 12800),
    place(600, 1, 8, 12800, 800, 19200),
    place(1200, 4, 8, 20000, 1500, 20000),
    place(1300, 4, 8, 20000, 1500, 16000),
    place(1400, 4, 16, 20000, 1500, 12800),
    place(2000, 3, 6, 12800, 1500, 12800),
    place(2500, 3, 6, 10000, 1500, 12800),
    place(3000, 2, 8, 11200, 800, 6400),
    place(3060, 2, 8, 11200, 800, 19200),
    place(3500, 4, 8, 9600, 1500, 16000),
    place(3600, 4, 8, 9600, 1500, 9600),
    place(3700, 4, 8, 16000, 1500, 9600),
    place(3800, 4, 8, 16000, 1500, 16000),
    place(5000, 5, 6, 12800, 1500, 12800),
    place(5250, 5, 6, 12800, 1500, 12800),
    place(5500, 5, 6, 12800, 1500, 12800),
    place(5750, 5, 6, 12800, 800, 12800),
    place(6500, 1, 6, 19200, 300, 19200),
    place(6600, 1, 6, 6400, 300, 6400),
    place(6700, 1, 6, 19200, 300, 6400),
    place(6800, 1, 6, 6400, 300, 19200),
    place(7500, 1, 16, 12800, 500, 12800),
    place(8000, 4, 6, 12800, 1500, 19200),
    place(8100, 4, 6, 12800, 1500, 6400),
    place(8200, 4, 6, 6400, 1500, 12800),
    place(8300, 4, 6, 19200, 1500, 12800),
    place(9000, 5, 16, 12800, 1500, 12800),
    clear(9940),
};

// Trains A and B take turns, from A at 1000 to A again at 8500. A train takes up a frame like any
// other entry, so no placement can share it.
constexpr WaveEntry STAGE2[] = {
    place(300, 12, 1, 12800, 100, 12800),
    place(400, 12, 2, 12800, 100, 16000),
    place(500, 12, 4, 11200, 100, 19200),
    place(600, 12, 6, 9600, 100, 9600),
    place(700, 12, 8, 6400, 100, 9600),
    train(1000, TRAIN_A),
    place(1100, 15, 1, 6400, 100, 8000),
    place(1500, 12, 1, 6400, 100, 9600),
    place(1700, 12, 2, 9600, 100, 11200),
    place(1900, 12, 4, 12800, 100, 12800),
    place(2100, 12, 6, 16000, 100, 14400),
    place(2300, 12, 8, 19200, 100, 16000),
    place(2400, 11, 8, 22400, 800, 16000),
    train(2500, TRAIN_B),
    place(2600, 15, 2, 19200, 100, 19200),
    place(2800, 16, 6, 9600, 100, 19200),
    place(3000, 11, 6, 9600, 100, 12800),
    place(3200, 15, 2, 9600, 100, 16000),
    place(3400, 12, 8, 9600, 100, 9600),
    place(3600, 15, 2, 9600, 100, 6400),
    place(3800, 16, 8, 12800, 100, 12800),
    train(4000, TRAIN_A),
    place(4200, 12, 8, 12800, 100, 12800),
    place(4500, 15, 2, 6400, 100, 6400),
    place(4600, 15, 2, 6400, 100, 19200),
    place(4700, 15, 2, 19200, 100, 19200),
    place(4800, 15, 2, 19200, 100, 6400),
    place(5000, 11, 6, 12800, 100, 6400),
    place(5100, 11, 6, 19200, 100, 12800),
    place(5200, 11, 6, 12800, 100, 19200),
    place(5300, 11, 6, 6400, 100, 12800),
    train(5500, TRAIN_B),
    place(6000, 16, 8, 12800, 100, 12800),
    place(6500, 15, 1, 19200, 100, 6400),
    place(6600, 15, 1, 6400, 100, 6400),
    place(6700, 15, 1, 19200, 100, 19200),
    place(6800, 15, 1, 6400, 100, 19200),
    train(7000, TRAIN_A),
    place(7500, 11, 8, 19200, 100, 6400),
    place(7600, 11, 8, 6400, 100, 6400),
    place(7700, 11, 8, 19200, 100, 19200),
    place(7800, 11, 8, 6400, 100, 19200),
    place(7900, 12, 8, 12800, 100, 6400),
    train(8000, TRAIN_B),
    place(8200, 16, 8, 12800, 100, 9600),
    place(8300, 15, 4, 6400, 100, 6400),
    place(8400, 15, 4, 19200, 100, 6400),
    train(8500, TRAIN_A),
    place(9000, 11, 16, 12800, 100, 6400),
    clear(10440),
};

// Groups meant to appear together sit on neighbouring frames, such as 400 to 403 for the four
// sides of the field, because one frame can carry only one entry.
constexpr WaveEntry STAGE3[] = {
    place(300, 21, 8, 12800, 800, 12800),
    place(330, 21, 8, 12800, 1200, 12800),
    place(360, 21, 8, 12800, 1600, 12800),
    place(400, 21, 8, 12800, 800, 22400),
    place(401, 21, 8, 3200, 800, 12800),
    place(402, 21, 8, 22400, 800, 12800),
    place(403, 21, 8, 12800, 800, 3200),
    place(1500, 22, 4, 12800, 800, 22400),
    place(1530, 22, 4, 12800, 800, 3200),
    place(2500, 23, 1, 12800, 800, 12800),
    place(3000, 21, 8, 12800, 2000, 12800),
    place(3030, 21, 8, 12800, 2000, 12800),
    place(3060, 21, 8, 12800, 2000, 12800),
    place(3100, 23, 1, 9600, 2000, 12800),
    place(3101, 23, 1, 16000, 2000, 12800),
    place(4000, 22, 8, 12800, 800, 12800),
    place(4500, 24, 32, 12800, 800, 12800),
    place(4560, 25, 32, 12800, 800, 12800),
    place(5000, 26, 1, 12800, 2000, 12800),
    place(6000, 21, 4, 12800, 800, 12800),
    place(6030, 21, 4, 12800, 800, 12800),
    place(6090, 21, 4, 12800, 800, 12800),
    place(7000, 23, 1, 6400, 2000, 19200),
    place(7501, 23, 1, 19200, 2000, 6400),
    place(7502, 23, 1, 6400, 2000, 6400),
    place(7503, 23, 1, 19200, 2000, 19200),
    place(7560, 25, 32, 12800, 800, 12800),
    clear(9940),
};

// Lotus entries name plants 0 to 9, which are used directly as g_scenery indices. Reordering the
// stage-4 scenery would move these waves to other objects.
constexpr WaveEntry STAGE4[] = {
    place(300, 31, 2, 19200, -500, 19200),
    place(330, 31, 2, 19200, -500, 6400),
    place(360, 31, 2, 6400, -500, 6400),
    place(400, 31, 2, 19200, -500, 6400),
    place(401, 32, 2, 3200, 800, 12800),
    place(402, 32, 2, 12800, 800, 22400),
    place(403, 32, 2, 22400, 800, 12800),
    place(2000, 32, 16, 12800, 1500, 12800),
    lotus(2100, 33, 12, 0),
    lotus(2101, 33, 12, 2),
    lotus(2102, 33, 12, 4),
    lotus(2103, 33, 12, 6),
    lotus(3000, 34, 8, 7),
    lotus(3100, 34, 8, 8),
    lotus(3200, 34, 8, 9),
    place(4300, 31, 2, 19200, -500, 19200),
    place(4330, 31, 2, 19200, -500, 6400),
    place(4360, 31, 2, 6400, -500, 6400),
    place(4400, 31, 2, 19200, -500, 6400),
    lotus(5100, 33, 12, 7),
    lotus(5150, 33, 12, 8),
    lotus(5200, 33, 12, 9),
    lotus(5250, 33, 12, 5),
    lotus(5300, 33, 12, 3),
    lotus(5350, 33, 12, 1),
    place(6000, 32, 8, 3200, 1000, 3200),
    place(6001, 32, 8, 22400, 1000, 22400),
    place(6002, 32, 8, 22400, 1000, 3200),
    place(6003, 32, 8, 3200, 1000, 22400),
    lotus(7500, 34, 8, 0),
    lotus(7501, 34, 8, 1),
    lotus(7502, 34, 8, 2),
    lotus(7503, 34, 8, 3),
    lotus(7504, 34, 8, 4),
    lotus(7505, 34, 8, 5),
    lotus(7506, 34, 8, 6),
    place(8000, 34, 24, 12800, 0, 12800),
    clear(9940),
};

// Many gusts start 100 frames ahead of a placement: the gust at 200 precedes the group at 300, the
// one at 400 the group at 500. When moving such a wave, move its gust by the same amount to keep
// the lead.
constexpr WaveEntry STAGE5[] = {
    gust(200, 0),
    place(300, 44, 8, 6400, 1000, 6400),
    gust(400, PI_F / 2),
    place(500, 44, 8, 19200, 1000, 6400),
    gust(600, PI_F),
    place(700, 44, 8, 19200, 1000, 19200),
    gust(800, -PI_F / 2),
    place(900, 44, 8, 6400, 1000, 19200),
    place(1200, 45, 1, 12800, 300, 12800),
    place(1300, 45, 1, 16000, 300, 16000),
    place(1400, 45, 1, 9600, 300, 9600),
    place(1500, 45, 1, 16000, 300, 9600),
    place(1600, 45, 1, 9600, 300, 16000),
    gust(2200, 0),
    place(2300, 44, 8, 6400, 1000, 6400),
    gust(2400, PI_F / 2),
    place(2500, 44, 8, 19200, 1000, 6400),
    gust(2600, PI_F),
    place(2700, 44, 8, 19200, 1000, 19200),
    gust(2800, -PI_F / 2),
    place(2900, 44, 8, 6400, 1000, 19200),
    gust(3200, 0),
    place(3300, 44, 8, 12800, 1000, 12800),
    gust(3400, PI_F / 2),
    place(3500, 44, 8, 12800, 1000, 12800),
    gust(3600, PI_F),
    place(3700, 44, 8, 12800, 1000, 12800),
    gust(3800, -PI_F / 2),
    place(3900, 44, 8, 12800, 1000, 12800),
    place(4000, 45, 1, 12800, 300, 16000),
    place(4001, 45, 1, 12800, 300, 9600),
    place(4002, 45, 1, 16000, 300, 12800),
    place(4003, 45, 1, 9600, 300, 12800),
    place(4500, 46, 1, 19200, 1500, 19200),
    place(4540, 46, 1, 6400, 1500, 6400),
    place(4580, 46, 1, 19200, 1500, 6400),
    place(4620, 46, 1, 6400, 1500, 19200),
    place(5300, 44, 8, 6400, 1000, 6400),
    place(5500, 44, 8, 19200, 1000, 6400),
    place(5700, 44, 8, 19200, 1000, 19200),
    place(5900, 44, 8, 6400, 1000, 19200),
    place(6000, 43, 8, 12800, 2000, 12800),
    gust(6400, PI_F / 2),
    place(6500, 43, 8, 12800, 2000, 12800),
    gust(6600, PI_F),
    place(6700, 43, 8, 12800, 2000, 12800),
    gust(6800, -PI_F / 2),
    place(6900, 43, 8, 12800, 2000, 12800),
    gust(7000, 0),
    place(7250, 44, 8, 19200, 1000, 19200),
    place(7500, 46, 1, 12800, 1500, 12800),
    place(7750, 44, 8, 6400, 1000, 6400),
    gust(8200, 0.25f),
    place(8300, 44, 8, 6400, 1000, 6400),
    place(8350, 44, 8, 19200, 1000, 19200),
    gust(8400, 3 * PI_F / 4),
    place(8500, 44, 8, 19200, 1000, 6400),
    place(8550, 44, 8, 6400, 1000, 19200),
    gust(8600, -3 * PI_F / 4),
    place(8700, 44, 8, 19200, 1000, 19200),
    place(8750, 44, 8, 6400, 1000, 6400),
    gust(8800, -PI_F / 4),
    place(8900, 44, 8, 6400, 1000, 19200),
    place(8950, 44, 8, 19200, 1000, 6400),
    gust(9100, -PI_F / 2),
    place(9200, 44, 8, 19200, 1000, 19200),
    place(9250, 44, 8, 6400, 1000, 6400),
    gust(9300, PI_F / 2),
    place(9400, 44, 8, 6400, 1000, 19200),
    place(9450, 44, 8, 19200, 1000, 6400),
    clear(11340),
};

// The table asks for 320 enemies: six groups of 16, twelve of 8 and four of 32 about the heroine.
// The last of these, at 2500, is also the stage's last wave. The one at 1500 fits between the
// placements at 1480 and 1510 without sharing a frame.
constexpr WaveEntry STAGE6[] = {
    place(300, 62, 16, 8704, 1000, 12800),
    place(330, 62, 16, 8704, 1000, 14400),
    place(360, 62, 16, 8704, 1000, 16000),
    place(390, 62, 16, 8704, 1000, 17600),
    place(420, 62, 16, 8704, 1000, 19200),
    place(450, 62, 16, 8704, 1000, 20800),
    around_player(500, 64, 32),
    place(1300, 63, 8, 6400, 1000, 19200),
    place(1330, 63, 8, 19200, 1000, 19200),
    place(1360, 63, 8, 6400, 1000, 16000),
    place(1390, 63, 8, 19200, 1000, 16000),
    place(1420, 63, 8, 6400, 1000, 12800),
    place(1450, 63, 8, 19200, 1000, 12800),
    place(1480, 63, 8, 3200, 1000, 19200),
    around_player(1500, 64, 32),
    place(1510, 63, 8, 22400, 1000, 19200),
    place(1540, 63, 8, 3200, 1000, 16000),
    place(1570, 63, 8, 22400, 1000, 16000),
    place(1600, 63, 8, 3200, 1000, 12800),
    place(1630, 63, 8, 22400, 1000, 12800),
    around_player(2000, 64, 32),
    around_player(2500, 64, 32),
    clear(3900),
};

// N is deduced from the array, so a table can grow without a length to update.
template <size_t N>
constexpr bool in_frame_order(const WaveEntry (&entries)[N]) {
    // Starts at 1 because each entry is compared with the one before it. Equal frames fail as
    // well: 400 followed by 401 passes, 400 followed by 400 does not. The lookup stops at the
    // first match, so a second entry on the same frame would never run.
    for (size_t i = 1; i < N; ++i)
        if (entries[i - 1].frame >= entries[i].frame) return false;
    return true;
}
// A misplaced or duplicate frame stops the build instead of silently losing a wave during play.
static_assert(in_frame_order(STAGE1) && in_frame_order(STAGE2) && in_frame_order(STAGE3) &&
              in_frame_order(STAGE4) && in_frame_order(STAGE5) && in_frame_order(STAGE6));

// Indexed by stage index, so the order of the rows matters. Each row's span only points at its
// table and copies nothing. The number beside it is the frame of the table's last PLACE entry, not
// of the later CLEAR; it is written by hand and no check ties the two together.
const WaveSchedule SCHEDULES[WAVE_STAGES] = {
    {STAGE1, 9000}, {STAGE2, 9000}, {STAGE3, 7560}, {STAGE4, 8000}, {STAGE5, 9450}, {STAGE6, 2500},
};

// Works out the centre at the moment of placement, so plant and player positions are current.
// FIXED leaves the switch and reaches the final return.
Vec3 entry_centre(const WaveEntry& e) {
    switch (e.centre) {
        case WaveCentre::FIXED: break;
        case WaveCentre::LOTUS: {
            // The index is used as it stands, so a lotus entry must name an existing scenery
            // record.
            const float* p = g_scenery[e.index].position;
            return Vec3(p[0], p[1], p[2]);
        }
        case WaveCentre::PLAYER:
            return Vec3(g_player.position[0], g_player.position[1], g_player.position[2]);
    }
    return Vec3(e.x, e.y, e.z);
}

// A full table drops the wave, and a dropped wave is not counted as placed.
void place_wave(const WaveEntry& e) {
    // The returned slot is negative when no group was placed, so it has to be tested before it is
    // used as an index. The total grows by the count held in the new group, not by the one the
    // entry asked for.
    int slot = place_enemy_group(e.pattern, e.count, entry_centre(e));
    if (slot >= 0) g_stage_stats.enemies_placed += g_enemy_groups[slot].count;
}

// Only PLACE changes the placed total; the other actions act on the field alone. A new WaveAction
// needs its own case here, since an unlisted one would do nothing.
void carry_out(const WaveEntry& e) {
    switch (e.action) {
        case WaveAction::PLACE: place_wave(e); break;
        case WaveAction::CLEAR: clear_all_enemies(); break;
        case WaveAction::TRAIN: g_scenery[e.index].active = 1; break;   // a running train is left as it is
        case WaveAction::GUST: start_wind_gust(e.angle); break;
    }
}

}  // namespace

// Returns a pointer into the static table, valid for the whole run and not to be freed. A negative
// index, or one of 6 and above, gives nullptr.
const WaveSchedule* wave_schedule(int stage_index) {
    return stage_index >= 0 && stage_index < WAVE_STAGES ? &SCHEDULES[stage_index] : nullptr;
}

// Without a schedule it returns at once, which skips the award check as well.
void run_wave_schedule() {
    const WaveSchedule* s = wave_schedule(g_game.stage_index);
    if (!s) return;
    // Binary search for the first entry not earlier than the scene frame. In stage 1, frame 450
    // lands on the entry for 600.
    auto it = std::lower_bound(s->entries.begin(), s->entries.end(), g_game.scene_frame,
                               [](const WaveEntry& e, int32_t frame) { return e.frame < frame; });
    // The search also returns later entries, so the frames must match exactly: at 450 the entry
    // for 600 is left alone, and at 600 it runs. Past the last entry the iterator is the end,
    // which must be ruled out before it is read.
    if (it != s->entries.end() && it->frame == g_game.scene_frame) carry_out(*it);
    // Runs on every call, whether or not an entry was due. Coming after carry_out, it sees a wave
    // placed on this same frame already added to enemies_placed.
    award_perfect_elimination(s->last_wave_frame);
}
