#pragma once

#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Two pages that explain the bank commands (deposit, withdraw, give; convert, loan, exchange),
// each shown until Enter; the menu screen is drawn again afterwards.
CommandResult ShowBankHelp(Visit& visit);

}  // namespace vtr
