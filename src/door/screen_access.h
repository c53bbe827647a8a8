#pragma once

#include <cstdint>
#include <string_view>

#include "door/door.h"

namespace vtr {

// Direct writes to the text screen, bypassing the byte stream's interpretation but shown on the
// caller's terminal all the same.
void ScreenWriteAt(Door& door, int column, int row, uint8_t attribute, std::string_view text);
void ScreenWriteChars(Door& door, int column, int row, std::string_view text);
void ScreenFill(Door& door, int left, int top, int right, int bottom, uint8_t foreground,
                uint8_t background);
// The border of a rectangle: blanks in the colour, or single or double lines.
enum class BorderStyle { kBlank = 0, kSingleLine = 1, kDoubleLine = 2 };
void ScreenBorder(Door& door, int left, int top, int right, int bottom, uint8_t foreground,
                  uint8_t background, BorderStyle style);
void ScreenMoveBlock(Door& door, const Rect& source, int column, int row);

}  // namespace vtr
