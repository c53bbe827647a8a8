#include "door/door.h"

#include <string>

#include "platform/process/errors.h"

namespace vtr {

void ReportToSysop(Door& door, std::string_view line) {
  // What a file or a path brings along is shown as text: no control byte (an escape sequence
  // among them) reaches the SysOp's terminal; a line end of the report's own stays one.
  std::string shown(line);
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 32 && c != '\n') || byte == 127) c = '?';
  }
  door.errors << "vantorra: " << shown << '\n';
  door.errors.flush();
}

void DoorDelay(Door& door, std::chrono::milliseconds duration) {
  KeyEvent end = door.console.Delay(door.clock, duration);
  if (end.kind != KeyEvent::Kind::kClosed) return;
  // Once the program is ending there is nothing left to wait for on a closed terminal. Before the
  // casino's exit hook is in place (the start-up's banner) the end is left to the next wait, so
  // that it is reported like every other.
  if (!door.shutdown.ending && door.shutdown.exit_hook) throw CallerHungUp(end.cause);
}

}  // namespace vtr
