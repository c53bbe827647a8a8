#include "bank/loans.h"

#include <algorithm>

#include "common/clamp.h"

namespace vtr {

namespace {

// How much of `loan` the credit covers. A credit below zero covers nothing.
int32_t Covered(uint16_t loan, int32_t credit) {
  if (credit <= 0) return 0;
  return std::min<int32_t>(loan, credit);
}

}  // namespace

void RepayLoans(Visit& visit) {
  auto& loan = visit.gambler.Loan;
  BbsUserRecord& user = visit.user;

  int32_t time = Covered(loan[kRed], user.TimeLeft);
  user.TimeLeft = ClampToI16(int64_t(user.TimeLeft) - time);
  loan[kRed] = ClampToU16(int64_t(loan[kRed]) - time);

  int32_t points = Covered(loan[kBlue], user.FilePoints);
  user.FilePoints = ClampToI16(int64_t(user.FilePoints) - points);
  loan[kBlue] = ClampToU16(int64_t(loan[kBlue]) - points);

  int32_t kilobytes = Covered(loan[kGreen], visit.KbLeftToday);
  user.DownloadedKbToday = ClampToU16(int64_t(user.DownloadedKbToday) + kilobytes);
  visit.KbLeftToday -= kilobytes;
  loan[kGreen] = ClampToU16(int64_t(loan[kGreen]) - kilobytes);
}

}  // namespace vtr
