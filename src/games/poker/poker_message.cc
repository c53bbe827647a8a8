/*
 * Writes a result before parking the cursor and pausing, so the text stays up for the whole wait.
 */
#include "games/poker/poker_message.h"

#include <chrono>

#include "screen/screen_text.h"

namespace vtr {

void ParkAndWait(Door& door) {
  ParkCursor(door);
  DoorDelay(door, std::chrono::milliseconds(1500));
}

void ShowResult(Door& door, std::string_view message) {
  WriteMessage(door, message);
  ParkAndWait(door);
}

}  // namespace vtr
