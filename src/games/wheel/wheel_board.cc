/*
 * Draws a box frame in two inks, one for the left side and the top, the other for the right side
 * and the bottom.
 */
#include "games/wheel/wheel_board.h"

#include <string>

#include "common/box_glyphs.h"
#include "screen/screen_text.h"

namespace vtr {

void DrawBoardBox(Door& door, int left, int top, int right, int bottom, BoxInks inks) {
  // The run between the corners: columns 5 to 10 give 4 glyphs. right must be greater than left,
  // or the count turns into a huge size_t.
  const std::string line(static_cast<size_t>(right - left - 1), kSingleLine.horizontal);
  WriteAt(door, inks.top_left, kClothGrey, left, top, kSingleLine.top_left + line);
  WriteAt(door, inks.bottom_right, kClothGrey, right, top, std::string(1, kSingleLine.top_right));
  for (int row = top + 1; row < bottom; ++row) {
    WriteAt(door, inks.top_left, kClothGrey, left, row, std::string(1, kSingleLine.vertical));
    WriteAt(door, inks.bottom_right, kClothGrey, right, row, std::string(1, kSingleLine.vertical));
  }
  WriteAt(door, inks.top_left, kClothGrey, left, bottom, std::string(1, kSingleLine.bottom_left));
  WriteAt(door, inks.bottom_right, kClothGrey, left + 1, bottom, line + kSingleLine.bottom_right);
}

}  // namespace vtr
