#pragma once

#include "door/door.h"
#include "visit/visit.h"

namespace vtr {

// The boards of the information screens: single-line frames in dark grey, white outer corners.
inline constexpr Colour kFrameColour{8, 0, 0};
inline constexpr Colour kCornerColour{15, 0, 0};
// The colour the boards' lines are written in; each line carries its own colours.
inline constexpr Colour kBoardWrittenIn{15, 0, 0};
// The figures filled into the boards.
inline constexpr Colour kFigureColour{14, 0, 0};

// A cleared screen with the title bar on row 1 and the status bar on rows 24 and 25.
void OpenInfoScreen(Visit& visit);

}  // namespace vtr
