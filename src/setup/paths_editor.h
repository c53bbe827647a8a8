#pragma once

#include "setup/setup_session.h"

namespace vtr {

// The Paths screen: the BBS user file (key U), the BBS configuration file (R) and the drop files
// of nodes 1 to 4 (keys 1-4). Esc returns.
void RunPathsEditor(const SetupSession& session);

}  // namespace vtr
