#include "screen/bars.h"

#include <string>

#include "common/text.h"
#include "common/version.h"
#include "door/output.h"
#include "screen/screen_text.h"

namespace vtr {

namespace {

// The title bar: labels in yellow, figures in white, the name in light green, all on blue.
constexpr Colour kTitleShading{pc_colour::kBlack, pc_colour::kBlue, 0};
constexpr Colour kTitleLabel{pc_colour::kYellow, pc_colour::kBlue, 0};
constexpr Colour kTitleFigure{pc_colour::kWhite, pc_colour::kBlue, 0};
constexpr Colour kTitleName{pc_colour::kLightGreen, pc_colour::kBlue, 0};
// Row 25 of the status bar: labels in white, figures in yellow, on red.
constexpr uint8_t kGamblerBackground = pc_colour::kRed;
constexpr Colour kGamblerLabel{pc_colour::kWhite, kGamblerBackground, 0};
constexpr Colour kGamblerFigure{pc_colour::kYellow, kGamblerBackground, 0};

}  // namespace

// The title bar (row 1) and row 25 of the status bar are drawn with the console's own cursor and
// the local write: they are on the local screen only, and reach the caller's terminal only in
// local play, where that terminal is the local screen.

void DrawTitleBar(Door& door) {
  door.console.SetCursor({1, 1});
  DoorWriteLocal(door, kTitleShading, "\xb2\xb1\xb0  ");
  DoorWriteLocal(door, kTitleLabel, "Port : ");
  DoorWriteLocal(door, kTitleFigure, std::to_string(door.session.port) + "          ");
  DoorWriteLocal(door, kTitleName, FitText(ProductAndVersion(), 22));
  DoorWriteLocal(door, kTitleLabel, "Baud Rate :        ");
  DoorWriteLocal(door, kTitleShading, "\xb0\xb1\xb2");
  door.console.SetCursor({71, 1});
  DoorWriteLocal(door, kTitleFigure, std::to_string(door.session.baud));
  // The console's own colours back to white on black (the local write has already put the
  // terminal back into the current colour).
  door.output.local_colour = Colour{pc_colour::kWhite, pc_colour::kBlack, 0};
}

void DrawStatusBar(const Visit& visit) {
  Door& door = visit.door;
  MoveCursor(door, {1, 24});
  DoorWrite(door, kCodedTextColour,
            "\x1b[0;30;44m\xb2\xb1\xb0 \x1b[1;37mStatus Bar :                               ");
  DoorWrite(door, kCodedTextColour,
            "                              \x1b[0;30;44m\xb0\xb1\xb2\x1b[0m");
  // Row 25: cleared on red with the console's own operation, in its own foreground.
  door.console.SetCursor({1, 25});
  door.output.local_colour.background = kGamblerBackground;
  ClearLocalLineEnd(door);
  door.console.SetCursor({5, 25});
  DoorWriteLocal(door, kGamblerLabel, "Current Gambler : ");
  DoorWriteLocal(door, kGamblerFigure, ProperCase(ShownAsText(visit.user.Name)));
  door.console.SetCursor({70, 25});
  DoorWriteLocal(door, kGamblerLabel, "Node : ");
  DoorWriteLocal(door, kGamblerFigure, std::to_string(visit.NodeNumber));
}

}  // namespace vtr
