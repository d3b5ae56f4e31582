// The read-only asset store: Vel.dat (a zip) or a plain Vel/ folder, through PhysicsFS.
#pragma once

#include <string>

namespace kit {

bool store_mount(const std::string& archive_ext);   // false when no store was found
void store_unmount();

}  // namespace kit
