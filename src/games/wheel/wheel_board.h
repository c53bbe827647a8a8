#pragma once

#include <cstdint>

#include "door/door.h"

namespace vtr {

// What the boards of Roulette, the Slot Machine and Scratch Lotto share: the grey table cloth, the
// inks written on it and single-line boxes.

inline constexpr uint8_t kClothGrey = 7;

// Inks (PC foreground colours) of the boards.
inline constexpr uint8_t kBlackInk = 0;
inline constexpr uint8_t kBlueInk = 1;
inline constexpr uint8_t kRedInk = 4;
inline constexpr uint8_t kDarkGreyInk = 8;
inline constexpr uint8_t kLightGreenInk = 10;
inline constexpr uint8_t kYellowInk = 14;
inline constexpr uint8_t kWhiteInk = 15;

// A box from (left, top) to (right, bottom). The left column of a box, both its corners included,
// takes the colour of the left edge and the right column that of the right edge; the lines between
// the corners take the colour of the top or the bottom edge.
struct BoxInks {
  uint8_t top_left;      // top edge and left edge
  uint8_t bottom_right;  // bottom edge and right edge
};
inline constexpr BoxInks kRaisedBox{kWhiteInk, kBlackInk};
inline constexpr BoxInks kSunkenBox{kBlackInk, kWhiteInk};

void DrawBoardBox(Door& door, int left, int top, int right, int bottom, BoxInks inks);

}  // namespace vtr
