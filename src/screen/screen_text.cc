/*
 * Places text by moving the cursor first and then writing from there, which the message line's
 * writer builds on with its fixed place and colour.
 */
#include "screen/screen_text.h"

#include "door/output.h"

namespace vtr {

void WriteAt(Door& door, Position at, Colour colour, std::string_view text) {
  MoveCursor(door, at);
  DoorWrite(door, colour, text);
}

void WriteMessage(Door& door, std::string_view text) {
  WriteAt(door, kMessagePlace, kMessageColour, text);
}

void ParkCursor(Door& door) { MoveCursor(door, {1, 2}); }

}  // namespace vtr
