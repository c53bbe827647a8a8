// vantorra [FLAGS] NODE [DROPFILE]: one visit of one caller to the casino.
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

#include "board/command_line.h"
#include "board/connection.h"
#include "casino/driver.h"
#include "common/version.h"
#include "platform/files/posix_file_system.h"
#include "platform/terminal/posix_terminal.h"
#include "platform/time/system_clock.h"
#include "platform/time/system_random.h"
#include "platform/watch/watch_endpoint.h"

namespace {

std::optional<std::string> ReadEnvironment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// --help and --version, or a flag that is none of the door's: the exit code; nothing for a visit.
std::optional<int> AnswerWithoutAVisit(const vtr::CommandLine& line) {
  if (!line.flags.ok()) {
    std::fprintf(stderr, "vantorra: %s (vantorra --help lists the flags)\n",
                 line.flags.problem().c_str());
    return 1;
  }
  if (line.options.help) {
    std::fputs(vtr::DoorUsage().c_str(), stdout);
    return 0;
  }
  if (line.options.version) {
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
  vtr::IgnoreFileSizeLimitSignal();
  std::vector<std::string> arguments(argv, argv + argc);
  const vtr::CommandLine line = vtr::ParseCommandLine(arguments);
  if (auto exit_code = AnswerWithoutAVisit(line)) return *exit_code;
  vtr::PosixFileSystem files;
  // The working folder; "." when it cannot be read (the door's start-up then reports the folder).
  std::filesystem::path work_dir = files.CurrentFolder().value_or(".");
  // Made before the terminal, so that it outlives the terminal's last waits.
  vtr::WatchEndpoint watch(work_dir);
  const vtr::CallerConnection connection = vtr::ChooseConnection(line, files, work_dir);
  vtr::PosixTerminal terminal(connection.input_fd, connection.output_fd);
  if (connection.telnet) terminal.UseTelnet(connection.ask_for_character_mode);
  vtr::SystemClock clock;
  vtr::SystemRandom random;
  vtr::Platform platform{terminal,
                         clock,
                         random,
                         files,
                         ReadEnvironment,
                         work_dir,
                         arguments,
                         std::cerr,
                         vtr::ChooseDoorCharset(line.options, ReadEnvironment),
                         isatty(connection.input_fd) && isatty(connection.output_fd),
                         &watch,
                         connection.handover,
                         connection.telnet};
  return vtr::RunVantorra(platform);
}
