#pragma once

#include "common/chips.h"
#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// An account holding into chips of its colour at the SysOp's chip rate; no daily limit, and the
// chips in hand may pass 65535.
CommandResult BankConvert(Visit& visit, ChipColour colour);

}  // namespace vtr
