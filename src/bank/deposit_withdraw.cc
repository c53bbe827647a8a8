#include "bank/deposit_withdraw.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "bank/bank_amounts.h"
#include "bank/credits.h"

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

// The visit's minutes follow Time deposits and withdrawals, within the range of the count.
void ChangeMinutesLeft(Visit& visit, ChipColour colour, int32_t change) {
  if (colour != kRed) return;
  int16_t& minutes = visit.door.state.MinutesLeft;
  minutes = static_cast<int16_t>(std::clamp<int32_t>(
      minutes + change, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// Kilobytes may be deposited while any are left to download; the day's maximum then decides
// through the amount. Minutes and file points need both a credit and room under the maximum.
std::optional<std::string_view> DepositRefusal(const Visit& visit, ChipColour colour) {
  const GamblerRecord& gambler = visit.gambler;
  if (colour == kGreen) {
    if (visit.KbLeftToday > 0) return std::nullopt;
    return visit.user.DownloadedKbToday == 0 ? kNoFunds : kDepositLimitReached;
  }
  if (CreditOf(visit, colour) <= 0) return kNoFunds;
  if (gambler.DepositedToday[colour] >= visit.setup.MaxDepositPerDay[colour]) {
    return kDepositLimitReached;
  }
  return std::nullopt;
}

int32_t DepositRoomToday(const Visit& visit, ChipColour colour) {
  return RoomUnder(visit.setup.MaxDepositPerDay[colour], visit.gambler.DepositedToday[colour]);
}

// An account never passes its maximum holding (at most 65535, the field's range).
int32_t AccountRoom(const Visit& visit, ChipColour colour) {
  return RoomUnder(visit.setup.MaxAccount[colour], visit.gambler.Account[colour]);
}

std::optional<std::string_view> DepositAmountRefusal(const Visit& visit, ChipColour colour,
                                                     int32_t amount) {
  if (amount > DepositRoomToday(visit, colour)) return kPassesDepositLimit;
  if (amount > CreditOf(visit, colour)) return kPassesOwnings;
  if (amount > AccountRoom(visit, colour)) return kPassesMaximumHolding;
  return std::nullopt;
}

void Deposit(Visit& visit, ChipColour colour) {
  const int32_t maximum = std::min(
      {DepositRoomToday(visit, colour), CreditOf(visit, colour), AccountRoom(visit, colour)});
  const int32_t amount = int32_t(AskBankAmount(visit.door, AmountPrompt::kPlain, maximum));
  if (amount == 0) return;
  if (auto refusal = DepositAmountRefusal(visit, colour, amount)) {
    WriteBankMessage(visit.door, *refusal);
    return;
  }
  TakeCredit(visit, colour, amount);
  visit.gambler.Account[colour] += uint16_t(amount);
  visit.gambler.DepositedToday[colour] += uint16_t(amount);
  ChangeMinutesLeft(visit, colour, -amount);
  WriteBankMessage(visit.door, kDepositDone);
}

int32_t WithdrawRoomToday(const Visit& visit, ChipColour colour) {
  return RoomUnder(visit.setup.MaxWithdrawPerDay[colour], visit.gambler.WithdrawnToday[colour]);
}

void Withdraw(Visit& visit, ChipColour colour) {
  const int32_t maximum =
      std::min({WithdrawRoomToday(visit, colour), int32_t{visit.gambler.Account[colour]},
                CreditRoom(visit, colour)});
  const int32_t amount = int32_t(AskBankAmount(visit.door, AmountPrompt::kPlain, maximum));
  if (amount == 0) return;
  std::optional<std::string_view> refusal = WithdrawalAmountRefusal(visit, colour, amount);
  // Only what the credit can take back in full is drawn.
  if (!refusal && amount > CreditRoom(visit, colour)) refusal = CreditRoomRefusal(colour);
  if (refusal) {
    WriteBankMessage(visit.door, *refusal);
    return;
  }
  visit.gambler.Account[colour] -= uint16_t(amount);
  GiveCredit(visit, colour, amount);
  visit.gambler.WithdrawnToday[colour] += uint16_t(amount);
  ChangeMinutesLeft(visit, colour, amount);
  WriteBankMessage(visit.door, kWithdrawDone);
}

}  // namespace

std::optional<std::string_view> WithdrawalRefusal(const Visit& visit, ChipColour colour) {
  if (visit.gambler.Account[colour] == 0) return kNoFunds;
  if (WithdrawRoomToday(visit, colour) == 0) return kWithdrawLimitReached;
  return std::nullopt;
}

std::optional<std::string_view> WithdrawalAmountRefusal(const Visit& visit, ChipColour colour,
                                                        int32_t amount) {
  if (amount > WithdrawRoomToday(visit, colour)) return kPassesWithdrawLimit;
  if (amount > visit.gambler.Account[colour]) return kPassesOwnings;
  return std::nullopt;
}

CommandResult BankDeposit(Visit& visit, ChipColour colour) {
  if (auto refusal = DepositRefusal(visit, colour)) {
    WriteBankMessage(visit.door, *refusal);
  } else {
    Deposit(visit, colour);
  }
  return FinishBankCommand(visit.door, kLongBlank);
}

CommandResult BankWithdraw(Visit& visit, ChipColour colour) {
  if (auto refusal = WithdrawalRefusal(visit, colour)) {
    WriteBankMessage(visit.door, *refusal);
  } else {
    Withdraw(visit, colour);
  }
  return FinishBankCommand(visit.door, kLongBlank);
}

}  // namespace vtr
