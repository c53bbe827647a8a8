#pragma once

#include "door/door.h"

namespace vtr {

// The grey game screen with the title bar.
void OpenGameScreen(Door& door);
// Boxes drawn from the cursor row, column 1.
void DrawChipsBar(Door& door);
void DrawPlainFrame(Door& door);
void DrawNumberedFrame(Door& door);

}  // namespace vtr
