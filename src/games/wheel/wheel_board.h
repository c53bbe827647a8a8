#pragma once

#include <cstdint>

#include "table/box_line.h"

namespace vtr {

// The inks of the boards of Roulette, the Slot Machine and Scratch Lotto, as PC foreground
// colours on the grey table cloth of the table kit.
inline constexpr uint8_t kClothGrey = ink::kCloth;
inline constexpr uint8_t kBlackInk = ink::kBlack.foreground;
inline constexpr uint8_t kBlueInk = ink::kBlue.foreground;
inline constexpr uint8_t kDarkGreyInk = ink::kDarkGrey.foreground;
inline constexpr uint8_t kYellowInk = ink::kYellow.foreground;
inline constexpr uint8_t kWhiteInk = ink::kWhite.foreground;

}  // namespace vtr
