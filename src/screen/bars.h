#pragma once

#include "door/door.h"
#include "visit/visit.h"

namespace vtr {

// Row 1: the product, the port and the baud rate, drawn on the console itself.
void DrawTitleBar(Door& door);
// Rows 24 and 25: the status bar with the current gambler's name and the node.
void DrawStatusBar(const Visit& visit);

}  // namespace vtr
