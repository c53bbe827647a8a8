#pragma once

#include "common/chips.h"
#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// A loan paid into the account of its colour at once and recorded as a debt: at most the holding
// divided by the SysOp's loan ratio (a ratio of 0 allows no loan), within the room left under the
// debt ceiling and under the largest holding an account can keep.
CommandResult BankLoan(Visit& visit, ChipColour colour);

// At login: each outstanding loan is taken out of the BBS credit of its kind as far as it reaches.
void RepayLoans(Visit& visit);

}  // namespace vtr
