#pragma once

#include <functional>

#include "platform/process/result.h"
#include "setup/setup_session.h"

namespace vtr {

// Saves the edited record, or fails with why not.
using SaveSetup = std::function<Status()>;

// The main menu: G Games, B Bank, P Paths, E Exchange and O Own Users open their editors, after
// which the menu is shown again; X saves and ends it. A save that fails is told on the main screen,
// and the menu goes on with the edits kept: X tries again, Ctrl-C leaves without saving.
void RunMainMenu(SetupSession& session, const SaveSetup& save);
// The same without a save: X ends it, and the caller saves the record.
void RunMainMenu(SetupSession& session);

}  // namespace vtr
