#include "stage/hit_chain.h"

#include <algorithm>

#include "core/game_state.h"
#include "core/stage_stats.h"
#include "services/trophies.h"
#include "stage/player.h"
#include "stage/score_popups.h"

HitChain g_chain;

namespace {
constexpr int32_t ROD_MASTER_CHAIN = 50;
constexpr int32_t POPUP_SCALE = 10;   // popups hold ten times the number they show
}  // namespace

void reset_hit_chain() {
    g_chain.count = 0;
    g_chain.timer = 300;
    g_chain.max = 0;
    g_stage_stats.combo_bonus = 0;
}

void extend_hit_chain() {
    ++g_chain.count;
    g_chain.timer = 0;
}

void record_chain_max() {
    HitChain& c = g_chain;
    if (c.count > c.max) {
        c.max = c.count;
        // unlock_trophy does nothing for a trophy already won and chains the all-complete one.
        if (c.max >= ROD_MASTER_CHAIN) unlock_trophy(TROPHY_ROD_MASTER);
    }
    c.best = std::max(c.best, c.max);
}

void pay_chain_bonus() {
    HitChain& c = g_chain;
    if (c.timer != CHAIN_BONUS_DELAY || c.count <= 0) return;
    int32_t bonus = CHAIN_BONUS_PER_HIT * c.count;
    g_game.score += bonus;
    g_stage_stats.combo_bonus += bonus;
    spawn_score_popup(g_player.position, bonus * POPUP_SCALE, POPUP_YELLOW);
    c.count = 0;
}
