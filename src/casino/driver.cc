#include "casino/driver.h"

#include "board/command_line.h"
#include "board/drop_file.h"
#include "board/exit_report.h"
#include "board/visit_log.h"
#include "casino/access_problems.h"
#include "casino/door_defaults.h"
#include "casino/greeting.h"
#include "casino/identification.h"
#include "casino/leaving.h"
#include "casino/menu.h"
#include "common/text.h"
#include "door/output.h"
#include "door/startup.h"
#include "door/timekeeping.h"
#include "platform/process/errors.h"
#include "platform/process/exit_codes.h"
#include "platform/screen/console.h"
#include "store/commit.h"
#include "store/data_files.h"
#include "visit/visit.h"

namespace vtr {
namespace {

// An end before the gambler left: the visit is committed at once, and nothing may end the program
// again on the way.
void CommitEarlyEnd(Visit& visit) {
  visit.door.shutdown.ending = true;
  CommitVisit(visit);
}

}  // namespace

void PlayAndLeave(Visit& visit) {
  try {
    DrawMainMenu(visit);
    GreetGambler(visit);
    RunCommandLoop(visit);
    LeaveCasino(visit);
  } catch (const ProgramExit&) {
    CommitEarlyEnd(visit);
    throw;
  } catch (const CallerHungUp&) {
    CommitEarlyEnd(visit);
    throw;
  }
}

namespace {

// The terminal is a caller's on a remote visit: a telnet stream, or asked for, or not at the
// SysOp's terminal, or a visit with a drop file (the command line's, or one SETUP.VTR names for the
// node). Only the drop file named in SETUP.VTR is known after the casino files are read.
bool RemoteVisit(const Visit& visit, const Platform& platform, TerminalRole role) {
  // A telnet stream is a caller's even on a pseudo-terminal (socat's pty) and even with --local:
  // the SysOp's rows and keys are never handed to whoever is at the other end.
  if (platform.telnet || ParseCommandLine(platform.arguments).options.telnet) return true;
  switch (role) {
    case TerminalRole::kLocalScreen:
      return false;
    case TerminalRole::kCaller:
      return true;
    case TerminalRole::kAsTheVisitNeeds:
      break;
  }
  return !platform.at_terminal || visit.arguments.drop_file.has_value() ||
         ChooseNameCheck(visit).kind != NameCheck::Kind::kTrustTypedName;
}

void OpenWatchEndpoint(const Visit& visit, Platform& platform) {
  LocalLink* watch = platform.watch;
  if (watch == nullptr) return;
  if (Status opened = watch->Open(visit.NodeNumber); !opened.ok()) {
    ReportToSysop(visit.door, "the node cannot be watched: " + opened.problem());
    return;
  }
  visit.door.console.SetLocalLink(watch);
  platform.terminal.WatchAlso(watch);
}

void CloseWatchEndpoint(Platform& platform, Console& console) {
  if (platform.watch == nullptr) return;
  platform.terminal.WatchAlso(nullptr);
  console.SetLocalLink(nullptr);
}

// The main routine: one visit, in its fixed order.
void RunVisit(Visit& visit, Platform& platform, TerminalRole role) {
  if (visit.arguments.compact) visit.door.console.UseCompactStream();
  ExitHook hook = [&visit](const Door&, const EndOfRun& end) { CasinoExitHook(visit, end); };
  // The hook is in place before the casino files are opened, so that a missing or damaged
  // SETUP.VTR is reported on the console and in PROG_ERR.LOG like every other run-time error.
  visit.door.shutdown.exit_hook = hook;
  // The node the BBS gave, as the reports show it.
  visit.door.session.node_text = std::to_string(visit.NodeNumber);
  try {
    OpenCasinoFiles(visit);
  } catch (const RunTimeError& error) {
    if (std::optional<RunTimeError> explained = WithFolderAccessCause(visit, error)) {
      throw *explained;
    }
    throw;
  }
  // Whatever a node that is gone left unfinished is finished first, on every start.
  FinishLeftCommits(visit);
  if (!visit.door.console.remote() && RemoteVisit(visit, platform, role)) {
    visit.door.console.SetRemote();
  }
  SetCasinoDoorDefaults(visit.door, hook);
  if (!platform.connection.ok()) ReportConnectionProblem(visit, platform.connection.problem());
  try {
    IdentifyGambler(visit);
  } catch (const LockUnavailable& error) {
    throw LoginLockedOut(visit, error);
  }
  if (platform.watch) platform.watch->SetGamblerName(ProperCase(ShownAsText(visit.user.Name)));
  PlayAndLeave(visit);
  // Door shutdown has nothing to release: no serial port was ever opened.
  DoorSetColor(visit.door, {pc_colour::kLightGrey, pc_colour::kBlack, 0});
}

EndOfRun EndOfRunTimeError(const RunTimeError& error) {
  return {.exit_code = error.code(),
          .run_time_error = true,
          .segment = error.where().segment,
          .offset = error.where().offset,
          .file = error.file(),
          .cause = error.cause()};
}

// The end as the report would have named it.
std::string EndText(const EndOfRun& end) {
  // A run-time error's own line is on standard error already.
  if (end.run_time_error) return "run-time error " + std::to_string(end.exit_code);
  return "exit code " + std::to_string(end.exit_code) + ", " +
         ExitReasonText(end.exit_code, end.hang_up_cause);
}

}  // namespace

int RunVantorra(Platform& platform) {
  Console console(platform.terminal, platform.charset);
  return RunVantorra(platform, console);
}

int RunVantorra(Platform& platform, Console& console) {
  Door door(console, platform.clock, platform.errors);
  Visit visit(door, platform.random, platform.files, platform.work_dir);
  EndOfRun end;
  if (std::optional<std::string> setting = platform.environment(kUtf8Variable)) {
    if (Status sound = CheckCharsetSetting(kUtf8Variable, *setting); !sound.ok())
      ReportToSysop(door, sound.problem());
  }
  ReadCommandLine(visit, platform.arguments);
  const TerminalRole role = ParseCommandLine(platform.arguments).options.role;
  if (RemoteVisit(visit, platform, role)) console.SetRemote();
  OpenWatchEndpoint(visit, platform);
  try {
    DoorDebugDefaults(door, platform.arguments.empty() ? "" : platform.arguments[0]);
    DoorStartUp(door, platform.environment, platform.files);
    RunVisit(visit, platform, role);
  } catch (const ProgramExit& exit) {
    end.exit_code = exit.code();
  } catch (const RunTimeError& error) {
    end = EndOfRunTimeError(error);
  } catch (const CallerHungUp& hang_up) {
    end.exit_code = kHangUpExitCode;
    end.hang_up_cause = hang_up.cause();
  }
  try {
    DoorExitProcedure(door, end);
  } catch (const RunTimeError& error) {
    // A failure inside the exit hook ends the program without a further report on the console;
    // the SysOp still learns why the exit code is not the end's own.
    ReportToSysop(door, "the end of the run (" + EndText(end) +
                            ") could not be reported in full: " +
                            RunTimeErrorSummary(EndOfRunTimeError(error)));
    end.exit_code = error.code();
  } catch (const ProgramExit& exit) {
    end.exit_code = exit.code();
  } catch (const CallerHungUp&) {
    // The caller left while the exit hook was still showing its report.
  }
  console.Flush();
  CloseWatchEndpoint(platform, console);
  AppendVisitLog(visit, end);
  return end.exit_code;
}

}  // namespace vtr
