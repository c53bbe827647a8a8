#pragma once

#include "platform/ansi.h"

namespace vtr {

// The message line: row 24 from column 18, inside the status bar, normally yellow on blue (the
// prompt colours). A message covers the previous one with blanks up to its width.
inline constexpr int kMessageColumn = 18;
inline constexpr int kMessageRow = 24;
inline constexpr int kMessageWidth = 50;
inline constexpr Colour kMessageColour{14, 1, 0};

}  // namespace vtr
