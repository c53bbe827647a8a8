#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/pty_runner.h"

namespace vtr::testing {

// The door program of the build, and the texts that end a visit and a command.
inline const std::string kDoorProgram = std::string(VANTORRA_BIN_DIR) + "/vantorra";
inline const std::string kGoodbyeText = "Returning to \x1b[0;0;37;40mThe Bulletin Board System";
inline const std::string kWaitingText = "Waiting For Your Command";

// Keys to type into a real door and the text that answers them.
using DoorSteps = std::vector<std::pair<std::string, std::string>>;

// Types the steps one after the other, each answered by its text within 20 s; stops quietly
// where the door is gone (killed on purpose). True when every answer came.
bool PlaySteps(PtySession& door, const DoorSteps& steps);

}  // namespace vtr::testing
