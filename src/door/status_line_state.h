#pragma once

#include <array>
#include <string>

namespace vtr {

// The SysOp's status line on rows 24-25, switched by the function keys (door/timekeeping.h).
struct StatusLineState {
  bool StatusLineOn = false;
  int StatusPage = 1;
  bool SnoopFlag = true;
  // Lines 1 and 2 of status pages 1-10 (index 0 is page 1).
  std::array<std::array<std::string, 2>, 10> pages;
};

}  // namespace vtr
