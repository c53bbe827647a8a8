#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "door/door.h"
#include "door/startup.h"
#include "support/door_fixture.h"

namespace vtr::testing {

// A door as the casino runs it (ANSI colour, a full hour), with helpers to read what the caller's
// terminal received.
class DoorLayerFixture : public DoorFixture {
 protected:
  DoorLayerFixture() {
    door.output.AnsiMode = TerminalMode::kAnsi;
    door.time.MinutesLeft = 60;
    door.session.baud_text = "0 BAUD,N,8,1";
    door.time.start_date = "03-14-94";
    door.time.start_time = "21:05:33";
  }

  // Everything the terminal has received, the console's batch included.
  const std::string& Output() {
    console.Flush();
    return terminal.output();
  }
  void ForgetOutput() {
    console.Flush();
    terminal.ClearOutput();
  }
  Cell CellAt(Position at) const { return screen().At(at); }
};

// An environment holding just the given variables.
inline Environment EnvironmentOf(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
    auto found = variables.find(std::string(name));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

}  // namespace vtr::testing
