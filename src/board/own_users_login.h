#pragma once

#include <string>

#include "common/own_users.h"
#include "visit/visit.h"

namespace vtr {

// The caller on a board whose users the door keeps itself: the drop file's user, with no name
// asked. A caller seen for the first time is added to the door's user file with the configured
// file points. Every visit starts the record afresh from the drop file: the minutes left and the
// security level; on the first visit of a day the
// day's downloads go back to 0, as a BBS does. Where the board takes credits back, the visit's
// hand-back is prepared. A visit without a usable drop file, or on a user file cut short, is
// refused: the reason goes to standard error and PROG_ERR.LOG, and nothing is written.
void FindOwnUser(Visit& visit, const OwnUsersConfig& own);
// Refuses a visit on such a board before anything is written: the reason on standard error and
// in PROG_ERR.LOG, a word to the caller, exit code 0.
[[noreturn]] void RefuseOwnUsersVisit(Visit& visit, const std::string& reason);

}  // namespace vtr
