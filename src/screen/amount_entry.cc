/*
 * Reads an unsigned number key by key, echoing accepted digits and keeping them as text until the
 * entry ends, so that a Backspace only has to drop the last character and its echo.
 */
#include "screen/amount_entry.h"

#include <string>

#include "door/input.h"
#include "door/output.h"
#include "platform/terminal/keys.h"

namespace vtr {

std::optional<uint32_t> ReadAmount(Door& door, Position at, Colour colour, int max_digits,
                                   LeadingZero leading_zero) {
  const bool zero_ends = leading_zero == LeadingZero::kEndsEntry;
  MoveCursor(door, at);
  std::string digits;
  char key = 0;
  do {
    key = DoorReadKey(door);
    if (key >= '0' && key <= '9') {
      if (static_cast<int>(digits.size()) < max_digits) {
        DoorEcho(door, colour, std::string(1, key));
        digits += key;
      }
    } else if (key == key::kBackspace && !digits.empty()) {
      digits.pop_back();
      DoorEchoErase(door);
    }
    // In a game a leading zero ends the entry at once: the amount is 0.
  } while (key != key::kEnter && !(zero_ends && key == '0' && digits.size() == 1));
  if (digits.empty()) return std::nullopt;
  uint32_t amount = 0;
  // Nine digits always fit in 32 bits, so callers keep the amount exact with max_digits of 9 or
  // less. As plain digits, "007" gives 7.
  for (char digit : digits) amount = amount * 10 + static_cast<uint32_t>(digit - '0');
  return amount;
}

}  // namespace vtr
