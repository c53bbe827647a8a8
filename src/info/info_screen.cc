#include "info/info_screen.h"

#include "door/input.h"
#include "door/output.h"
#include "platform/keys.h"
#include "screen/bars.h"
#include "screen/screen_text.h"

namespace vtr {

void OpenInfoScreen(Visit& visit) {
  DoorClearScreen(visit.door);
  DrawTitleBar(visit.door);
  DrawStatusBar(visit);
}

void WaitForEnter(Door& door) {
  while (DoorReadKey(door) != key::kEnter) {
  }
}

void PromptForEnter(Door& door, std::string_view prompt) {
  WriteMessage(door, prompt);
  ParkCursor(door);
  WaitForEnter(door);
}

}  // namespace vtr
