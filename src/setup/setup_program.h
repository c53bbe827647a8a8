#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "setup/local_console.h"

namespace vtr {

inline constexpr const char* kSetupFileName = "SETUP.VTR";

// Bad arguments or no usable terminal. The other exit codes: 0 saved, those of an abandoned
// session (keyboard.h), and the run-time error codes of SETUP.VTR's file operations.
inline constexpr int kSetupCannotRun = 1;

// `vantorra-setup [--utf8 | --cp437]`: with no other argument, edits SETUP.VTR in `folder` of
// `files` on the console that `open_console` gives (the flag, when given, choosing its character
// set), and writes it back when the SysOp leaves with X.
// Messages go to `out` (help, version) and `err` (everything that went wrong). Gives the exit code.
int RunSetupProgram(std::vector<std::string> arguments, FileSystem& files,
                    const std::filesystem::path& folder,
                    const std::function<Result<ConsoleOpening>()>& open_console, std::ostream& out,
                    std::ostream& err);

}  // namespace vtr
