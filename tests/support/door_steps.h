#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/pty_runner.h"

namespace vtr::testing {

// Keys to type into a real door and the text that answers them.
using DoorSteps = std::vector<std::pair<std::string, std::string>>;

// Types the steps one after the other, each answered by its text within 20 s; stops quietly
// where the door is gone (killed on purpose). True when every answer came.
bool PlaySteps(PtySession& door, const DoorSteps& steps);

}  // namespace vtr::testing
