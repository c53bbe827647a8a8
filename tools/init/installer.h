#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace vtr {

// `vantorra-init [--force] [--demo] DIR`: writes the shipped SETUP.VTR into DIR (with --demo also
// a demo BBS user file and configuration file). Existing files are never overwritten without
// --force. Returns the program's exit code: 0 done, 1 refused or failed, 2 bad arguments.
int RunInit(const std::vector<std::string>& arguments, int weekday, std::ostream& out,
            std::ostream& err);

}  // namespace vtr
