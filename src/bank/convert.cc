#include "bank/convert.h"

#include <algorithm>
#include <cstdint>

#include "bank/bank_amounts.h"
#include "bank/credits.h"
#include "common/clamp.h"
#include "door/message_line.h"
#include "screen/message_line.h"

namespace vtr {

namespace {

// An empty account is told first, whatever the chip rate.
Refusal ConvertRefusal(const Visit& visit, ChipColour colour) {
  if (visit.gambler.Account[colour] == 0) return "Sorry You Have No Funds                    ";
  // At a rate of 0 the holding would be taken and no chips given for it.
  if (visit.setup.ChipRate[colour] == 0) return "Sorry Can Not Convert To This Type Of Chips";
  return std::nullopt;
}

// Gives the last column of the message line it left a character in.
int Convert(Visit& visit, ChipColour colour) {
  GamblerRecord& gambler = visit.gambler;
  return TakeBankAmount(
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
  int last_column = 0;
  if (Refusal refusal = ConvertRefusal(visit, colour)) {
    ShowMessage(visit.door, *refusal);
    last_column = LastColumnOf(*refusal);
  } else {
    last_column = Convert(visit, colour);
  }
  // The ending's blanks cover what the conversion left on the line: a message or an amount that
  // reaches past them would otherwise leave its last characters beside the waiting text.
  const int blanks = std::max(kShortBlank, last_column - kMessageColumn + 1);
  return FinishBankCommand(visit.door, blanks);
}

}  // namespace vtr
