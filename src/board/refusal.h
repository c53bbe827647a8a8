#pragma once

#include <string_view>

#include "door/door.h"
#include "door/output_state.h"

namespace vtr {

// Ends a refused visit: `words` to the caller, a pause of 1.5 seconds to read them, exit code 0.
// A refusal stays a refusal whatever the caller's input does meanwhile: input that is at its end
// already, or a hang-up during the pause, cuts the pause short and is no hang-up (nothing was
// played, and nothing is committed).
[[noreturn]] void EndRefusedVisit(Door& door, Colour colour, std::string_view words);

}  // namespace vtr
