#include "games/wheel/wheel_board.h"

#include <string>

#include "screen/box_glyphs.h"
#include "screen/screen_text.h"

namespace vtr {

void DrawBoardBox(Door& door, int left, int top, int right, int bottom, BoxInks inks) {
  const std::string line(static_cast<size_t>(right - left - 1), kHorizontal);
  WriteAt(door, inks.top_left, kClothGrey, left, top, kTopLeft + line);
  WriteAt(door, inks.bottom_right, kClothGrey, right, top, std::string(1, kTopRight));
  for (int row = top + 1; row < bottom; ++row) {
    WriteAt(door, inks.top_left, kClothGrey, left, row, std::string(1, kVertical));
    WriteAt(door, inks.bottom_right, kClothGrey, right, row, std::string(1, kVertical));
  }
  WriteAt(door, inks.top_left, kClothGrey, left, bottom, std::string(1, kBottomLeft));
  WriteAt(door, inks.bottom_right, kClothGrey, left + 1, bottom, line + kBottomRight);
}

}  // namespace vtr
