// The steps of draw_hud, spread over the HUD's files by topic.
#pragma once

// The heroine's side: portrait, HP and stamina gauges, cheese stock and meter.
void draw_portrait();
void draw_vital_gauges();
void draw_cheese();
// The hit-chain counter, fading out with the digits it last showed.
void draw_hit_chain();
// Alerts: the stage-4 boss's reticle over the heroine, the boss warning strip, the boss gauge.
void draw_targeted_marker();
void draw_boss_warning();
void draw_boss_gauge();
