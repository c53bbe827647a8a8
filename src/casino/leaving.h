#pragma once

#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Chips in hand back into BBS credits (the "Convert Chips" command, and leaving).
CommandResult ConvertChips(Visit& visit);
// The end of a normal visit: chips converted, both records written back.
void LeaveCasino(Visit& visit);

}  // namespace vtr
