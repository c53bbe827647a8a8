#pragma once

#include "visit/visit.h"

namespace vtr {

// The birthday gift and the monthly interest given to the gambler record of the visit: decided by
// the login's write, from the record as the disk holds it then.
LoginGifts GiveLoginGifts(Visit& visit);
// After the first drawing of the menu: the Num Lock hints, then the birthday gift and the monthly
// interest the login gave (given now if the login did not decide them).
void GreetGambler(Visit& visit);

}  // namespace vtr
