/*
 * Keeps the arithmetic that moves minutes, file points, kilobytes and chips in and out of a
 * caller's credits. It works on a VisitCredits value, so a result can be computed in full before
 * anything in the visit changes; the overloads on Visit copy the credits out, run that arithmetic
 * and, when it changes something, copy them back with SetCredits. Colour and credit source
 * together choose the field: a Synchronet balance, the day's kilobytes or a 16-bit field of the
 * user record. The door's time limit is no part of the value, so the functions that settle chips
 * on the visit update it separately, after the credits are back.
 */
#include "bank/credits.h"

#include <algorithm>
#include <limits>

#include "common/clamp.h"

namespace vtr {

namespace {

// Any colour but kRed lands on file points, so callers must have dealt with kGreen before they
// come here.
int16_t& CreditField(BbsUserRecord& user, ChipColour colour) {
  return colour == kRed ? user.TimeLeft : user.FilePoints;
}

int16_t CreditField(const BbsUserRecord& user, ChipColour colour) {
  return colour == kRed ? user.TimeLeft : user.FilePoints;
}

// On Synchronet minutes and kilobytes are the board's balances; file points stay in the record.
bool OnSynchronetBalance(const VisitCredits& credits, ChipColour colour) {
  return credits.source == CreditSource::kSynchronet && colour != kBlue;
}

// Valid only after OnSynchronetBalance has said yes: kBlue would fall through to the kilobytes.
BoardCredit& BalanceOf(VisitCredits& credits, ChipColour colour) {
  return colour == kRed ? credits.synchronet.minutes : credits.synchronet.kilobytes;
}

const BoardCredit& BalanceOf(const VisitCredits& credits, ChipColour colour) {
  return colour == kRed ? credits.synchronet.minutes : credits.synchronet.kilobytes;
}

// The credits a colour's chips buy back; the chips that make no whole credit are lost. A colour
// whose rate is 0 cannot be divided: it buys nothing and its chips (normally none, since such
// chips cannot be bought) stay in hand.
int64_t TakeChips(VisitCredits& credits, ChipColour colour, uint8_t rate) {
  if (rate == 0) return 0;
  // Whole division drops the remainder: 25 chips at rate 10 give 2 credits, and the 5 left over
  // vanish when the hand is emptied below.
  const int64_t returned = credits.ChipsInHand[colour] / rate;
  credits.ChipsInHand[colour] = 0;
  return returned;
}

}  // namespace

VisitCredits VisitCreditsOf(const Visit& visit) {
  return {visit.board_credits.source, visit.user, visit.KbLeftToday, visit.board_credits.synchronet,
          visit.ChipsInHand};
}

// The source is not written back, since none of the arithmetic changes it.
void SetCredits(Visit& visit, const VisitCredits& credits) {
  visit.user = credits.user;
  visit.KbLeftToday = credits.KbLeftToday;
  visit.board_credits.synchronet = credits.synchronet;
  visit.ChipsInHand = credits.ChipsInHand;
}

int32_t CreditOf(const VisitCredits& credits, ChipColour colour) {
  if (OnSynchronetBalance(credits, colour)) {
    const BoardCredit& balance = BalanceOf(credits, colour);
    if (!balance.at_login) return 0;
    // The sum can fall below 0 or pass 32 bits, so it is clamped here for the reader only; the
    // stored change keeps its full value.
    return int32_t(std::clamp<int64_t>(*balance.at_login + balance.change, 0,
                                       std::numeric_limits<int32_t>::max()));
  }
  if (colour == kGreen) return credits.KbLeftToday;
  return CreditField(credits.user, colour);
}

void TakeCredit(VisitCredits& credits, ChipColour colour, int32_t amount) {
  if (OnSynchronetBalance(credits, colour)) {
    BalanceOf(credits, colour).change -= amount;
    return;
  }
  if (colour == kGreen) {
    // Widened before adding so that the sum cannot wrap. The stored count is held to 16 bits,
    // while KbLeftToday still drops by the whole amount.
    const int64_t downloaded = int64_t{credits.user.DownloadedKbToday} + amount;
    credits.user.DownloadedKbToday = ClampToU16(downloaded);
    credits.KbLeftToday -= amount;
    return;
  }
  int16_t& credit = CreditField(credits.user, colour);
  credit = ClampToI16(int64_t{credit} - amount);
}

int32_t CreditRoom(const VisitCredits& credits, ChipColour colour) {
  if (OnSynchronetBalance(credits, colour)) return kMaxHolding;
  if (colour == kGreen) return credits.user.DownloadedKbToday;
  // A negative credit has more room than the ceiling itself: at -5 it can take 32772 and end at
  // 32767.
  return RoomUnder(kMaxCredit, CreditField(credits.user, colour));
}

void GiveCredit(VisitCredits& credits, ChipColour colour, int64_t amount) {
  if (OnSynchronetBalance(credits, colour)) {
    BalanceOf(credits, colour).change += amount;
    return;
  }
  if (colour == kGreen) {
    const uint16_t before = credits.user.DownloadedKbToday;
    const uint16_t after = ClampToU16(int64_t{before} - amount);
    credits.user.DownloadedKbToday = after;
    // Only what the downloads really lost is added: with 30 downloaded and 50 given, the count
    // goes to 0 and KbLeftToday grows by 30, not 50.
    credits.KbLeftToday += static_cast<int32_t>(int64_t{before} - after);
    return;
  }
  int16_t& credit = CreditField(credits.user, colour);
  // Summed in 64 bits, then cut at the ceiling: 32760 plus 20 stops at 32767 and the other 13 are
  // lost. Callers that must not lose any compare with CreditRoom first.
  const int64_t sum = int64_t{credit} + amount;
  credit = ClampToI16(std::min<int64_t>(sum, kMaxCredit));
}

// Works on its own copy. A second pass adds nothing, because the first empties each hand that has
// a rate and a hand of rate 0 buys nothing.
VisitCredits WithChipsReturned(VisitCredits credits, const ByColour<uint8_t>& chip_rates) {
  for (ChipColour colour : {kRed, kBlue, kGreen}) {
    GiveCredit(credits, colour, TakeChips(credits, colour, chip_rates[colour]));
  }
  return credits;
}

CommittedHoldings AsCommitted(const VisitCredits& credits, GamblerRecord gambler,
                              const ByColour<uint8_t>& chip_rates) {
  CommittedHoldings committed{WithChipsReturned(credits, chip_rates), gambler};
  SynchronetCredits& synchronet = committed.credits.synchronet;
  // Limited by what the account still holds, so the subtraction below cannot wrap: 500 deposited
  // against a holding of 300 moves 300 back.
  const int32_t held = std::min<int32_t>(synchronet.deposited_kilobytes, gambler.Account[kGreen]);
  committed.gambler.Account[kGreen] = uint16_t(gambler.Account[kGreen] - held);
  synchronet.kilobytes.change += held;
  // Cleared so that settling the result again does not move the same kilobytes a second time.
  synchronet.deposited_kilobytes = 0;
  return committed;
}

void SettleForCommit(Visit& visit) {
  const CommittedHoldings committed =
      AsCommitted(VisitCreditsOf(visit), visit.gambler, visit.setup.ChipRate);
  SetCredits(visit, committed.credits);
  visit.gambler = committed.gambler;
  // Must follow SetCredits, as TimeLeft only then includes the minutes bought back with red chips.
  if (MinutesAreTheVisitsTime(visit)) visit.door.time.MinutesLeft = visit.user.TimeLeft;
}

int32_t TransferableHolding(const Visit& visit, ChipColour colour) {
  const int32_t holding = visit.gambler.Account[colour];
  if (colour != kGreen) return holding;
  // With 1000 in the account and 300 of them deposited in this visit, 700 may leave.
  return std::max(0, holding - visit.board_credits.synchronet.deposited_kilobytes);
}

void NoteDeposited(Visit& visit, ChipColour colour, int32_t amount) {
  if (colour != kGreen || visit.board_credits.source != CreditSource::kSynchronet) return;
  visit.board_credits.synchronet.deposited_kilobytes += amount;
}

void NoteTakenFromAccount(Visit& visit, ChipColour colour, int32_t amount) {
  if (colour != kGreen) return;
  int32_t& held = visit.board_credits.synchronet.deposited_kilobytes;
  // Takings count against this visit's deposits first: after a deposit of 300, taking 100 leaves
  // 200 counted and taking 500 leaves 0. Without this, AsCommitted could return kilobytes that
  // have already left the account, at the cost of older holdings.
  held = std::max(0, held - amount);
}

int32_t CreditOf(const Visit& visit, ChipColour colour) {
  return CreditOf(VisitCreditsOf(visit), colour);
}

void TakeCredit(Visit& visit, ChipColour colour, int32_t amount) {
  VisitCredits credits = VisitCreditsOf(visit);
  TakeCredit(credits, colour, amount);
  SetCredits(visit, credits);
}

int32_t CreditRoom(const Visit& visit, ChipColour colour) {
  return CreditRoom(VisitCreditsOf(visit), colour);
}

void GiveCredit(Visit& visit, ChipColour colour, int64_t amount) {
  VisitCredits credits = VisitCreditsOf(visit);
  GiveCredit(credits, colour, amount);
  SetCredits(visit, credits);
}

void ReturnChipsToCredits(Visit& visit) {
  SetCredits(visit, WithChipsReturned(VisitCreditsOf(visit), visit.setup.ChipRate));
  if (MinutesAreTheVisitsTime(visit)) visit.door.time.MinutesLeft = visit.user.TimeLeft;
}

bool MinutesAreTheVisitsTime(const Visit& visit) {
  return visit.board_credits.source == CreditSource::kBbsRecord;
}

bool BalanceKnown(const Visit& visit, ChipColour colour) {
  const VisitCredits credits = VisitCreditsOf(visit);
  // Colours that do not live in a Synchronet balance are known by definition; the others need the
  // value given at login, without which CreditOf reads 0.
  return !OnSynchronetBalance(credits, colour) || BalanceOf(credits, colour).at_login.has_value();
}

std::string_view CreditRoomRefusal(ChipColour colour) {
  if (colour == kGreen) return "Sorry Your Amount Exceeds Today's Downloads";
  return "Sorry Your BBS Account Can Not Take More   ";
}

int32_t RoomUnder(int32_t ceiling, int32_t holding) { return std::max(0, ceiling - holding); }

}  // namespace vtr
