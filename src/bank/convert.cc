#include "bank/convert.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "bank/bank_amounts.h"

namespace vtr {

namespace {

void Convert(Visit& visit, ChipColour colour) {
  GamblerRecord& gambler = visit.gambler;
  const int32_t amount =
      int32_t(AskBankAmount(visit.door, AmountPrompt::kConvert, gambler.Account[colour]));
  if (amount == 0) return;
  if (amount > gambler.Account[colour]) {
    WriteBankMessage(visit.door, "Sorry, Your Amount Exceeds Your Ownings ");
    return;
  }
  WriteBankMessage(visit.door, "One Moment, Converting                  ");
  int32_t& chips = visit.ChipsInHand[colour];
  const int64_t bought = int64_t{amount} * visit.setup.ChipRate[colour];
  chips =
      static_cast<int32_t>(std::min<int64_t>(chips + bought, std::numeric_limits<int32_t>::max()));
  gambler.Account[colour] -= uint16_t(amount);
}

}  // namespace

CommandResult BankConvert(Visit& visit, ChipColour colour) {
  // An empty account is told first, whatever the chip rate.
  if (visit.gambler.Account[colour] == 0) {
    WriteBankMessage(visit.door, "Sorry You Have No Funds                    ");
  } else if (visit.setup.ChipRate[colour] == 0) {
    WriteBankMessage(visit.door, "Sorry Can Not Convert To This Type Of Chips");
  } else {
    Convert(visit, colour);
  }
  return FinishBankCommand(visit.door, kShortBlank);
}

}  // namespace vtr
