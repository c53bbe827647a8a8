#pragma once

#include <cstdint>

#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Card Match: two tries to find, among eight face-down cards, the copy of the card to match.
CommandResult CardMatchGame(Visit& visit);

// The draws that choose the place of the copy lie in [0, 80).
inline constexpr uint32_t kTargetDraws = 80;
// The place 1-8 of the copy for a draw: the draw's low three bits, 0 read as 8.
int TargetPlaceOfDraw(uint32_t draw);

}  // namespace vtr
