// vantorra NODE: one visit of one caller to the casino.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "casino/driver.h"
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
  std::string v = *value;
  for (char& c : v) c = char(std::tolower(static_cast<unsigned char>(c)));
  return (v == "1" || v == "on" || v == "yes" || v == "true") ? vtr::Charset::kUtf8
                                                              : vtr::Charset::kCp437;
}

}  // namespace

int main(int argc, char** argv) {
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
                         CharsetFromEnvironment()};
  return vtr::RunVantorra(platform);
}
