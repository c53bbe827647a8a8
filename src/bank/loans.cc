#include "bank/loans.h"

#include <algorithm>

namespace vtr {

namespace {

// How much of `loan` the credit covers. A credit below zero covers nothing.
int32_t Covered(uint16_t loan, int32_t credit) {
  if (credit <= 0) return 0;
  return std::min<int32_t>(loan, credit);
}

uint16_t ClampToWord(int64_t value) { return uint16_t(std::clamp<int64_t>(value, 0, 65535)); }
int16_t ClampToInteger(int64_t value) {
  return int16_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

void RepayLoans(Visit& visit) {
  auto& loan = visit.gambler.Loan;
  BbsUserRecord& user = visit.user;

  int32_t time = Covered(loan[kRed], user.TimeLeft);
  user.TimeLeft = ClampToInteger(int64_t(user.TimeLeft) - time);
  loan[kRed] = ClampToWord(int64_t(loan[kRed]) - time);

  int32_t points = Covered(loan[kBlue], user.FilePoints);
  user.FilePoints = ClampToInteger(int64_t(user.FilePoints) - points);
  loan[kBlue] = ClampToWord(int64_t(loan[kBlue]) - points);

  int32_t kilobytes = Covered(loan[kGreen], visit.KbLeftToday);
  user.DownloadedKbToday = ClampToWord(int64_t(user.DownloadedKbToday) + kilobytes);
  visit.KbLeftToday -= kilobytes;
  loan[kGreen] = ClampToWord(int64_t(loan[kGreen]) - kilobytes);
}

}  // namespace vtr
