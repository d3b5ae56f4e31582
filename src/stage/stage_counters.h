// The end-of-frame counter advances of stage play and of in-stage talk scenes.
#pragma once

void tick_stage_counters();
void tick_talk_counters();
