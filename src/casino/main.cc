// vantorra NODE [DROPFILE]: one visit of one caller to the casino.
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
    "Usage: vantorra NODE [DROPFILE]\n"
    "  One visit of one caller to the casino, run by the BBS in the folder that holds SETUP.VTR.\n"
    "  NODE, the first argument, is the BBS node the caller is on. DROPFILE is the drop file the\n"
    "  BBS wrote for the caller (DOOR32.SYS, DOOR.SYS or DORINFO1.DEF): only that user's name is\n"
    "  accepted. The caller's keys come from standard input and the screen goes to standard\n"
    "  output. Exit codes: 0 a visit, 1 hung up or idle, 2 time limit, 6 directory error, other\n"
    "  codes a run-time error; all but 0 are reported in PROG_ERR.LOG.\n"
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

}  // namespace

int main(int argc, char** argv) {
  if (auto exit_code = AnswerInformationRequest(argc, argv)) return *exit_code;
  vtr::PosixTerminal terminal;
  vtr::SystemClock clock;
  vtr::SystemRandom random;
  vtr::PosixFileSystem files;
  // The working folder; "." when it cannot be read (the door's start-up then reports the folder).
  std::filesystem::path work_dir = files.CurrentFolder().value_or(".");
  vtr::Platform platform{terminal,
                         clock,
                         random,
                         files,
                         ReadEnvironment,
                         work_dir,
                         std::vector<std::string>(argv, argv + argc),
                         std::cerr,
                         CharsetFromEnvironment()};
  return vtr::RunVantorra(platform);
}
