#pragma once

#include "casino/visit.h"

namespace vtr {

// A new turn: every card back in the deck, the hand table and the stakes cleared.
void ClearTable(Visit& visit);

}  // namespace vtr
