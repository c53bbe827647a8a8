#pragma once

#include <cstdint>

#include "bank/bank_amounts.h"
#include "common/chips.h"
#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// BBS credits into the bank account of their colour, within the day's deposit maximum and the
// maximum account holding. A Time deposit shortens the visit by as many minutes.
CommandResult BankDeposit(Visit& visit, ChipColour colour);
// Account holdings back into the BBS credits, within the day's withdrawal maximum and what the
// credit can take back in full. A Time withdrawal lengthens the visit by as many minutes.
CommandResult BankWithdraw(Visit& visit, ChipColour colour);

// Why nothing can be drawn from the account today (it is empty, or the day's withdrawal maximum is
// reached); a gift counts as a withdrawal.
Refusal WithdrawalRefusal(const Visit& visit, ChipColour colour);
// Why an amount cannot be drawn from the account: it would pass the day's withdrawal maximum, or
// it is more than the holding.
Refusal WithdrawalAmountRefusal(const Visit& visit, ChipColour colour, int32_t amount);

}  // namespace vtr
