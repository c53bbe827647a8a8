#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace vtr {

// What the caller's terminal is sent (the door's `AnsiMode`): colour, cursor and clear sequences
// only in ANSI mode. The casino sets ANSI mode and nothing changes it afterwards.
enum class TerminalMode : uint8_t { kPlain = 0, kAnsi = 1, kMono = 5 };

// How the program ended, handed to the exit hook.
struct EndOfRun {
  int exit_code = 0;
  bool run_time_error = false;  // true: a run-time error at `where`
  uint16_t segment = 0;
  uint16_t offset = 0;
  // Of a run-time error: the path of the file whose operation failed, when there is one.
  std::string file;
  // Of an end by exit code 1: why the caller is gone (the idle time-out, a signal).
  HangUpCause hang_up_cause = HangUpCause::kInputClosed;
};

struct Door;
using ExitHook = std::function<void(Door&, const EndOfRun&)>;

// The idle time-out's count: the seconds the key waits have seen pass since the caller's last key.
struct IdleCount {
  int limit_minutes = 0;  // 0: no time-out; the door's start-up sets it
  int seconds = 0;
  int last_second = 0;  // the second of the day at the last wake-up
  bool warning_shown = false;
  std::vector<Cell> hidden_cells;  // the message line's cells under the warning
};

// The door layer's state for one run of the program.
struct DoorState {
  Colour CurrentColour{pc_colour::kWhite, pc_colour::kBlack, 0};
  // The console's own text colour, in which its operations outside the byte stream draw
  // (clearing to the end of a line); the screen clear and the title bar set it.
  Colour local_colour{7, 0, 0};
  TerminalMode AnsiMode = TerminalMode::kPlain;
  bool LocalMode = true;
  bool StatusLineOn = false;
  int StatusPage = 1;
  bool SnoopFlag = true;
  int16_t MinutesLeft = 5;
  uint16_t last_minute_stamp = 0;
  uint16_t last_five_second_stamp = 0;
  IdleCount idle;
  // Lines 1 and 2 of status pages 1-10 (index 0 is page 1).
  std::array<std::array<std::string, 2>, 10> status_pages;
  std::string start_date;  // MM-DD-YY
  std::string start_time;  // HH:MM:SS
  std::string node_text = "01";
  std::string BbsName;
  std::string ProgramName;
  std::string ProgramDir;
  std::string SemaphoreDir;
  std::string user_name;
  std::string baud_text;
  std::array<std::string, 4> flags;  // A-D
  int security_level = 0;
  uint8_t port = 0;
  uint16_t baud = 0;
  // Set once the program is ending: the time check no longer ends it.
  bool ending = false;
  // The exit procedure runs only once, however many ways the program tries to end.
  bool exit_procedure_ran = false;
  ExitHook exit_hook;
};

// The door layer: the caller's console, the clock and the door's state, for one run.
struct Door {
  Door(Console& console, Clock& clock, std::ostream& errors)
      : console(console), clock(clock), errors(errors) {}
  Console& console;
  Clock& clock;
  // Standard error: what the SysOp's log is told (a bad setting, a refused visit), not the caller.
  std::ostream& errors;
  DoorState state;
};

// One line for the SysOp on standard error, "vantorra: " in front.
void ReportToSysop(Door& door, std::string_view line);

// Waits, with the output flushed first (the caller sees everything written before the pause). A
// hang-up or a signal that ends the session cuts the wait short and raises CallerHungUp (unless
// the program is already ending, or its exit hook is not yet installed).
void DoorDelay(Door& door, std::chrono::milliseconds duration);

}  // namespace vtr
