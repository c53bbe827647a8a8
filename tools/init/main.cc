#include <iostream>
#include <string>
#include <vector>

#include "init/installer.h"
#include "platform/system_clock.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  vtr::SystemClock clock;
  return vtr::RunInit(arguments, clock.Now().day_of_week, std::cout, std::cerr);
}
