#pragma once

#include <string_view>

#include "door/door.h"

namespace vtr {

// What the games and the bank show on the message line, each time with the cursor parked after
// it so that nothing typed disturbs the board.

// A message in yellow on blue.
void ShowMessage(Door& door, std::string_view message);
// A prompt that carries its own colour codes.
void ShowPrompt(Door& door, std::string_view prompt);
// The cursor parked and the line left 1.5 s to be read.
void ParkAndWait(Door& door);
// A message in yellow on blue, left 1.5 s to be read.
void ShowResult(Door& door, std::string_view message);

// Reads keys until Enter; every other key is read and ignored.
void WaitForEnter(Door& door);
// A message in yellow on blue, then the wait for Enter.
void PromptForEnter(Door& door, std::string_view prompt);

}  // namespace vtr
