// The JSON snapshot of the game that the runner writes with --dump.
#pragma once

#include <nlohmann/json.hpp>

nlohmann::json game_snapshot(int frame);
