/*
 * Declares the function that sets a door's session defaults and exit hook.
 */
#pragma once

#include "door/door.h"

namespace vtr {

void SetCasinoDoorDefaults(Door& door, ExitHook hook);

}  // namespace vtr
