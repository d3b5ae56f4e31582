/*
 * Copies a user file's bytes to a second file, save.dat to save.dat.bak; if it can't be read,
 * nothing is written.
 */
#include "core/damaged_files.h"

#include <string>
#include <vector>

#include "platform/kit.h"

void keep_damaged_copy(const char* name) {
    std::vector<uint8_t> bytes;
    if (!read_user_file(name, &bytes, 1 << 20)) return;
    std::string backup = std::string(name) + DAMAGED_COPY_SUFFIX;
    write_user_file_atomic(backup.c_str(), bytes.data(), bytes.size());
}
