#pragma once

#include <cstdint>
#include <string_view>

#include "door/door.h"

namespace vtr {

// Direct writes to the local text screen, bypassing the byte stream's interpretation (the caller's
// terminal shows them in local play, where it is the local screen). A write meant for the caller
// too reaches both screens.
void ScreenWriteAt(Door& door, Position at, uint8_t attribute, std::string_view text,
                   Reach reach = Reach::kLocalScreen);
void ScreenWriteChars(Door& door, Position at, std::string_view text);
// Blanks in the colour over a rectangle; columns past 80 are left out.
void ScreenFill(Door& door, const Rect& area, uint8_t foreground, uint8_t background);
// The border of a rectangle: blanks in the colour, or single or double lines.
enum class BorderStyle { kBlank = 0, kSingleLine = 1, kDoubleLine = 2 };
void ScreenBorder(Door& door, const Rect& area, uint8_t foreground, uint8_t background,
                  BorderStyle style);
void ScreenMoveBlock(Door& door, const Rect& source, Position to);

}  // namespace vtr
