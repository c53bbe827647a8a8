#pragma once

#include "visit/visit.h"

namespace vtr {

// The menu screen: title bar, menu bar, status bar.
void DrawMainMenu(const Visit& visit);
// After a command that drew a screen of its own: the menu screen again with "Games" next.
void RedrawAfterCommand(Visit& visit);
// From arrival to the moment the gambler leaves the menu bar with Esc (leaving then writes the
// visit's line in today's list, after the records).
void RunCommandLoop(Visit& visit);

}  // namespace vtr
