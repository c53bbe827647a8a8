/*
 * Plays scripted keys against a running door, ending at the first failed send or missing answer.
 */
#include "support/door_steps.h"

#include <chrono>

namespace vtr::testing {

bool PlaySteps(PtySession& door, const DoorSteps& steps) {
  for (const auto& [keys, answer] : steps) {
    if (!door.TrySend(keys) || !door.WaitForOutput(answer, std::chrono::seconds(20))) return false;
  }
  return true;
}

}  // namespace vtr::testing
