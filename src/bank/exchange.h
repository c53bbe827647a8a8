#pragma once

#include "common/chips.h"
#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// An account holding of one kind into BBS credits of another kind at the SysOp's exchange rate:
// at most SetupRecord.MaxExchange of the source kind per exchange, and no more than the target
// credit can take in full. An exchange into Time does not lengthen the visit.
CommandResult BankExchange(Visit& visit, ChipColour source);

}  // namespace vtr
