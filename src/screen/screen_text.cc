#include "screen/screen_text.h"

#include "door/output.h"

namespace vtr {

void WriteAt(Door& door, uint8_t foreground, uint8_t background, int column, int row,
             std::string_view text) {
  DoorGotoXY(door, row, column);
  DoorWrite(door, Colour{foreground, background, 0}, text);
}

void WriteMessage(Door& door, std::string_view text) {
  WriteAt(door, kMessageColour.foreground, kMessageColour.background, kMessageColumn, kMessageRow,
          text);
}

void ParkCursor(Door& door) { DoorGotoXY(door, 2, 1); }

}  // namespace vtr
