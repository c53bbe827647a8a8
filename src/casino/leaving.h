#pragma once

#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Chips in hand back into BBS credits (the "Convert Chips" command, and leaving).
CommandResult ConvertChips(Visit& visit);
// The end of a normal visit: chips converted, then the visit committed.
void LeaveCasino(Visit& visit);
// What every end of an identified gambler's visit writes, whatever ended it: the chips in hand
// turned back into credits, both records written back, where the board takes them the visit's
// changes of its credits handed back, then the visit's line in today's list (unless it is there).
// Nothing is drawn and nothing waited for, so that it is on the disk at once after a hang-up or a
// signal. Stakes on the table are not chips in hand: an unfinished turn's stake is lost, as a
// played turn's would be.
void CommitVisit(Visit& visit);

}  // namespace vtr
