// vantorra NODE: one visit of one caller to the casino.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "casino/driver.h"
#include "common/text.h"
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

// The working folder; "." when it cannot be read (the door's start-up then reports the folder).
std::filesystem::path WorkingFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : folder;
}

}  // namespace

int main(int argc, char** argv) {
  vtr::PosixTerminal terminal;
  vtr::SystemClock clock;
  vtr::SystemRandom random;
  vtr::Platform platform{terminal,
                         clock,
                         random,
                         ReadEnvironment,
                         WorkingFolder(),
                         std::vector<std::string>(argv, argv + argc),
                         CharsetFromEnvironment()};
  return vtr::RunVantorra(platform);
}
