#pragma once

#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Key ?: the product name and version on a decorated full screen, until Enter.
CommandResult ShowAbout(Visit& visit);

}  // namespace vtr
