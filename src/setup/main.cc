// vantorra-setup: the SysOp's editor for SETUP.VTR in the current folder.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/files/posix_file_system.h"
#include "setup/local_console.h"
#include "setup/setup_program.h"

// Ignores the file size limit signal before any file work and falls back to "." when the current
// folder cannot be told. OpenLocalConsole is passed uncalled, leaving RunSetupProgram to open the
// terminal.
int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  vtr::IgnoreFileSizeLimitSignal();
  vtr::PosixFileSystem files;
  std::filesystem::path folder = files.CurrentFolder().value_or(".");
  return vtr::RunSetupProgram(arguments, files, folder, vtr::OpenLocalConsole, std::cout,
                              std::cerr);
}
