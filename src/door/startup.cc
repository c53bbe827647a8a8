#include "door/startup.h"

#include <cstdio>
#include <string>

#include "door/idle_timeout.h"
#include "door/output.h"
#include "platform/errors.h"
#include "platform/exit_codes.h"
#include "platform/pc_services.h"

namespace vtr {

namespace {

using std::chrono::milliseconds;

constexpr size_t kOutbuffLength = 12;
constexpr size_t kRasemLength = 45;
constexpr std::string_view kIdleMinutesVariable = "VANTORRA_IDLE_MINUTES";
constexpr Colour kWhite{15, 0, 0};
constexpr Colour kLightGreen{10, 0, 0};
constexpr Colour kLightGrey{7, 0, 0};

std::string Variable(const Environment& environment, std::string_view name, size_t maximum) {
  std::optional<std::string> value = environment ? environment(name) : std::nullopt;
  std::string text = value.value_or("");
  if (text.size() > maximum) text.resize(maximum);
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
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

void RequestFlowControl(Door& door, const Environment& environment) {
  std::string outbuff = Upper(Variable(environment, "OUTBUFF", kOutbuffLength));
  if (outbuff == "ON") return;
  RequestSerialFlowControl();
  door.state.flow_control_requested = true;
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
  door.state.SemaphoreDir = folder == "/" ? "" : folder;
}

std::string DateText(const DateTime& now) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", now.month % 100, now.day % 100,
                now.year % 100);
  return text;
}

std::string TimeText(const DateTime& now) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour % 100, now.minute % 100,
                now.second % 100);
  return text;
}

void SetStartUpDefaults(Door& door) {
  DoorState& state = door.state;
  state.StatusLineOn = false;
  state.StatusPage = 1;
  state.SnoopFlag = true;
  state.LocalMode = true;
  state.AnsiMode = TerminalMode::kPlain;
  state.MinutesLeft = 5;
  state.CurrentColour = kWhite;
  for (auto& page : state.status_pages) page = {"", ""};
  state.BbsName.clear();
  state.ProgramName.clear();
  state.user_name.clear();
  state.baud_text.clear();
  for (auto& flag : state.flags) flag.clear();
  DateTime now = door.clock.Now();
  state.start_date = DateText(now);
  state.start_time = TimeText(now);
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
  door.state.idle = IdleCount{};
  door.state.idle.limit_minutes = minutes.value_or(kDefaultIdleMinutes);
}

void ShowDebugLine(Door& door, const Environment& environment) {
  std::string debug = Upper(Variable(environment, "QM_DEBUG", kMaxTextLength));
  if (debug != "ON") return;
  LocalWriteLn(door, kWhite, "Debugging Log enabled - ERROR" + door.state.node_text + "Log");
  DoorDelay(door, milliseconds(300));
}

void ShowBanner(Door& door) {
  DoorClearScreen(door);
  DoorNewLine(door);
  LocalWriteLn(door, kWhite, "\xfe>>> Compiled Using QMDoor Version 4.0/b9 Feb 28, 1993");
  DoorDelay(door, milliseconds(1000));
}

}  // namespace

void DoorDebugDefaults(Door& door, std::string_view program_path) {
  DoorState& state = door.state;
  for (auto& flag : state.flags) flag.clear();
  state.flow_control_requested = false;
  state.key_table_features = false;
  state.node_text = "01";
  size_t separator = program_path.find_last_of("/\\");
  size_t name_start = separator == std::string_view::npos ? 0 : separator + 1;
  state.ProgramDir = std::string(program_path.substr(0, name_start));
  state.program_file = std::string(program_path.substr(name_start));
}

void DoorStartUp(Door& door, const Environment& environment, FileSystem& files) {
  // 1. Sharing mode: record files are opened read/write, deny none, without locks; nothing to set.
  // 2. Output: the console is the output channel, bound when it was made.
  // 3. Video: the console's text screen is the screen that direct writes go to; nothing to detect.
  // 4. DesqView.
  CheckForDesqView(door);
  // 5. OUTBUFF.
  RequestFlowControl(door, environment);
  // 6. RASEM.
  CheckSemaphoreDir(door, environment, files);
  // 7. Defaults and the start date and time; the idle time-out.
  SetStartUpDefaults(door);
  ReadIdleLimit(door, environment);
  // 8. QM_DEBUG.
  ShowDebugLine(door, environment);
  // 9. Banner.
  ShowBanner(door);
}

void SetCasinoDoorDefaults(Door& door, ExitHook hook) {
  DoorState& state = door.state;
  // The output channel is the console throughout; binding it again changes nothing.
  state.exit_hook = std::move(hook);
  state.BbsName = "The Bulletin Board System";
  state.user_name.clear();
  state.baud_text = "0 BAUD,N,8,1";
  state.AnsiMode = TerminalMode::kAnsi;
  state.MinutesLeft = 60;
  state.LocalMode = true;
  for (auto& flag : state.flags) flag.clear();
  state.node_text = "1";
  state.ProgramName = "Vantorra";
  state.StatusLineOn = false;
  state.key_table_features = false;
  // The terminal and the cached colour agree from here on: later writes in light grey send no
  // sequence, and writes in any other colour send theirs.
  state.CurrentColour = kLightGrey;
  DoorSetColor(door, kLightGrey);
}

void DoorShutDown(Door&) {
  // No serial port was ever opened: there is nothing to release.
}

void DoorExitProcedure(Door& door, const EndOfRun& end) {
  if (door.state.exit_procedure_ran) return;
  door.state.exit_procedure_ran = true;
  // From here on the time check never ends the program again, not even from the hook's output.
  door.state.ending = true;
  door.console.Write("\x1b[0m");
  // The reset leaves the terminal in light grey on black; the cached colour says so too, so that
  // the hook's first write in the colour last used before the end still sends its sequence.
  door.state.CurrentColour = kLightGrey;
  try {
    if (door.state.exit_hook) door.state.exit_hook(door, end);
  } catch (...) {
    door.console.Flush();
    throw;
  }
  door.console.Flush();
}

}  // namespace vtr
