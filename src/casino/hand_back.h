#pragma once

#include <string>
#include <string_view>

#include "casino/drop_file.h"
#include "visit/visit.h"

namespace vtr {

// Synchronet takes a door's changes to its caller back from MODUSER.DAT, in the folder of the
// drop file, after the door ends (with its "Program Can Modify User Data" option on): line 1 a
// credit adjustment in bytes, line 9 a minute adjustment; blank lines change nothing.

// Whether the drop file's board takes the visit's changes back this way.
bool BoardTakesHandBack(const DropFileUser& caller);
// Where the hand-back of that drop file goes: MODUSER.DAT beside it (in lower case beside a drop
// file named in lower case).
std::filesystem::path HandBackFile(const std::filesystem::path& drop_file);
// The hand-back of a visit: the net change of the minutes and of the kilobytes (a kilobyte
// withdrawn from the bank is a credit gained, 1024 bytes), never more than the visit changed.
std::string HandBackText(const BoardHandBack& start, const BbsUserRecord& now);

// At the start of the visit: a hand-back left over from an earlier program is emptied, so that
// a visit that ends without committing hands back nothing.
void ClearHandBack(Visit& visit);
// At the commit, after both records are written: the visit's hand-back, written whole and synced.
void HandBackToBoard(Visit& visit);

}  // namespace vtr
