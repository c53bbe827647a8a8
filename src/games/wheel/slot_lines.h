#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/one_based.h"

namespace vtr {

// The symbols of the Slot Machine's windows.
enum SlotSymbol : uint8_t {
  kNoSymbol = 0,  // a window before the first pull
  kVtr = 1,
  kBar = 2,
  kSeven = 3,
  kCherry = 4,
  kOrange = 5,
  kApple = 6,
};

struct SlotSymbolData {
  std::string_view name;    // six characters, as the windows show it
  uint8_t three_of_a_kind;  // multiplier of three on a line, the stake included
};
const SlotSymbolData& SlotSymbolDataOf(SlotSymbol symbol);

// A window's draw value 1-17 from a drawn b in 1-65534: b mod 17, 0 read as 17.
uint8_t SlotDrawValue(uint32_t b);
// The symbol whose share of the 17 draw values holds v.
SlotSymbol SlotSymbolOfValue(uint8_t v);

// Windows 1-9 row by row (1 2 3 top, 4 5 6 middle, 7 8 9 bottom).
using SlotWindows = OneBased<SlotSymbol, 9>;

inline constexpr int kSlotLines = 8;
// The windows of lines 1-8 in the order they are compared, first window first.
inline constexpr OneBased<std::array<int, 3>, kSlotLines> kSlotLineWindows{{{
    {1, 4, 7},  // left column
    {2, 5, 8},  // middle column
    {3, 6, 9},  // right column
    {1, 2, 3},  // top row
    {4, 5, 6},  // middle row
    {7, 8, 9},  // bottom row
    {1, 5, 9},  // diagonal from the top left
    {7, 5, 3},  // diagonal from the bottom left
}}};
// The order in which a pull evaluates and pays the lines.
inline constexpr std::array<int, kSlotLines> kSlotEvaluationOrder{4, 1, 7, 2, 3, 5, 6, 8};

// What a line pays per chip of its stake: CHERRY in its first window followed by two equal
// symbols other than CHERRY pays 1, three equal symbols their three-of-a-kind multiplier, anything
// else 0. A line outside 1-8 pays 0.
uint8_t SlotLineMultiplier(const SlotWindows& windows, int line);

}  // namespace vtr
