// Automatic or manual aim, from the aim-switch button and the aim-mode setting.
#pragma once

void update_aim_mode();
