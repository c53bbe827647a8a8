#pragma once

#include <string_view>

#include "door/door.h"

namespace vtr {

// A key in upper case (keys are compared after conversion to upper case).
char UpperKey(char key);
// Reads keys until one of `accepted` (upper case letters or digits) and returns it in upper case;
// every other key is ignored.
char ReadKeyAmong(Door& door, std::string_view accepted);

}  // namespace vtr
