#include "door/door.h"

#include "platform/errors.h"

namespace vtr {

void ReportToSysop(Door& door, std::string_view line) {
  door.errors << "vantorra: " << line << '\n';
  door.errors.flush();
}

void DoorDelay(Door& door, std::chrono::milliseconds duration) {
  KeyEvent end = door.console.Delay(door.clock, duration);
  // Once the program is ending there is nothing left to wait for on a closed terminal.
  if (end.kind == KeyEvent::Kind::kClosed && !door.state.ending) throw CallerHungUp(end.cause);
}

}  // namespace vtr
