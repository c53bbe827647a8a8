#pragma once

#include <string_view>

#include "common/chips.h"
#include "door/door.h"

namespace vtr {

// A bar of keys on the message line that carries its own colour codes (written in blue on blue).
void WriteKeyBar(Door& door, std::string_view bar);

// A win on the message line: `message` in yellow, then `choice` in white, both on blue; the cursor
// is parked and the line stays 1.5 s to be read.
void AnnounceWin(Door& door, std::string_view message, std::string_view choice);

// The colour of a chip key of the "Choose Chips" bars: R Red, B Blue, G Green.
ChipColour ColourOfChipKey(char key);

}  // namespace vtr
