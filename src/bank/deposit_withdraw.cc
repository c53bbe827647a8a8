/*
 * Carries out deposits and withdrawals between a caller's credits and the bank account of one
 * colour. Each command first asks for a refusal that needs no amount, then offers the smallest of
 * the limits that apply as the maximum, and checks the typed amount against those limits one by
 * one so that the answer names the one it passes. Only an amount that clears them all reaches the
 * carry-out, which updates credit, account, daily count, Synchronet count and visit time together.
 * The carry-outs do no checks of their own and rely on that order.
 */
#include "bank/deposit_withdraw.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "bank/bank_amounts.h"
#include "bank/credits.h"
#include "common/clamp.h"

namespace vtr {

namespace {

constexpr std::string_view kNoFunds = "Sorry You Have No Funds                  ";
constexpr std::string_view kDepositLimitReached = "Sorry You Have Reached Your Deposit Limit";
constexpr std::string_view kPassesDepositLimit = "Sorry Your Amount Exceeds Your Deposit Limit";
constexpr std::string_view kPassesMaximumHolding =
    "Sorry Your Amount Exceeds The Maximum Account Holding";
constexpr std::string_view kDepositDone = "One Moment, Deposit Is Being Processed";
constexpr std::string_view kWithdrawLimitReached = "Sorry You Have Reached Your Withdrawel Limit";
constexpr std::string_view kPassesWithdrawLimit = "Sorry Your Amount Exceeds Your Withdrawel Limit";
constexpr std::string_view kWithdrawDone = "One Moment, Withdrawel Is Being Processed";
// Synchronet run by a command line without the balance the deposit would come from.
constexpr std::string_view kBalanceNotGiven = "Sorry, The BBS Did Not Tell This Balance";

// Where the bank's minutes are the visit's own, the visit's minutes follow Time deposits and
// withdrawals, within the range of the count. Elsewhere the board's time limit stands as it is.
void ChangeMinutesLeft(const Visit& visit, ChipColour colour, int32_t change) {
  // The visit is const, but its door is reached through it by reference, so the time can still be
  // changed here.
  if (colour != kRed || !MinutesAreTheVisitsTime(visit)) return;
  int16_t& minutes = visit.door.time.MinutesLeft;
  // Clamped because the minutes are a 16-bit count: 32760 left plus 20 withdrawn stays at 32767.
  minutes = ClampToI16(int64_t{minutes} + change);
}

// Kilobytes may be deposited while any are left to download; the day's maximum then decides
// through the amount. Minutes and file points need both a credit and room under the maximum.
Refusal DepositRefusal(const Visit& visit, ChipColour colour) {
  // Comes first, since an unknown balance reads as 0 and would otherwise be answered as having no
  // funds.
  if (!BalanceKnown(visit, colour)) return kBalanceNotGiven;
  if (colour == kGreen && visit.board_credits.source == CreditSource::kSynchronet) {
    // The day's deposit limit is not looked at here; once it is used up, the prompt shows a
    // maximum of 0 and any amount is refused.
    return CreditOf(visit, colour) > 0 ? Refusal{} : Refusal{kNoFunds};
  }
  if (colour == kGreen) {
    if (visit.KbLeftToday > 0) return std::nullopt;
    // Deposited kilobytes count as downloaded, so none left with some downloaded means the day is
    // used up, while none left and none downloaded means there was nothing to begin with.
    return visit.user.DownloadedKbToday == 0 ? kNoFunds : kDepositLimitReached;
  }
  if (CreditOf(visit, colour) <= 0) return kNoFunds;
  if (visit.gambler.DepositedToday[colour] >= visit.setup.MaxDepositPerDay[colour]) {
    return kDepositLimitReached;
  }
  return std::nullopt;
}

int32_t DepositRoomToday(const Visit& visit, ChipColour colour) {
  // Gives 0, not a negative number, if today's count already stands above the limit.
  return RoomUnder(visit.setup.MaxDepositPerDay[colour], visit.gambler.DepositedToday[colour]);
}

// An account never passes its maximum holding (at most 65535, the field's range).
int32_t AccountRoom(const Visit& visit, ChipColour colour) {
  return RoomUnder(visit.setup.MaxAccount[colour], visit.gambler.Account[colour]);
}

// The order decides the message when several limits are passed: with 50 left for the day and a
// credit of 80, an amount of 100 is answered with the deposit limit.
Refusal DepositAmountRefusal(const Visit& visit, ChipColour colour, int32_t amount) {
  if (amount > DepositRoomToday(visit, colour)) return kPassesDepositLimit;
  if (amount > CreditOf(visit, colour)) return kPassesOwnings;
  if (amount > AccountRoom(visit, colour)) return kPassesMaximumHolding;
  return std::nullopt;
}

void Deposit(Visit& visit, ChipColour colour) {
  // A full account is not refused beforehand; it shows here as a maximum of 0.
  const int32_t maximum = std::min(
      {DepositRoomToday(visit, colour), CreditOf(visit, colour), AccountRoom(visit, colour)});
  TakeBankAmount(
      visit.door, AmountPrompt::kPlain, maximum,
      [&](int32_t amount) { return DepositAmountRefusal(visit, colour, amount); },
      [&](int32_t amount) {
        TakeCredit(visit, colour, amount);
        // Neither 16-bit sum can wrap, because the amount has been held to the room left in the
        // account and in the day.
        visit.gambler.Account[colour] += uint16_t(amount);
        visit.gambler.DepositedToday[colour] += uint16_t(amount);
        // Lets a commit put these kilobytes back into the Synchronet credits; for other colours
        // and boards the call does nothing.
        NoteDeposited(visit, colour, amount);
        ChangeMinutesLeft(visit, colour, -amount);
      },
      kDepositDone);
}

int32_t WithdrawRoomToday(const Visit& visit, ChipColour colour) {
  return RoomUnder(visit.setup.MaxWithdrawPerDay[colour], visit.gambler.WithdrawnToday[colour]);
}

// Only what the credit can take back in full is drawn.
Refusal WithdrawAmountRefusal(const Visit& visit, ChipColour colour, int32_t amount) {
  // The bank's own limits are tested before the credit's room. With 300 left for the day, 500 in
  // the account and room for 120, an amount of 400 passes the withdrawal limit, while 200 fails
  // only on the room.
  if (Refusal refusal = WithdrawalAmountRefusal(visit, colour, amount)) return refusal;
  if (amount > CreditRoom(visit, colour)) return CreditRoomRefusal(colour);
  return std::nullopt;
}

void Withdraw(Visit& visit, ChipColour colour) {
  // Includes the credit's room, so the maximum can be 0 although the account holds something, for
  // instance kilobytes when none were downloaded today.
  const int32_t maximum =
      std::min({WithdrawRoomToday(visit, colour), int32_t{visit.gambler.Account[colour]},
                CreditRoom(visit, colour)});
  TakeBankAmount(
      visit.door, AmountPrompt::kPlain, maximum,
      [&](int32_t amount) { return WithdrawAmountRefusal(visit, colour, amount); },
      [&](int32_t amount) {
        // Cannot go below 0, as the amount was checked against the holding.
        visit.gambler.Account[colour] -= uint16_t(amount);
        // Keeps the count of this visit's deposits in step with the account, so that kilobytes
        // given back just below are not returned again at the commit.
        NoteTakenFromAccount(visit, colour, amount);
        GiveCredit(visit, colour, amount);
        visit.gambler.WithdrawnToday[colour] += uint16_t(amount);
        ChangeMinutesLeft(visit, colour, amount);
      },
      kWithdrawDone);
}

}  // namespace

// An empty account is told before a used-up day when both hold. The credit's room plays no part
// here or in WithdrawalAmountRefusal; WithdrawAmountRefusal adds it for withdrawals.
Refusal WithdrawalRefusal(const Visit& visit, ChipColour colour) {
  if (visit.gambler.Account[colour] == 0) return kNoFunds;
  if (WithdrawRoomToday(visit, colour) == 0) return kWithdrawLimitReached;
  return std::nullopt;
}

Refusal WithdrawalAmountRefusal(const Visit& visit, ChipColour colour, int32_t amount) {
  if (amount > WithdrawRoomToday(visit, colour)) return kPassesWithdrawLimit;
  if (amount > visit.gambler.Account[colour]) return kPassesOwnings;
  return std::nullopt;
}

CommandResult BankDeposit(Visit& visit, ChipColour colour) {
  // The refusal is worked out before RunBankCommand starts, and the lambda with its prompt runs
  // only when there is none.
  return RunBankCommand(
      visit.door, DepositRefusal(visit, colour), [&] { Deposit(visit, colour); }, kLongBlank);
}

CommandResult BankWithdraw(Visit& visit, ChipColour colour) {
  return RunBankCommand(
      visit.door, WithdrawalRefusal(visit, colour), [&] { Withdraw(visit, colour); }, kLongBlank);
}

}  // namespace vtr
