// What a scene or a runner returns to the story chain, and what one of its frames returns to its
// loop: one set of codes, so "carry on" and "cleared" each have one name everywhere.
#pragma once

enum SceneResult : int {
    RESULT_FRAME_AGAIN = -2,   // a frame: the next one starts at once (flip and wait skipped)
    RESULT_CARRY_ON = -1,      // a frame or a check: nothing has ended, the scene carries on
    RESULT_NEXT = 0,           // cleared: the scene is through and the chain goes on to the next
    RESULT_TITLE = 1,
    RESULT_GAME_OVER = 2,
    RESULT_QUIT = 3,
    RESULT_CONTINUE = 4,       // inside a scene: back to the game from a menu
    RESULT_RETRY = 5,
    RESULT_RETRY_BOSS = 6,     // inside a scene: the retry menu's boss retry
};
