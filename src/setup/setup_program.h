#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "setup/local_console.h"

namespace vtr {

inline constexpr const char* kSetupVersion = "1.00";
inline constexpr const char* kSetupFileName = "SETUP.VTR";

// Exit codes besides 0 (saved) and the run-time error codes of SETUP.VTR's file operations.
inline constexpr int kSetupCannotRun = 1;  // bad arguments, no usable terminal, terminal closed

// `vantorra-setup [--help | --version]`: with no argument, edits SETUP.VTR in `folder` on the
// console that `open_console` gives, and writes it back when the SysOp leaves with X. Messages
// go to `out` (help, version) and `err` (everything that went wrong). Gives the exit code.
int RunSetupProgram(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                    const std::function<ConsoleOpening()>& open_console, std::ostream& out,
                    std::ostream& err);

}  // namespace vtr
