// The tutorial's scene: the practice field with its talk between the steps, left through its own
// pause menu.
#pragma once

// 0 the player left the tutorial, 1 back to the title (common media reloaded), 3 quit.
int run_tutorial();
