// Velmortane: the game with its window, sound and devices.
#include "platform/kit.h"
#include "shell/program.h"

int main() {
    KitOptions options;
    options.backend = Backend::REAL;
    // Without a GPU the picture shrinks until frames keep their pace.
    options.render_scale = 0.0f;
    set_kit_options(options);
    return run_program();
}
