#pragma once

#include <cstdint>

#include "door/door.h"

namespace vtr {

// Single-line boxes on the grey table cloth of the wheel games' boards, from (left, top) to
// (right, bottom). The left column of a box, both its corners included, takes the colour of the
// left edge and the right column that of the right edge; the lines between the corners take the
// colour of the top or the bottom edge.
struct BoxInks {
  uint8_t top_left;      // top edge and left edge
  uint8_t bottom_right;  // bottom edge and right edge
};
// Bright white top and left, black bottom and right.
inline constexpr BoxInks kRaisedBox{15, 0};
// Black top and left, bright white bottom and right.
inline constexpr BoxInks kSunkenBox{0, 15};

// The grey of the table cloth.
inline constexpr uint8_t kClothGrey = 7;

void DrawBoardBox(Door& door, int left, int top, int right, int bottom, BoxInks inks);

}  // namespace vtr
