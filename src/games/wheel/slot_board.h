#pragma once

#include <cstdint>

#include "door/door.h"
#include "games/wheel/slot_lines.h"
#include "games/wheel/wheel_board.h"

namespace vtr {

// The stake field of line 1-8: row 11 for lines 1-4, row 13 for lines 5-8.
Position SlotStakeField(int line);
// The label of a line, one row above its stake field and two columns to the right.
Position SlotLineLabel(int line);

// The line labels as the board is first drawn.
inline constexpr uint8_t kLineLabelInk = kDarkGreyInk;

// The Slot Machine's board from row 2 on the grey cloth: the machine's nine windows, the pay table
// with the line labels and stake fields, and the four small grids that show the lines.
void DrawSlotBoard(Door& door);
// The symbols' names in the middle row of their windows.
void ShowSlotWindows(Door& door, const SlotWindows& windows);

}  // namespace vtr
