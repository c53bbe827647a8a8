#pragma once

#include "visit/visit.h"

namespace vtr {

// Asks the caller's name, finds the BBS user and the gambler record (appending a new one), applies
// the daily reset and the loan repayment, writes both records back and records the time in.
// Ends the program with exit code 0 when the name is not found.
void IdentifyGambler(Visit& visit);

}  // namespace vtr
