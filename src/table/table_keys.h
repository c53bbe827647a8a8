#pragma once

#include <string_view>

#include "door/door.h"

namespace vtr {

// Reads keys until one of `accepted` (upper case letters or digits) and returns it in upper case;
// every other key is ignored.
char ReadKeyAmong(Door& door, std::string_view accepted);

}  // namespace vtr
