#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "door/idle_count.h"
#include "door/output_state.h"
#include "door/session_info.h"
#include "door/status_line_state.h"
#include "door/time_state.h"
#include "platform/screen/console.h"
#include "platform/time/clock.h"

namespace vtr {

// How the program ended, handed to the exit hook.
struct EndOfRun {
  int exit_code = 0;
  bool run_time_error = false;  // true: a run-time error at `where`
  uint16_t segment = 0;
  uint16_t offset = 0;
  // Of a run-time error: the path of the file whose operation failed, when there is one.
  std::string file;
  // Of a run-time error: what the SysOp needs to know beyond the code, when it is known.
  std::string cause;
  // Of an end by exit code 1: why the caller is gone (the idle time-out, a signal).
  HangUpCause hang_up_cause = HangUpCause::kInputClosed;
};

struct Door;
using ExitHook = std::function<void(Door&, const EndOfRun&)>;

// The end of the run, changed by the exit procedure (door/startup.h) and the casino's door
// defaults, which install the hook.
struct Shutdown {
  // Set once the program is ending: the time check no longer ends it.
  bool ending = false;
  // The exit procedure runs only once, however many ways the program tries to end.
  bool exit_procedure_ran = false;
  ExitHook exit_hook;
};

// The door layer: the caller's console, the clock and the door's state, one member per concern,
// for one run.
struct Door {
  Door(Console& console, Clock& clock, std::ostream& errors)
      : console(console), clock(clock), errors(errors) {}
  Console& console;
  Clock& clock;
  // Standard error: what the SysOp's log is told (a bad setting, a refused visit), not the caller.
  std::ostream& errors;
  OutputState output;
  StatusLineState status;
  TimeState time;
  IdleCount idle;
  SessionInfo session;
  Shutdown shutdown;
};

// One line for the SysOp on standard error, "vantorra: " in front.
void ReportToSysop(Door& door, std::string_view line);

// Waits, with the output flushed first (the caller sees everything written before the pause). A
// hang-up or a signal that ends the session cuts the wait short and raises CallerHungUp (unless
// the program is already ending, or its exit hook is not yet installed).
void DoorDelay(Door& door, std::chrono::milliseconds duration);

}  // namespace vtr
