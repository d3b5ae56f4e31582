#include "bosses/boss.h"

#include "shell/game_state.h"

Boss g_bosses[MAX_BOSSES];
BossPart g_boss_parts[MAX_BOSS_PARTS];
bool g_boss_defeated = false;

Boss* current_boss() {
    int i = g_game.stage_index;
    return (i >= 0 && i < MAX_BOSSES) ? &g_bosses[i] : nullptr;
}
