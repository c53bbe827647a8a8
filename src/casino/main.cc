// vantorra NODE [DROPFILE]: one visit of one caller to the casino.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "casino/driver.h"
#include "common/text.h"
#include "common/version.h"
#include "platform/posix_file_system.h"
#include "platform/posix_terminal.h"
#include "platform/system_clock.h"
#include "platform/system_random.h"
#include "platform/watch_endpoint.h"

namespace {

std::optional<std::string> ReadEnvironment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// VANTORRA_UTF8=1 (or on, yes) sends glyphs as Unicode for a modern local terminal.
vtr::Charset CharsetFromEnvironment() {
  auto value = ReadEnvironment("VANTORRA_UTF8");
  if (!value) return vtr::Charset::kCp437;
  std::string v = vtr::UpperCase(*value);
  return (v == "1" || v == "ON" || v == "YES" || v == "TRUE") ? vtr::Charset::kUtf8
                                                              : vtr::Charset::kCp437;
}

constexpr const char* kUsage =
    "Usage: vantorra [--local | --remote] NODE [DROPFILE]\n"
    "  One visit of one caller to the casino, run by the BBS in the folder that holds SETUP.VTR.\n"
    "  NODE, the first argument, is the BBS node the caller is on. DROPFILE is the drop file the\n"
    "  BBS wrote for the caller (DOOR32.SYS, DOOR.SYS or DORINFO1.DEF): only that user's name is\n"
    "  accepted. The caller's keys come from standard input and the screen goes to standard\n"
    "  output. A visit with a drop file, or not at a terminal, is remote: the caller is sent no\n"
    "  title line, no row 25 and no SysOp status line, and ignores the SysOp's keys; the SysOp\n"
    "  sees the node's local screen with vantorra-watch NODE. At a terminal without a drop file\n"
    "  that terminal is the local screen. --local and --remote choose either for any visit.\n"
    "  Exit codes: 0 a visit, 1 hung up, idle, SIGTERM or SIGINT, 2 time limit, 6\n"
    "  directory error, other codes a run-time error; all but 0 are reported in PROG_ERR.LOG.\n"
    "  VANTORRA_IDLE_MINUTES: minutes without a key before the visit ends (5; 0: never).\n"
    "       vantorra --help | --version\n";

// --help and --version, when they are the only argument; nothing for a visit.
std::optional<int> AnswerInformationRequest(int argc, char** argv) {
  if (argc != 2) return std::nullopt;
  const std::string_view argument = argv[1];
  if (argument == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argument == "--version") {
    std::printf("vantorra (%s) %s\n", vtr::kProductName, vtr::kVersion);
    return 0;
  }
  return std::nullopt;
}

// A standard descriptor the BBS left closed would be taken by the next file opened, and the
// caller's screen would be written into a casino file: it is held by /dev/null instead (a closed
// input then reads as a hang-up, a closed output takes everything).
void HoldClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    int null_fd = open("/dev/null", O_RDWR);
    if (null_fd >= 0 && null_fd != fd) close(null_fd);  // fd was free, so open took it
  }
}

}  // namespace

int main(int argc, char** argv) {
  HoldClosedStandardDescriptors();
  if (auto exit_code = AnswerInformationRequest(argc, argv)) return *exit_code;
  vtr::PosixFileSystem files;
  // The working folder; "." when it cannot be read (the door's start-up then reports the folder).
  std::filesystem::path work_dir = files.CurrentFolder().value_or(".");
  // Made before the terminal, so that it outlives the terminal's last waits.
  vtr::WatchEndpoint watch(work_dir);
  vtr::PosixTerminal terminal;
  vtr::SystemClock clock;
  vtr::SystemRandom random;
  vtr::Platform platform{terminal,
                         clock,
                         random,
                         files,
                         ReadEnvironment,
                         work_dir,
                         std::vector<std::string>(argv, argv + argc),
                         std::cerr,
                         CharsetFromEnvironment(),
                         isatty(STDIN_FILENO) && isatty(STDOUT_FILENO),
                         &watch};
  return vtr::RunVantorra(platform);
}
