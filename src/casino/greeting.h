#pragma once

#include "visit/visit.h"

namespace vtr {

// After the first drawing of the menu: the Num Lock hints, the birthday gift, the monthly interest.
void GreetGambler(Visit& visit);

}  // namespace vtr
