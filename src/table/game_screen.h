#pragma once

#include "casino/visit.h"

namespace vtr {

void OpenGameScreen(Visit& visit);
void DrawTitleBar(Visit& visit);
void DrawStatusBar(Visit& visit);
// Boxes drawn from the cursor row, column 1.
void DrawChipsBar(Visit& visit);
void DrawPlainFrame(Visit& visit);
void DrawNumberedFrame(Visit& visit);

}  // namespace vtr
