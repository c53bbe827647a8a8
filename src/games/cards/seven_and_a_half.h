#pragma once

#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Seven and a half: one hand against the bank (the SysOp) with the 8s, 9s and 10s taken out.
CommandResult SevenAndAHalfGame(Visit& visit);

}  // namespace vtr
