#include "bank/convert.h"

#include <algorithm>
#include <cstdint>

#include "bank/bank_amounts.h"
#include "bank/credits.h"
#include "common/clamp.h"

namespace vtr {

namespace {

// An empty account is told first, whatever the chip rate.
Refusal ConvertRefusal(const Visit& visit, ChipColour colour) {
  if (visit.gambler.Account[colour] == 0) return "Sorry You Have No Funds                    ";
  if (visit.setup.ChipRate[colour] == 0) return "Sorry Can Not Convert To This Type Of Chips";
  return std::nullopt;
}

void Convert(Visit& visit, ChipColour colour) {
  GamblerRecord& gambler = visit.gambler;
  TakeBankAmount(
      visit.door, AmountPrompt::kConvert, gambler.Account[colour],
      [&](int32_t amount) -> Refusal {
        if (amount > gambler.Account[colour]) return "Sorry, Your Amount Exceeds Your Ownings ";
        return std::nullopt;
      },
      [&](int32_t amount) {
        int32_t& chips = visit.ChipsInHand[colour];
        const int64_t bought = int64_t{amount} * visit.setup.ChipRate[colour];
        chips = ClampToI32(chips + bought);
        gambler.Account[colour] -= uint16_t(amount);
        NoteTakenFromAccount(visit, colour, amount);
      },
      "One Moment, Converting                  ");
}

}  // namespace

CommandResult BankConvert(Visit& visit, ChipColour colour) {
  return RunBankCommand(
      visit.door, ConvertRefusal(visit, colour), [&] { Convert(visit, colour); }, kShortBlank);
}

}  // namespace vtr
