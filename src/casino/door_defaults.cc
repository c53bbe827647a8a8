#include "casino/door_defaults.h"

#include <utility>

#include "door/output.h"

namespace vtr {

namespace {

constexpr int16_t kVisitMinutes = 60;
constexpr Colour kLightGrey{pc_colour::kLightGrey, pc_colour::kBlack, 0};

}  // namespace

void SetCasinoDoorDefaults(Door& door, ExitHook hook) {
  DoorState& state = door.state;
  // The output channel is the console throughout; binding it again changes nothing.
  state.exit_hook = std::move(hook);
  state.BbsName = "The Bulletin Board System";
  state.user_name.clear();
  state.baud_text = "0 BAUD,N,8,1";
  state.AnsiMode = TerminalMode::kAnsi;
  state.MinutesLeft = kVisitMinutes;
  state.LocalMode = true;
  for (auto& flag : state.flags) flag.clear();
  state.ProgramName = "Vantorra";
  state.StatusLineOn = false;
  // The terminal and the cached colour agree from here on: later writes in light grey send no
  // sequence, and writes in any other colour send theirs.
  state.CurrentColour = kLightGrey;
  DoorSetColor(door, kLightGrey);
}

}  // namespace vtr
