// How a binding reads on the key-configuration screen ("Key SPACE", "Pad No.0 BUTTON 3" ...).
#pragma once

#include <string>

#include "services/key_config.h"

std::string binding_text(const Binding& b);
// The text of binding `index` of the live table; empty for an index outside it.
std::string binding_text(int index);
