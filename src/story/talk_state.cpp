#include "story/talk_state.h"

TalkState g_talk;
