/*
 * Clears the screen before drawing the two bars, since a later clear would wipe them.
 */
#include "info/info_screen.h"

#include "door/output.h"
#include "screen/bars.h"
#include "screen/screen_text.h"

namespace vtr {

void OpenInfoScreen(const Visit& visit) {
  DoorClearScreen(visit.door);
  DrawTitleBar(visit.door);
  DrawStatusBar(visit);
}

}  // namespace vtr
