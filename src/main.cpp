// Velmortane: the game with its window, sound and devices.
#include "platform/kit.h"
#include "shell/program.h"

int main() {
    KitOptions options;
    options.backend = Backend::REAL;
    set_kit_options(options);
    return run_program();
}
