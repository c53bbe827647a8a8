#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace vtr {

// `vantorra-init [--force] [--demo] DIR`: writes the shipped SETUP.VTR into DIR (with --demo also
// a demo BBS user file and configuration file; with --board PACKAGE the door's own users for that
// package, and the text to enter in it, naming the programs in `program_folder`, by default the
// folder of the running program). Existing files are never overwritten without --force. Returns
// the program's exit code: 0 done, 1 refused or failed, 2 bad arguments.
int RunInit(const std::vector<std::string>& arguments, int weekday, std::ostream& out,
            std::ostream& err, const std::filesystem::path& program_folder = {});

}  // namespace vtr
