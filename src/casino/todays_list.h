#pragma once

#include "visit/visit.h"

namespace vtr {

// At the end of the command loop: the gambler's line with the time out goes to TGAMBLER.VTR.
void AppendTodayRecord(Visit& visit);

}  // namespace vtr
