// vantorra-setup: the SysOp's editor for SETUP.VTR in the current folder.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "setup/local_console.h"
#include "setup/setup_program.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) folder = ".";
  return vtr::RunSetupProgram(arguments, folder, vtr::OpenLocalConsole, std::cout, std::cerr);
}
