/*
 * Defines the one shared tutorial state, starting with no step.
 */
#include "stage/tutorial_state.h"

TutorialState g_tutorial;
