#include "door/door.h"

#include "platform/errors.h"

namespace vtr {

void DoorDelay(Door& door, std::chrono::milliseconds duration) {
  KeyEvent end = door.console.Delay(door.clock, duration);
  // Once the program is ending there is nothing left to wait for on a closed terminal.
  if (end.kind == KeyEvent::Kind::kClosed && !door.state.ending) throw CallerHungUp(end.reason);
}

}  // namespace vtr
