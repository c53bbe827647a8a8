/*
 * Combines writing on the message line with parking the cursor, and then with either a timed pause
 * or a wait for Enter. Writing comes before parking, since it leaves the cursor on the message
 * line, and the waits come last.
 */
#include "screen/message_line.h"

#include "door/input.h"
#include "platform/terminal/keys.h"
#include "screen/screen_text.h"

namespace vtr {

void ShowMessage(Door& door, std::string_view message) {
  WriteMessage(door, message);
  ParkCursor(door);
}

void ShowPrompt(Door& door, std::string_view prompt) {
  WriteAt(door, kMessagePlace, kPromptColour, prompt);
  ParkCursor(door);
}

void ParkAndWait(Door& door) {
  ParkCursor(door);
  DoorDelay(door, kMessageWait);
}

void ShowResult(Door& door, std::string_view message) {
  WriteMessage(door, message);
  ParkAndWait(door);
}

void WaitForEnter(Door& door) {
  while (DoorReadKey(door) != key::kEnter) {
  }
}

void PromptForEnter(Door& door, std::string_view prompt) {
  ShowMessage(door, prompt);
  WaitForEnter(door);
}

}  // namespace vtr
