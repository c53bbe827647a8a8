#pragma once

#include <string>
#include <vector>

#include "visit/visit.h"

namespace vtr {

// `vantorra NODE [DROPFILE]`: the node argument and the drop file's path as given (arguments[0]
// is the program's own path), and `NodeNumber`, the node argument's leading number in 8 bits
// ("2X" gives 2, no argument 0). Further arguments are not read. `--compact`, wherever it stands,
// asks for the compact stream for slow lines.
void ReadCommandLine(Visit& visit, const std::vector<std::string>& arguments);

}  // namespace vtr
