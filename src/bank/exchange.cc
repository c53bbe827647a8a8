#include "bank/exchange.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bank/bank_amounts.h"
#include "bank/credits.h"
#include "common/text.h"
#include "door/input.h"
#include "screen/key_prompt.h"
#include "screen/screen_text.h"

namespace vtr {

namespace {

constexpr std::string_view kWaiting = "Waiting For Your Command                   ";
constexpr std::string_view kNoFunds = "Sorry You Have No Funds                 ";
constexpr std::string_view kPassesExchangeLimit = "Sorry Amount Exceeds The Exchange Limit    ";
constexpr std::string_view kNotExchanged = "Sorry Can Not Exchange Into This Credit    ";
constexpr std::string_view kDepositedThisVisit = "Sorry, This Visit's Deposits Stay Yours";
constexpr std::string_view kExchangeDone = "One Moment, Exchanging                                ";

// One target the choice prompt offers: its key and name, its credit and its rate in
// SetupRecord.ExchangeRate.
struct ExchangeTarget {
  char key;
  std::string_view name;
  ChipColour credit;
  int rate_index;
};

using ExchangeTargets = std::array<ExchangeTarget, 2>;

constexpr std::string_view kTimeName = "Time";
constexpr std::string_view kFilePointsName = "File Points";
constexpr std::string_view kKilobytesName = "Kilobytes";

// By source kind: Time, File Points, Kilobytes.
constexpr std::array<ExchangeTargets, kColours> kSources{{
    {{{'F', kFilePointsName, kBlue, 0}, {'K', kKilobytesName, kGreen, 1}}},
    {{{'T', kTimeName, kRed, 2}, {'K', kKilobytesName, kGreen, 3}}},
    {{{'T', kTimeName, kRed, 4}, {'F', kFilePointsName, kBlue, 5}}},
}};

// "Please Choose : [F] - File Points  [K] - Kilobytes ", the two targets in their order.
std::string ChoicePrompt(const ExchangeTargets& targets) {
  return KeyPrompt({{targets[0].key, targets[0].name}, {targets[1].key, targets[1].name}},
                   {.lead = "Please Choose : ", .trailing_blanks = 1});
}

// Only one of the two offered letters leaves the prompt; every other key is ignored.
ExchangeTarget ChooseTarget(const Visit& visit, const ExchangeTargets& targets) {
  Door& door = visit.door;
  // The prompt carries its own colours.
  WriteAt(door, kMessagePlace, kPromptColour, ChoicePrompt(targets));
  for (;;) {
    const char key = UpperCase(std::string(1, DoorReadKey(door)))[0];
    for (const ExchangeTarget& target : targets) {
      if (key == target.key) {
        ParkCursor(door);
        return target;
      }
    }
  }
}

// The most of the source holding whose value the target credit takes in full; none at a rate of
// 0 or below, which would give nothing (or take) for the holding.
int32_t CreditLimit(const Visit& visit, const ExchangeTarget& target) {
  const int32_t rate = visit.setup.ExchangeRate[target.rate_index];
  if (rate <= 0) return 0;
  return CreditRoom(visit, target.credit) / rate;
}

Refusal AmountRefusal(const Visit& visit, ChipColour source, const ExchangeTarget& target,
                      int32_t amount) {
  if (amount > visit.gambler.Account[source]) return kPassesOwnings;
  if (amount > TransferableHolding(visit, source)) return kDepositedThisVisit;
  if (amount > visit.setup.MaxExchange[source]) return kPassesExchangeLimit;
  if (visit.setup.ExchangeRate[target.rate_index] <= 0) return kNotExchanged;
  if (amount > CreditLimit(visit, target)) return CreditRoomRefusal(target.credit);
  return std::nullopt;
}

void Exchange(Visit& visit, ChipColour source) {
  const ExchangeTarget target = ChooseTarget(visit, kSources[source]);
  const int32_t maximum =
      std::min({int32_t{visit.gambler.Account[source]}, int32_t{visit.setup.MaxExchange[source]},
                CreditLimit(visit, target)});
  TakeBankAmount(
      visit.door, AmountPrompt::kExchange, maximum,
      [&](int32_t amount) { return AmountRefusal(visit, source, target, amount); },
      [&](int32_t amount) {
        const int32_t rate = visit.setup.ExchangeRate[target.rate_index];
        GiveCredit(visit, target.credit, int64_t{amount} * rate);
        visit.gambler.Account[source] -= uint16_t(amount);
      },
      kExchangeDone);
}

}  // namespace

CommandResult BankExchange(Visit& visit, ChipColour source) {
  Refusal refusal;
  if (visit.gambler.Account[source] == 0) refusal = kNoFunds;
  return RunBankCommand(
      visit.door, refusal, [&] { Exchange(visit, source); }, kShortBlank, kWaiting);
}

}  // namespace vtr
