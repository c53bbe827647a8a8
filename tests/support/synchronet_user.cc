/*
 * Applies the text of a MODUSER.DAT to a user held in memory: the text is split into lines, and
 * changes to credits and minutes stop at 0 through Adjusted.
 */
#include "support/synchronet_user.h"

#include <cstdlib>
#include <vector>

namespace vtr::testing {

namespace {

uint64_t Adjusted(uint64_t value, int64_t adjustment) {
  if (adjustment < 0 && value < uint64_t(-adjustment)) return 0;  // "don't go negative"
  // The cast wraps modulo 2^64, so adding a negative adjustment subtracts: 5 with -3 gives 2.
  return value + uint64_t(adjustment);
}

void SubtractCredits(SynchronetUser& user, uint64_t amount) {
  if (user.freecdt == 0) {
    user.cdt = Adjusted(user.cdt, -int64_t(amount));
  } else if (amount > user.freecdt) {
    // With 30 free credits and 50 to take, freecdt drops to 0 and the other 20 come off cdt.
    const uint64_t rest = amount - user.freecdt;
    user.freecdt = 0;
    user.cdt = Adjusted(user.cdt, -int64_t(rest));
  } else {
    user.freecdt -= amount;
  }
}

}  // namespace

bool ApplyModUser(SynchronetUser& user, const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (c != '\r') {
      lines.back() += c;
    }
  }
  const int64_t credits = std::atoll(lines[0].c_str());
  if (credits > 0) user.cdt = Adjusted(user.cdt, credits);
  if (credits < 0) SubtractCredits(user, uint64_t(-credits));
  bool only_credits_and_minutes = true;
  for (size_t line = 1; line < 8 && line < lines.size(); ++line) {
    if (!lines[line].empty()) only_credits_and_minutes = false;
  }
  if (lines.size() > 8) user.min = Adjusted(user.min, std::atoll(lines[8].c_str()));
  return only_credits_and_minutes;
}

}  // namespace vtr::testing
