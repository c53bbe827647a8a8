#pragma once

#include "visit/visit.h"

namespace vtr {

// At login: each outstanding loan is taken out of the BBS credit of its kind as far as it reaches.
void RepayLoans(Visit& visit);

}  // namespace vtr
