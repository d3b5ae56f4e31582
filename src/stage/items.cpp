/*
 * Keeps the cheese stock and meter, and turns crystals near the heroine into score, meter, a popup
 * and a little HP.
 */
#include "stage/items.h"

#include <cmath>

#include "core/game_state.h"
#include "core/stage_stats.h"
#include "enemies/crystals.h"
#include "services/sound_manager.h"
#include "stage/player.h"
#include "stage/score_popups.h"

ItemState g_items;

namespace {
constexpr int CRYSTAL_SCORE = 10;
constexpr float CRYSTAL_HEAL = 0.1f;
constexpr int32_t CRYSTAL_POPUP = 100;   // shown as 10
}  // namespace

// The cooldown and the eaten records are left as they are.
void reset_item_state() {
    g_items.cheese_stock = 3;
    g_items.cheese_meter = 0;
}

void collect_crystals() {
    const Player& p = g_player;
    if (p.life_state >= LIFE_DYING) return;
    for (CrystalSet& set : g_crystal_sets) {
        if (!set.active) continue;
        for (Crystal& c : set.crystals) {
            if (!c.active) continue;
            // Height is ignored, so jumping over a crystal still picks it up.
            float dx = c.position.x - p.position[0], dz = c.position.z - p.position[2];
            if (std::sqrt(dx * dx + dz * dz) >= CRYSTAL_PICKUP_RANGE) continue;
            c.active = 0;
            g_game.score += CRYSTAL_SCORE;
            g_stage_stats.items += 1;
            g_items.cheese_meter += 1;
            // May pass 100 here; player_hp_test clamps it afterwards.
            g_player.hp += CRYSTAL_HEAL;
            spawn_score_popup(p.position, CRYSTAL_POPUP, POPUP_YELLOW);
            request_sound(SOUND_PICKUP);
        }
    }
}
