#include "casino/door_defaults.h"

#include <utility>

#include "door/output.h"

namespace vtr {

namespace {

constexpr int16_t kVisitMinutes = 60;
constexpr Colour kLightGrey{pc_colour::kLightGrey, pc_colour::kBlack, 0};

}  // namespace

void SetCasinoDoorDefaults(Door& door, ExitHook hook) {
  // The output channel is the console throughout; binding it again changes nothing.
  door.shutdown.exit_hook = std::move(hook);
  SessionInfo& session = door.session;
  session.BbsName = "The Bulletin Board System";
  session.user_name.clear();
  session.baud_text = "0 BAUD,N,8,1";
  door.output.AnsiMode = TerminalMode::kAnsi;
  door.time.MinutesLeft = kVisitMinutes;
  door.output.LocalMode = true;
  for (auto& flag : session.flags) flag.clear();
  session.ProgramName = "Vantorra";
  door.status.StatusLineOn = false;
  // The terminal and the cached colour agree from here on: later writes in light grey send no
  // sequence, and writes in any other colour send theirs.
  door.output.CurrentColour = kLightGrey;
  DoorSetColor(door, kLightGrey);
}

}  // namespace vtr
