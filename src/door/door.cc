#include "door/door.h"

namespace vtr {

void DoorDelay(Door& door, std::chrono::milliseconds duration) {
  door.console.Flush();
  door.clock.Sleep(duration);
}

}  // namespace vtr
