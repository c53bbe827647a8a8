#pragma once

#include "platform/screen/ansi.h"

namespace vtr {

// The message line: row 24 from column 18, inside the status bar, normally yellow on blue (the
// prompt colours). Its longest messages run to column 77, where the status bar's frame begins.
inline constexpr int kMessageColumn = 18;
inline constexpr int kMessageRow = 24;
inline constexpr Position kMessagePlace{kMessageColumn, kMessageRow};
inline constexpr int kMessageWidth = 60;
inline constexpr Colour kMessageColour{pc_colour::kYellow, pc_colour::kBlue, 0};

}  // namespace vtr
