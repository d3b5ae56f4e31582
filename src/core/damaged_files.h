// A stored file that is not what this game writes is kept beside it as NAME.bak before it is
// ever overwritten, so nothing a player had is lost to a damaged or foreign file.
#pragma once

constexpr const char* DAMAGED_COPY_SUFFIX = ".bak";

void keep_damaged_copy(const char* name);
