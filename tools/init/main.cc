#include <iostream>
#include <string>
#include <vector>

#include "init/installer.h"
#include "platform/files/posix_file_system.h"
#include "platform/time/system_clock.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // A file size limit makes a write fail, reported as such, instead of killing the program.
  vtr::IgnoreFileSizeLimitSignal();
  vtr::SystemClock clock;
  return vtr::RunInit(arguments, clock.Now().day_of_week, std::cout, std::cerr);
}
