#pragma once

#include <cstdint>
#include <string_view>

#include "common/chips.h"
#include "visit/visit.h"

namespace vtr {

// The credit behind each chip colour depends on the board (CreditSource):
// - a board with a BBS user file, and a board that takes nothing back (the casino's own credits
//   in the door's user record): Time is BbsUserRecord.TimeLeft, File Points
//   BbsUserRecord.FilePoints, Kilobytes the visit's KbLeftToday together with
//   BbsUserRecord.DownloadedKbToday;
// - Synchronet: Time is the minute bank and Kilobytes the credits (1024 to the kilobyte), as the
//   command line gave them and the visit has changed them; File Points as above.

// Minutes and file points are signed 16-bit fields of the BBS user record.
inline constexpr int32_t kMaxCredit = 32767;
// An account holding is an unsigned 16-bit field of the gambler record.
inline constexpr int32_t kMaxHolding = 65535;

// The credits a visit moves, as one value: what the credit arithmetic below works on.
struct VisitCredits {
  CreditSource source = CreditSource::kBbsRecord;
  BbsUserRecord user;
  int32_t KbLeftToday = 0;
  SynchronetCredits synchronet;
  ByColour<int32_t> ChipsInHand{};
};
VisitCredits VisitCreditsOf(const Visit& visit);
// The credits back into the visit (the door's time limit is not touched).
void SetCredits(Visit& visit, const VisitCredits& credits);

// What the caller may move into the bank: the minutes or file points, or the kilobytes left to
// download today; on Synchronet the minute bank or the whole kilobytes of the credits, 0 when the
// command line did not give the balance.
int32_t CreditOf(const VisitCredits& credits, ChipColour colour);
// Moves `amount` (no more than CreditOf) out of the credit; kilobytes count as downloaded.
void TakeCredit(VisitCredits& credits, ChipColour colour, int32_t amount);
// The most the credit can take back in full: minutes and file points up to 32767, kilobytes no
// more than were downloaded today; on Synchronet, whose minute bank and credits have no such
// ceiling, the largest holding.
int32_t CreditRoom(const VisitCredits& credits, ChipColour colour);
// Adds `amount` to the credit as far as it can take it: minutes and file points stop at 32767;
// kilobytes lower today's downloads, never below 0, and KbLeftToday grows by exactly what the
// downloads lost; on Synchronet the balance grows by the whole amount.
void GiveCredit(VisitCredits& credits, ChipColour colour, int64_t amount);
// The credits with the chips in hand back in them, the chips that make no whole credit lost (a
// colour of rate 0 keeps its chips). Both the leave and a gift in mid-visit count the chips back
// this one way.
VisitCredits WithChipsReturned(VisitCredits credits, const ByColour<uint8_t>& chip_rates);

// The visit's holdings as a commit writes them: the chips in hand back in credits and, on
// Synchronet, the kilobytes the visit deposited and still holds back in the credits (taken from
// the Kilobytes account). Both the leave and a gift in mid-visit commit by this one function.
struct CommittedHoldings {
  VisitCredits credits;
  GamblerRecord gambler;
};
CommittedHoldings AsCommitted(const VisitCredits& credits, GamblerRecord gambler,
                              const ByColour<uint8_t>& chip_rates);
// The visit made what AsCommitted gives (the leave's last step before its commit).
void SettleForCommit(Visit& visit);
// Of the kilobytes the account holds, those not deposited in this visit: what may leave the
// account other than back into the credits (a gift, an exchange).
int32_t TransferableHolding(const Visit& visit, ChipColour colour);
// A deposit, a withdrawal or a conversion of the kind, as the Synchronet credits keep count of
// what the visit deposited.
void NoteDeposited(Visit& visit, ChipColour colour, int32_t amount);
void NoteTakenFromAccount(Visit& visit, ChipColour colour, int32_t amount);

// The same on the visit itself.
int32_t CreditOf(const Visit& visit, ChipColour colour);
void TakeCredit(Visit& visit, ChipColour colour, int32_t amount);
int32_t CreditRoom(const Visit& visit, ChipColour colour);
void GiveCredit(Visit& visit, ChipColour colour, int64_t amount);
// Chips in hand back into credits; where the BBS record's minutes are the board's time, the
// door's time limit is from then on the BBS time left.
void ReturnChipsToCredits(Visit& visit);
// Whether the bank's minutes are the minutes left of this visit (a board with a BBS user file):
// only there does a Time deposit shorten the visit and a withdrawal lengthen it.
bool MinutesAreTheVisitsTime(const Visit& visit);
// Whether the board told the balance the colour's deposits come from (always, but on Synchronet
// with an old command line).
bool BalanceKnown(const Visit& visit, ChipColour colour);

// The answer to an amount that the credit could not take back in full.
std::string_view CreditRoomRefusal(ChipColour colour);

// The room an account has left under a ceiling (0 when the holding already reaches it).
int32_t RoomUnder(int32_t ceiling, int32_t holding);

}  // namespace vtr
