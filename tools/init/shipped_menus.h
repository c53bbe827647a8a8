#pragma once

#include "common/records.h"

namespace vtr {

// The four menus of the main menu screen (Games, Bank, Info World, Help) as SETUP.VTR carries them:
// positions, texts, highlighted texts, counts and widths.
void FillShippedMenus(SetupRecord& setup);

}  // namespace vtr
