#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/shadow_screen.h"

namespace vtr::testing {

// Attributes as the screen holds them: blink << 7 | background << 4 | foreground.
constexpr uint8_t Attribute(int foreground, int background) {
  return static_cast<uint8_t>(background << 4 | foreground);
}

// What FillWithJunk puts on every cell.
inline constexpr Cell kJunk{'#', Attribute(12, 3)};
// Something on every cell, so that what a drawing leaves alone shows.
void FillWithJunk(Console& console);

// Compares the screen from (column, row) on, line by line, with a picture and its inks.
// In a picture "<" ">" "[" "]" are the corners, "=" the horizontal and "!" the vertical line,
// "(" and ")" the ends of a line across a box, "~" a cell the drawing leaves alone (still junk);
// every other character stands for itself. Under it the inks: W bright white, K black, Y yellow,
// R red, B blue, G light green, D dark grey, all on grey; "." a blank on grey, whose foreground
// does not show.
void ExpectPicture(const ShadowScreen& screen, int column, int row,
                   const std::vector<std::string>& picture, const std::vector<std::string>& inks);

}  // namespace vtr::testing
