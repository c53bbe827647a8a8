#include "bank/loans.h"

#include <algorithm>

#include "bank/bank_amounts.h"
#include "bank/credits.h"
#include "common/clamp.h"

namespace vtr {

namespace {

// How much of `loan` the credit covers. A credit below zero covers nothing.
int32_t Covered(uint16_t loan, int32_t credit) {
  if (credit <= 0) return 0;
  return std::min<int32_t>(loan, credit);
}

// What one loan may be at most.
int32_t LoanMaximum(const Visit& visit, ChipColour colour) {
  const GamblerRecord& gambler = visit.gambler;
  const uint16_t ratio = visit.setup.LoanRatio[colour];
  // Besides allowing no loan, this keeps the division below from dividing by zero.
  if (ratio == 0) return 0;
  // A holding of 1000 at a ratio of 4 allows 250; with a debt ceiling of 300 and 100 already owed,
  // only 200 remain, and 200 is the result.
  return std::min({int32_t{gambler.Account[colour]} / ratio,
                   RoomUnder(visit.setup.MaxLoan[colour], gambler.Loan[colour]),
                   RoomUnder(kMaxHolding, gambler.Account[colour])});
}

void Borrow(Visit& visit, ChipColour colour, int32_t maximum) {
  TakeBankAmount(
      visit.door, AmountPrompt::kPlain, maximum,
      [&](int32_t amount) -> Refusal {
        if (amount > maximum) return "Sorry Amount To High                    ";
        return std::nullopt;
      },
      [&](int32_t amount) {
        // The ceiling includes the room under kMaxHolding, so the 16-bit holding cannot wrap.
        visit.gambler.Account[colour] += uint16_t(amount);
        visit.gambler.Loan[colour] += uint16_t(amount);
      },
      "One Moment, Transferring Loans          ");
}

}  // namespace

CommandResult BankLoan(Visit& visit, ChipColour colour) {
  const int32_t maximum = LoanMaximum(visit, colour);
  Refusal refusal;
  if (maximum == 0) refusal = "Sorry Not Enough Funds                  ";
  return RunBankCommand(
      visit.door, refusal, [&] { Borrow(visit, colour, maximum); }, kShortBlank);
}

void RepayLoans(Visit& visit) {
  // Time, File Points, Kilobytes in turn; the kinds do not affect each other. On Synchronet the
  // credit is the board's balance, and a balance the command line did not give covers nothing.
  for (ChipColour colour : {kRed, kBlue, kGreen}) {
    uint16_t& loan = visit.gambler.Loan[colour];
    const int32_t covered = Covered(loan, CreditOf(visit, colour));
    TakeCredit(visit, colour, covered);
    loan = ClampToU16(int64_t(loan) - covered);
  }
}

}  // namespace vtr
