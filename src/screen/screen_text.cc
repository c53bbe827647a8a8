#include "screen/screen_text.h"

#include "door/output.h"

namespace vtr {

void WriteAt(Door& door, Position at, uint8_t foreground, uint8_t background,
             std::string_view text) {
  MoveCursor(door, at);
  DoorWrite(door, Colour{foreground, background, 0}, text);
}

void WriteMessage(Door& door, std::string_view text) {
  WriteAt(door, kMessagePlace, kMessageColour.foreground, kMessageColour.background, text);
}

void ParkCursor(Door& door) { MoveCursor(door, {1, 2}); }

}  // namespace vtr
