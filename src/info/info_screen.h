#pragma once

#include "door/door.h"
#include "visit/visit.h"

namespace vtr {

// The boards of the information screens: single-line frames in dark grey, white outer corners.
inline constexpr Colour kFrameColour{pc_colour::kDarkGrey, pc_colour::kBlack, 0};
inline constexpr Colour kCornerColour{pc_colour::kWhite, pc_colour::kBlack, 0};
// The colour the boards' lines are written in; each line carries its own colours.
inline constexpr Colour kBoardWrittenIn{pc_colour::kWhite, pc_colour::kBlack, 0};
// The figures filled into the boards.
inline constexpr Colour kFigureColour{pc_colour::kYellow, pc_colour::kBlack, 0};

// The colour set before an information screen is opened.
inline constexpr Colour kOpeningColour{pc_colour::kWhite, pc_colour::kBlack, 0};

// A cleared screen with the title bar on row 1 and the status bar on rows 24 and 25.
void OpenInfoScreen(const Visit& visit);

}  // namespace vtr
