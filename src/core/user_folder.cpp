#include "core/user_folder.h"

#include <string>
#include <vector>

#include "core/damaged_files.h"
#include "core/save_data.h"
#include "core/settings.h"
#include "platform/kit.h"
#include "services/key_config.h"

bool open_user_folder() {
    if (!ensure_user_data_dir()) return false;
    // Every file the game writes there, and the copy it keeps of each one it found damaged.
    std::vector<std::string> names;
    for (const char* file : {SAVE_FILE_NAME, CONFIG_FILE_NAME, KEY_CONFIG_FILE_NAME}) {
        names.emplace_back(file);
        names.push_back(std::string(file) + DAMAGED_COPY_SUFFIX);
    }
    remove_stale_user_temps(names);
    return true;
}
