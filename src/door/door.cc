#include "door/door.h"

namespace vtr {

void ReportToSysop(Door& door, std::string_view line) {
  door.errors << "vantorra: " << line << '\n';
  door.errors.flush();
}

void DoorDelay(Door& door, std::chrono::milliseconds duration) {
  door.console.Flush();
  door.clock.Sleep(duration);
}

}  // namespace vtr
