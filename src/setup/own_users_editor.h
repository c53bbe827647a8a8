#pragma once

#include "setup/setup_session.h"

namespace vtr {

// The Own Users screen (key O of the main menu), for a board whose users the door keeps: N the
// file points of a caller's first record; 1 to 7 a band of security levels, its kilobytes (K),
// minutes (M) and file points (F) a day, the row in turn or, after a column key, one cell.
// Writing a band writes every level in it. On a board with a BBS user file it says what it is
// for and changes nothing. Esc returns.
void RunOwnUsersEditor(const SetupSession& session);

}  // namespace vtr
