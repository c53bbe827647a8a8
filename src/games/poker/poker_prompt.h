#pragma once

#include <string_view>

#include "door/door.h"

namespace vtr {

// A prompt that carries its own colour codes, on the message line; the cursor is parked.
void ShowPrompt(Door& door, std::string_view prompt);
// The cursor parked and the 1500 ms a result stays to be read.
void ParkAndWait(Door& door);
// A result on the message line, left there to be read.
void ShowResult(Door& door, std::string_view message);

}  // namespace vtr
