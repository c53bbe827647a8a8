#pragma once

#include "setup/setup_session.h"

namespace vtr {

// The main menu: G Games, B Bank, P Paths and E Exchange open their editors, after which the
// menu is shown again; X ends it, and the caller then saves the record.
void RunMainMenu(SetupSession& session);

}  // namespace vtr
