#include "screen/screen_text.h"

#include "door/output.h"

namespace vtr {

void WriteAt(Door& door, Position at, Colour colour, std::string_view text) {
  DoorGotoXY(door, at.row, at.column);
  DoorWrite(door, colour, text);
}

void WriteMessage(Door& door, std::string_view text) {
  WriteAt(door, kMessagePlace, kMessageColour, text);
}

void ParkCursor(Door& door) { DoorGotoXY(door, 2, 1); }

}  // namespace vtr
