#pragma once

#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Black Jack: one to four hands against the bank.
CommandResult BlackJackGame(Visit& visit);

}  // namespace vtr
