#include "casino/leaving.h"

#include <chrono>
#include <cstdint>

#include "bank/credits.h"
#include "casino/hand_back.h"
#include "casino/todays_list.h"
#include "door/door.h"
#include "platform/errors.h"
#include "screen/screen_text.h"
#include "visit/data_files.h"

namespace vtr {

namespace {

// The credits a colour's chips buy back; the chips that make no whole credit are lost. A colour
// whose rate is 0 cannot be divided: it buys nothing and its chips (normally none, since such
// chips cannot be bought) stay in hand.
int64_t TakeCredits(Visit& visit, ChipColour colour) {
  const uint8_t rate = visit.setup.ChipRate[colour];
  if (rate == 0) return 0;
  const int64_t credits = visit.ChipsInHand[colour] / rate;
  visit.ChipsInHand[colour] = 0;
  return credits;
}

}  // namespace

void ReturnChipsToCredits(Visit& visit) {
  // Minutes and file points stop at 32767; kilobytes won back lower the day's downloads.
  GiveCredit(visit, kRed, TakeCredits(visit, kRed));
  // From now on the door's time limit is the BBS time left.
  visit.door.time.MinutesLeft = visit.user.TimeLeft;
  GiveCredit(visit, kBlue, TakeCredits(visit, kBlue));
  GiveCredit(visit, kGreen, TakeCredits(visit, kGreen));
}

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
  ReturnChipsToCredits(visit);
  if (CommitOwnRecords(visit) == CommitEnd::kLeftForNextStart) {
    ReportToSysop(visit.door, "the records of " + visit.user.Name +
                                  " stayed locked by another node; JOURNAL.VTR holds the visit "
                                  "for the next start to finish");
  }
  HandBackToBoard(visit);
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
