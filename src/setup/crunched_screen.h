#pragma once

#include <cstdint>
#include <span>

#include "platform/screen/shadow_screen.h"

namespace vtr {

// A crunched screen image: a byte string (not terminated) that describes the cells of an
// 80-column text screen from its first cell on, row by row, with one byte codes:
//   32-255  the character, written in the current attribute; the cell after it is next
//   0-15    foreground := the byte (background and blink stay)
//   16-23   background := byte - 16 (foreground and blink stay)
//   24      new line: the line start moves on 80 cells and the current cell goes there
//   25, n   n + 1 blanks in the current attribute
//   26, n, c  n + 1 copies of character c in the current attribute
//   27      blink toggles
//   28-31   nothing
// Runs continue across the end of a row into the next row; only code 24 returns to a line start.
using CrunchedScreen = std::span<const uint8_t>;

// The codes of a crunched screen image.
namespace crunch_code {
inline constexpr uint8_t kLastForeground = 15;
inline constexpr uint8_t kFirstBackground = 16;
inline constexpr uint8_t kLastBackground = 23;
inline constexpr uint8_t kNewLine = 24;
inline constexpr uint8_t kBlankRun = 25;
inline constexpr uint8_t kCharacterRun = 26;
inline constexpr uint8_t kBlinkToggle = 27;
inline constexpr uint8_t kFirstCharacter = 32;
}  // namespace crunch_code

// Paints `image` into `destination` from its first cell, with the attribute starting at 0 (black
// on black, no blink). Cells past the end of `destination` are dropped, and a run whose operand
// bytes are missing at the end of the image ends the painting. No cursor, no current colour: the
// cells are written directly.
void DrawCrunchedScreen(CrunchedScreen image, std::span<Cell> destination);

}  // namespace vtr
