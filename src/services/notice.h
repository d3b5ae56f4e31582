// Modal notice box over a blurred copy of the screen (used to report a failed file write).
#pragma once

// 4 when dismissed or timed out, 3 when Escape was pressed.
int show_notice(const char* text);
