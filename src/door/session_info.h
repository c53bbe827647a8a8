#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vtr {

// Who is calling, through which BBS and node, and where the program runs: set by the door's
// start-up (door/startup.h) and the casino's door defaults.
struct SessionInfo {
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
};

}  // namespace vtr
