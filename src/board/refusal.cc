#include "board/refusal.h"

#include <chrono>

#include "door/output.h"
#include "platform/process/errors.h"
#include "platform/process/exit_codes.h"

namespace vtr {

void EndRefusedVisit(Door& door, Colour colour, std::string_view words) {
  // The program is ending from here on: the pause is no key wait that a hang-up could end.
  door.shutdown.ending = true;
  DoorWrite(door, colour, words);
  DoorDelay(door, std::chrono::milliseconds(1500));
  StopProgram(kNormalExitCode);
}

}  // namespace vtr
