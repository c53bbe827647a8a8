#pragma once

#include "table/table.h"

namespace vtr {

// A new turn: every card back in the deck, the hand table and the stakes cleared.
void ClearTable(Table& table);

}  // namespace vtr
