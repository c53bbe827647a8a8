/*
 * Puts prompts and results on the message line and reads a key in answer to a choice.
 */
#include "games/poker/poker_prompt.h"

#include <chrono>
#include <string>

#include "common/text.h"
#include "door/input.h"
#include "screen/screen_text.h"

namespace vtr {

void ShowPrompt(Door& door, std::string_view prompt) {
  WriteAt(door, 0, 0, kMessageColumn, kMessageRow, prompt);
  ParkCursor(door);
}

// Keys are upper-cased before the search, so `accepted` must hold capitals. Other keys are
// ignored, and an empty list would never return.
char ReadChoice(Door& door, std::string_view accepted) {
  for (;;) {
    const char key = UpperCase(std::string(1, DoorReadKey(door)))[0];
    if (accepted.find(key) != std::string_view::npos) return key;
  }
}

void ParkAndWait(Door& door) {
  ParkCursor(door);
  DoorDelay(door, std::chrono::milliseconds(1500));
}

void ShowResult(Door& door, std::string_view message) {
  WriteMessage(door, message);
  ParkAndWait(door);
}

}  // namespace vtr
