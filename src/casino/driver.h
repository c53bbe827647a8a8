#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "door/startup.h"
#include "platform/files/file_system.h"
#include "platform/process/result.h"
#include "platform/screen/console.h"
#include "platform/screen/local_link.h"
#include "platform/terminal/charset.h"
#include "platform/terminal/terminal.h"
#include "platform/time/clock.h"
#include "platform/time/random_source.h"

namespace vtr {

// What one run of the door program is given by the machine it runs on.
struct Platform {
  Terminal& terminal;
  Clock& clock;
  RandomSource& random;
  FileSystem& files;
  Environment environment;
  std::filesystem::path work_dir;
  std::vector<std::string> arguments;  // arguments[0] is the program's own path
  std::ostream& errors;                // standard error
  Charset charset = Charset::kCp437;
  // Standard input and output are a terminal (the tests' scripted terminal counts as one).
  bool at_terminal = true;
  // The endpoint through which the node can be watched; nothing: it cannot be.
  LocalLink* watch = nullptr;
  // Fails with why the connection the drop file names could not be used (connection.h).
  Status connection;
  // The caller's connection carries a telnet stream (--telnet, a DOOR32.SYS socket): whoever is at
  // its other end is a caller, so the visit is remote whatever else is said.
  bool telnet = false;
};

struct Visit;

// The visit of an identified gambler from the menu screen to leaving: the menu screen, the
// greeting and gifts, the command loop (which ends with the visit's line in today's list), the
// chips converted and both records written. Every other end on the way but a run-time error (the
// time limit, a hang-up, the idle time-out, a signal that ends the session) commits the visit as
// leaving does, only without drawing or waiting.
void PlayAndLeave(Visit& visit);

// Runs the door program once: module start-up, the visit, the exit procedure. Returns the exit
// code. Tests call it with a scripted terminal, a fake clock and a scripted random source.
int RunVantorra(Platform& platform);
// The same on a console of the caller's (tests read its screen during and after the run).
int RunVantorra(Platform& platform, Console& console);

}  // namespace vtr
