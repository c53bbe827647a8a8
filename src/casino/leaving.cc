#include "casino/leaving.h"

#include <chrono>
#include <cstdint>

#include "bank/credits.h"
#include "casino/todays_list.h"
#include "door/door.h"
#include "platform/process/errors.h"
#include "screen/screen_text.h"
#include "store/data_files.h"

namespace vtr {

CommandResult ConvertChips(Visit& visit) {
  Door& door = visit.door;
  WriteMessage(door, "Please Wait Converting Chips         ");
  ReturnChipsToCredits(visit);
  ParkCursor(door);
  DoorDelay(door, std::chrono::milliseconds(1000));
  WriteMessage(door, "Waiting For Your Command             ");
  ParkCursor(door);
  return CommandResult::MenuAsItWas();
}

void LeaveCasino(Visit& visit) {
  ConvertChips(visit);
  CommitVisit(visit);
}

void CommitVisit(Visit& visit) {
  SettleForCommit(visit);
  if (CommitOwnRecords(visit) == CommitEnd::kLeftForNextStart) {
    ReportToSysop(visit.door, "the records of " + visit.user.Name +
                                  " stayed locked by another node; JOURNAL.VTR holds the visit "
                                  "for the next start to finish");
  }
  // Today's list only shows who came: it follows the records that hold credits, so that a disk
  // too full for one more line still takes the credits back in place. A list another node keeps
  // locked goes without this visit's line.
  if (visit.listed_today) return;
  try {
    AppendTodayRecord(visit);
  } catch (const LockUnavailable&) {
    ReportToSysop(visit.door, "today's list stayed locked by another node; the visit of " +
                                  visit.user.Name + " is not in it");
  }
}

}  // namespace vtr
