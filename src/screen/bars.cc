#include "screen/bars.h"

#include <string>

#include "common/text.h"
#include "common/version.h"
#include "door/output.h"

namespace vtr {

// The title bar (row 1) and row 25 of the status bar are drawn with the console's own cursor and
// the local write: they are on the local screen only, and reach the caller's terminal only in
// local play, where that terminal is the local screen.

void DrawTitleBar(Door& door) {
  door.console.SetCursor(1, 1);
  DoorWriteLocal(door, Colour{0, 1, 0}, "\xb2\xb1\xb0  ");
  DoorWriteLocal(door, Colour{14, 1, 0}, "Port : ");
  DoorWriteLocal(door, Colour{15, 1, 0}, std::to_string(door.session.port) + "          ");
  DoorWriteLocal(door, Colour{10, 1, 0}, FitText(ProductAndVersion(), 22));
  DoorWriteLocal(door, Colour{14, 1, 0}, "Baud Rate :        ");
  DoorWriteLocal(door, Colour{0, 1, 0}, "\xb0\xb1\xb2");
  door.console.SetCursor(71, 1);
  DoorWriteLocal(door, Colour{15, 1, 0}, std::to_string(door.session.baud));
  // The console's own colours back to white on black (the local write has already put the
  // terminal back into the current colour).
  door.output.local_colour = Colour{15, 0, 0};
}

void DrawStatusBar(const Visit& visit) {
  Door& door = visit.door;
  DoorGotoXY(door, 24, 1);
  DoorWrite(door, Colour{1, 0, 0},
            "\x1b[0;30;44m\xb2\xb1\xb0 \x1b[1;37mStatus Bar :                               ");
  DoorWrite(door, Colour{1, 0, 0},
            "                              \x1b[0;30;44m\xb0\xb1\xb2\x1b[0m");
  // Row 25: cleared on red with the console's own operation, in its own foreground.
  constexpr uint8_t kRed = 4;
  door.console.SetCursor(1, 25);
  door.output.local_colour.background = kRed;
  ClearLocalLineEnd(door);
  door.console.SetCursor(5, 25);
  DoorWriteLocal(door, Colour{15, 4, 0}, "Current Gambler : ");
  DoorWriteLocal(door, Colour{14, 4, 0}, ProperCase(ShownAsText(visit.user.Name)));
  door.console.SetCursor(70, 25);
  DoorWriteLocal(door, Colour{15, 4, 0}, "Node : ");
  DoorWriteLocal(door, Colour{14, 4, 0}, std::to_string(visit.NodeNumber));
}

}  // namespace vtr
