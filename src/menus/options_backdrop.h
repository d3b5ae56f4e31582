// The animated backdrop behind the options, the key configuration and the title.
#pragma once

void draw_options_backdrop();
