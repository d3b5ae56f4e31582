/*
 * Turns the game's global state at one frame into a single JSON object, which the runner writes
 * out as text. game_snapshot reads plain values straight from the globals and leaves counts,
 * fallbacks and the fog query to small helpers. Building a snapshot is not a pure read: it empties
 * the sound log, so a second one on the same frame lists none of the sounds the first has taken.
 */
#include "dump.h"

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/save_data.h"
#include "core/stage_stats.h"
#include "enemies/enemy_groups.h"
#include "enemies/enemy_shots.h"
#include "platform/kit_dev.h"
#include "services/scene_name.h"
#include "services/sound_manager.h"
#include "stage/camera.h"
#include "stage/field_objects.h"
#include "stage/field_stage2.h"
#include "stage/hit_chain.h"
#include "stage/items.h"
#include "stage/keyboard_hint.h"
#include "stage/player.h"
#include "stage/stems.h"
#include "story/talk_state.h"

namespace {

// Effect ids played since the previous snapshot (the ring keeps the newest 64).
nlohmann::json take_sound_log() {
    nlohmann::json ids = nlohmann::json::array();
    // The count can pass the ring's size, so it is capped here and the loop starts at the oldest
    // entry still held. With a size of 64 and a count of 70, i runs from 6 to 69 and reads slots 6
    // to 63, then 0 to 5.
    int n = g_sound_log.count < SOUND_LOG_SIZE ? g_sound_log.count : SOUND_LOG_SIZE;
    for (int i = g_sound_log.count - n; i < g_sound_log.count; ++i) ids.push_back(g_sound_log.ids[i % SOUND_LOG_SIZE]);
    g_sound_log.count = 0;
    return ids;
}

nlohmann::json boss_snapshot() {
    const Boss* b = current_boss();
    // Without a boss the same keys are given with zeros, so a reader of the dump can look them up
    // without testing first.
    if (!b)
        return {{"active", false}, {"state", 0}, {"hp", 0.0}, {"gauge_mode", 0}, {"x", 0.0}, {"y", 0.0}, {"z", 0.0},
                {"parts_alive", 0}};
    int parts = 0;
    for (const BossPart& p : g_boss_parts) parts += p.alive > 0;
    return {{"active", b->active != 0}, {"state", b->state}, {"hp", b->hp}, {"gauge_mode", b->gauge_mode},
            {"x", b->pos[0]}, {"y", b->pos[1]}, {"z", b->pos[2]}, {"parts_alive", parts}};
}

nlohmann::json fog_snapshot() {
    // Set to 0 first, so the JSON gets defined numbers even if kit_fog leaves them alone.
    float start = 0, end = 0;
    bool on = kit_fog(&start, &end);
    return {{"on", on}, {"start", start}, {"end", end}};
}

int scenery_in_use() {
    int n = 0;
    for (const SceneryObject& s : g_scenery) n += s.active != 0;
    return n;
}

}  // namespace

nlohmann::json game_snapshot(int frame) {
    const Player& p = g_player;
    nlohmann::json trophies = nlohmann::json::array();
    for (uint8_t t : g_save.trophy_flags) trophies.push_back(t);
    // The JSON library makes an object of a brace list whose elements are all pairs starting with
    // a string, and an array of other lists. So "trains" comes out as an array of two x positions.
    return {
        {"frame", frame},
        {"scene", g_scene_name},
        {"scene_frame", g_game.scene_frame},
        {"stage_index", g_game.stage_index},
        {"score", g_game.score},
        {"music_slot", g_game.music_slot},
        {"music_fade_level", g_game.music_fade_level},
        {"sounds", take_sound_log()},
        {"input_held", g_game.input_held},
        {"player",
         {{"x", p.position[0]}, {"y", p.position[1]}, {"z", p.position[2]}, {"hp", p.hp}, {"stamina", p.stamina},
          {"life_state", p.life_state}, {"anim", p.anim}, {"facing", p.facing}, {"speed", p.speed},
          {"jump_state", p.jump_state}, {"evade_state", p.evade_state}, {"combo_step", p.combo_step}}},
        {"camera",
         {{"yaw", g_camera.yaw}, {"pitch", g_camera.pitch}, {"x", g_camera.position[0]}, {"y", g_camera.position[1]},
          {"z", g_camera.position[2]}}},
        {"boss", boss_snapshot()},
        {"stats",
         {{"kills", g_stage_stats.kills}, {"items", g_stage_stats.items}, {"combo_bonus", g_stage_stats.combo_bonus},
          {"enemies_placed", g_stage_stats.enemies_placed}, {"boss_fight_frames", g_stage_stats.boss_fight_frames}}},
        {"enemies_alive", count_enemies_alive()},
        {"groups_in_use", count_groups_in_use()},
        {"volleys_active", count_volleys_active()},
        {"stems_in_use", count_stems_in_use()},
        {"cheese_stock", g_items.cheese_stock},
        {"chain_count", g_chain.count},
        {"trophy_flags", trophies},
        {"talk", {{"active", g_talk.talk_active}, {"line", g_talk.line}}},
        {"fog", fog_snapshot()},
        {"trains", {g_scenery[TRAIN_A].position[0], g_scenery[TRAIN_B].position[0]}},
        {"scenery_active", scenery_in_use()},
        {"keyboard_hint", g_keyboard_hint.frames >= 0},
    };
}
