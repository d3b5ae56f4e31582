// The boot screen: loads the three stored files and the common media, then shows the notice image.
#pragma once

// false when the player pressed Escape (the program then goes straight to its exit sequence).
bool show_boot_screen();
