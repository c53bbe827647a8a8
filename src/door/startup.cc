#include "door/startup.h"

#include <cstdio>
#include <string>

#include "common/text.h"
#include "door/idle_timeout.h"
#include "door/output.h"
#include "platform/process/errors.h"
#include "platform/process/exit_codes.h"
#include "platform/process/pc_services.h"

namespace vtr {

namespace {

using std::chrono::milliseconds;

constexpr size_t kOutbuffLength = 12;
constexpr size_t kRasemLength = 45;
constexpr std::string_view kIdleMinutesVariable = "VANTORRA_IDLE_MINUTES";
constexpr Colour kWhite{pc_colour::kWhite, pc_colour::kBlack, 0};
constexpr Colour kLightGreen{pc_colour::kLightGreen, pc_colour::kBlack, 0};
constexpr Colour kLightGrey{pc_colour::kLightGrey, pc_colour::kBlack, 0};

std::string Variable(const Environment& environment, std::string_view name, size_t maximum) {
  std::optional<std::string> value = environment ? environment(name) : std::nullopt;
  std::string text = value.value_or("");
  if (text.size() > maximum) text.resize(maximum);
  return text;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Under DesqView the door says so and waits a second; the direct screen writes stay on the
// console's text screen, which is what DesqView's shadow buffer stands for.
void CheckForDesqView(Door& door) {
  if (!DesqViewPresent()) return;
  door.console.Write("\xfe Using DesqView video address\r\n");
  DoorDelay(door, milliseconds(1000));
}

void RequestFlowControl(const Environment& environment) {
  if (WantsSerialFlowControl(environment)) RequestSerialFlowControl();
}

// The folder is only tested, never entered: the process's own current folder stays.
void CheckSemaphoreDir(Door& door, const Environment& environment, FileSystem& files) {
  std::string name = Variable(environment, "RASEM", kRasemLength);
  if (!name.empty() && IsSeparator(name.back())) name.pop_back();
  if (!files.CurrentFolder()) StopProgram(kDirectoryErrorExitCode);
  if (!name.empty() && !files.IsFolder(name)) {
    DoorWriteLn(door, kWhite, "A Directory Change error has occured trying to locate");
    DoorWriteLn(door, kLightGreen, name);
    StopProgram(kDirectoryErrorExitCode);
  }
  std::string folder = name + "/";
  door.session.SemaphoreDir = folder == "/" ? "" : folder;
}

void SetStartUpDefaults(Door& door) {
  door.status.StatusLineOn = false;
  door.status.StatusPage = 1;
  door.status.SnoopFlag = true;
  door.output.LocalMode = true;
  door.output.AnsiMode = TerminalMode::kPlain;
  door.time.MinutesLeft = 5;
  door.output.CurrentColour = kWhite;
  for (auto& page : door.status.pages) page = {"", ""};
  SessionInfo& session = door.session;
  session.BbsName.clear();
  session.ProgramName.clear();
  session.user_name.clear();
  session.baud_text.clear();
  for (auto& flag : session.flags) flag.clear();
  DateTime now = door.clock.Now();
  door.time.start_date = DateText(now);
  door.time.start_time = TimeText(now);
  // Sharing: record files are opened by several nodes at once without locks, so there is no
  // share retry count to set. The exit procedure is run by the program's end handling.
}

// VANTORRA_IDLE_MINUTES; unset or empty gives the default, and so does a bad value, which the
// SysOp is told of.
void ReadIdleLimit(Door& door, const Environment& environment) {
  std::string text = Variable(environment, kIdleMinutesVariable, kMaxTextLength);
  std::optional<int> minutes = ParseIdleMinutes(text);
  if (!text.empty() && !minutes) {
    ReportToSysop(door, std::string(kIdleMinutesVariable) + "=\"" + text +
                            "\" is not a whole number of minutes from 0 to " +
                            std::to_string(kMaxIdleMinutes) + "; " +
                            std::to_string(kDefaultIdleMinutes) + " minutes are used");
  }
  door.idle = IdleCount{};
  door.idle.limit_minutes = minutes.value_or(kDefaultIdleMinutes);
}

void ShowDebugLine(Door& door, const Environment& environment) {
  std::string debug = UpperCase(Variable(environment, "QM_DEBUG", kMaxTextLength));
  if (debug != "ON") return;
  LocalWriteLn(door, kWhite, "Debugging Log enabled - ERROR" + door.session.node_text + "Log");
  DoorDelay(door, milliseconds(300));
}

void ShowBanner(Door& door) {
  // The console's own clear, not DoorClearScreen: no time check runs during the start-up, so the
  // visit's first check counts the first of the casino's minutes, not one of the start-up's.
  door.console.Write("\x1b[2J");
  DoorNewLine(door);
  LocalWriteLn(door, kWhite, "\xfe>>> Compiled Using QMDoor Version 4.0/b9 Feb 28, 1993");
  DoorDelay(door, milliseconds(1000));
}

}  // namespace

void DoorDebugDefaults(Door& door, std::string_view program_path) {
  SessionInfo& session = door.session;
  for (auto& flag : session.flags) flag.clear();
  session.node_text = "01";
  size_t separator = program_path.find_last_of("/\\");
  size_t name_start = separator == std::string_view::npos ? 0 : separator + 1;
  session.ProgramDir = std::string(program_path.substr(0, name_start));
}

void DoorStartUp(Door& door, const Environment& environment, FileSystem& files) {
  // Nothing to do for the sharing mode (record files are opened read/write, deny none, without
  // locks), the output channel (the console, bound when it was made) or the video memory (direct
  // writes go to the console's own text screen).
  CheckForDesqView(door);
  RequestFlowControl(environment);
  CheckSemaphoreDir(door, environment, files);
  SetStartUpDefaults(door);
  ReadIdleLimit(door, environment);
  ShowDebugLine(door, environment);
  ShowBanner(door);
}

bool WantsSerialFlowControl(const Environment& environment) {
  return UpperCase(Variable(environment, "OUTBUFF", kOutbuffLength)) != "ON";
}

void DoorExitProcedure(Door& door, const EndOfRun& end) {
  if (door.shutdown.exit_procedure_ran) return;
  door.shutdown.exit_procedure_ran = true;
  // From here on the time check never ends the program again, not even from the hook's output.
  door.shutdown.ending = true;
  door.console.Write("\x1b[0m");
  // The reset leaves the terminal in light grey on black; the cached colour says so too, so that
  // the hook's first write in the colour last used before the end still sends its sequence.
  door.output.CurrentColour = kLightGrey;
  try {
    if (door.shutdown.exit_hook) door.shutdown.exit_hook(door, end);
  } catch (...) {
    door.console.Flush();
    throw;
  }
  door.console.Flush();
}

}  // namespace vtr
