/*
 * Places coloured text on the screen by a cursor move followed by a write; the message line has
 * its own fixed place and colour.
 */
#include "screen/screen_text.h"

#include "door/output.h"

namespace vtr {

void WriteAt(Door& door, Position at, uint8_t foreground, uint8_t background,
             std::string_view text) {
  DoorGotoXY(door, at.row, at.column);
  DoorWrite(door, Colour{foreground, background, 0}, text);
}

void WriteMessage(Door& door, std::string_view text) {
  WriteAt(door, kMessagePlace, kMessageColour.foreground, kMessageColour.background, text);
}

void ParkCursor(Door& door) { DoorGotoXY(door, 2, 1); }

}  // namespace vtr
