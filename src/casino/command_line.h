#pragma once

#include <string>
#include <vector>

#include "visit/visit.h"

namespace vtr {

// What the door's terminal is, as the command line says: --local (the SysOp's local screen, even
// on a visit with a drop file) or --remote (a caller's, on any visit); the last one given counts.
// Without either the visit decides (ScreenOfVisit).
enum class TerminalRole { kAsTheVisitNeeds, kLocalScreen, kCaller };
TerminalRole TerminalRoleOption(const std::vector<std::string>& arguments);

// `vantorra [--local | --remote] NODE [DROPFILE]`: the node argument and the drop file's path as
// given (arguments[0] is the program's own path; the options may stand anywhere after it), and
// `NodeNumber`, the node argument's leading number in 8 bits ("2X" gives 2, no argument 0).
// Further arguments are not read.
void ReadCommandLine(Visit& visit, const std::vector<std::string>& arguments);

}  // namespace vtr
