#pragma once

#include <string>

#include "door/door.h"
#include "platform/process/exit_codes.h"

namespace vtr {

// Advances the clocks, counts the visit's minutes down, refreshes the status line; stops the
// program with exit code 2 when the minutes run out.
void DoorCheckTime(Door& door);
void DrawStatusLine(Door& door);
// F1-F10: pages 1-9 show the status line, 10 hides it.
void SysopKey(Door& door, int page);
// Alt-D: the snoop flag stays on and the status line is drawn once.
void SnoopKey(Door& door);
// A status text with its ~ placeholders filled in.
std::string ExpandStatusText(const Door& door, const std::string& text);

}  // namespace vtr
