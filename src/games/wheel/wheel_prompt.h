#pragma once

#include <string_view>

#include "door/door.h"

namespace vtr {

// A bar of keys on the message line that carries its own colour codes (written in blue on blue).
void WriteKeyBar(Door& door, std::string_view bar);

}  // namespace vtr
