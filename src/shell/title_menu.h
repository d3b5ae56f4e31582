// The title menu: five textured panels on an arc that swings toward the selected entry.
#pragma once

enum TitleChoice { TITLE_STORY = 0, TITLE_OPTIONS = 1, TITLE_SCORE = 2, TITLE_TROPHY = 3, TITLE_QUIT = 4,
                   TITLE_STAY = 5, TITLE_IDLE_RESET = 6 };

int run_title_menu();
