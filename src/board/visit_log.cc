#include "board/visit_log.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "bank/credits.h"
#include "board/exit_report.h"
#include "platform/files/file_system.h"
#include "platform/process/exit_codes.h"

namespace vtr {

namespace {

constexpr size_t kNameLength = 36;

bool IsControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == 127;
}

// A reason as data: its control bytes become "?", so that nothing in it (a path, a name from a
// drop file) can break the line or reach a terminal that shows the log.
std::string LoggedReason(std::string_view reason) {
  std::string logged(reason);
  for (char& c : logged) {
    if (IsControlByte(c)) c = '?';
  }
  return logged;
}

}  // namespace

std::string QuotedName(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name.substr(0, kNameLength)) quoted += IsControlByte(c) || c == '"' ? '?' : c;
  return quoted + "\"";
}

namespace {

std::string GamblerName(const Visit& visit) {
  if (visit.identified) return QuotedName(visit.user.Name);
  const std::string& typed = visit.door.session.user_name;
  return typed.find_first_not_of(' ') == std::string::npos ? "-" : QuotedName(typed);
}

// A change as the README's example shows it: a minus sign below 0, no sign above.
std::string Signed(int64_t value) { return std::to_string(value); }

std::string Stamp(const DateTime& now) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  return text;
}

// Whole minutes from the door's start to now, on the same day or across one midnight.
int MinutesSince(const std::string& start_time, const DateTime& now) {
  int hour = 0;
  int minute = 0;
  int second = 0;
  if (std::sscanf(start_time.c_str(), "%d:%d:%d", &hour, &minute, &second) != 3) return 0;
  int seconds =
      (now.hour * 3600 + now.minute * 60 + now.second) - (hour * 3600 + minute * 60 + second);
  if (seconds < 0) seconds += 24 * 3600;
  return seconds / 60;
}

const char* HangUpEnd(HangUpCause cause) {
  switch (cause) {
    case HangUpCause::kInputClosed:
      break;
    case HangUpCause::kIdle:
      return "idle";
    case HangUpCause::kTerminated:
      return "signal SIGTERM";
    case HangUpCause::kInterrupted:
      return "signal SIGINT";
  }
  return "hung up";
}

// A run-time error ends the visit without its commit: nothing of what moved is certain.
bool Committed(const Visit& visit, const EndOfRun& end) {
  return visit.identified && visit.account.credits_at_login && !end.run_time_error;
}

}  // namespace

Credits CreditsOf(const Visit& visit) {
  return {CreditOf(visit, kRed), CreditOf(visit, kBlue), CreditOf(visit, kGreen)};
}

std::string VisitEndText(const Visit& visit, const EndOfRun& end) {
  if (end.run_time_error) {
    std::string text = "run-time error " + std::to_string(end.exit_code);
    if (end.file.empty() && !end.cause.empty()) return text + ": " + end.cause;
    text += " (" + RunTimeErrorText(end.exit_code) + ")";
    if (!end.file.empty()) text += ": " + end.file;
    return end.cause.empty() ? text : text + "; " + end.cause;
  }
  if (!visit.account.refusal.empty()) return "refused: " + LoggedReason(visit.account.refusal);
  switch (end.exit_code) {
    case kNormalExitCode:
      return "left";
    case kHangUpExitCode:
      return HangUpEnd(end.hang_up_cause);
    case kTimeLimitExitCode:
      return "time limit";
    case kDirectoryErrorExitCode:
      return "refused: the RASEM folder cannot be entered";
    default:
      return "exit code " + std::to_string(end.exit_code);
  }
}

std::string VisitLogLine(const Visit& visit, const EndOfRun& end, const DateTime& now) {
  std::string line = Stamp(now) + " node " + std::to_string(visit.NodeNumber) + " " +
                     GamblerName(visit) + " " + VisitEndText(visit, end) + "; " +
                     std::to_string(MinutesSince(visit.door.time.start_time, now)) + " min";
  if (!Committed(visit, end)) return line;
  const Credits before = *visit.account.credits_at_login;
  const Credits after = CreditsOf(visit);
  line += "; to the board: minutes " + Signed(int64_t{after[kRed]} - before[kRed]) +
          ", file points " + Signed(int64_t{after[kBlue]} - before[kBlue]) + ", kilobytes " +
          Signed(int64_t{after[kGreen]} - before[kGreen]);
  const ByColour<int64_t>& won = visit.account.chips_won;
  line += "; chips won: red " + Signed(won[kRed]) + ", blue " + Signed(won[kBlue]) + ", green " +
          Signed(won[kGreen]);
  return line;
}

void AppendVisitLog(const Visit& visit, const EndOfRun& end) {
  const OwnFile path = visit.CasinoFile(kVisitLogName);
  const std::string line = VisitLogLine(visit, end, visit.door.clock.Now()) + "\n";
  FileSystem::Opened log = visit.files.Open(path, OpenMode::kAppend);
  int error = log.error;
  if (log.file) {
    // Without the lock (none to be had in time, or a file system that keeps none) the line still
    // goes in one write.
    log.file->Lock(0, 0);
    const std::vector<uint8_t> bytes(line.begin(), line.end());
    error = WriteFully(*log.file, 0, bytes).error;
    const int close_error = log.file->Close();  // releases the lock
    if (error == 0) error = close_error;
  }
  if (error != 0) {
    ReportToSysop(visit.door, "the visit log " + path.path().string() +
                                  " cannot be written: " + std::strerror(error));
  }
}

}  // namespace vtr
