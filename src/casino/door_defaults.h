#pragma once

#include "door/door.h"

namespace vtr {

// The casino's own door defaults, set once SETUP.VTR is loaded: the BBS and product names, ANSI
// colour, a visit of 60 minutes, the node text "1", light grey; installs the casino's exit hook.
void SetCasinoDoorDefaults(Door& door, ExitHook hook);

}  // namespace vtr
