/*
 * Turns names, numbers, dates and times into the forms the casino shows, and typed or configured
 * text back into numbers. The functions share no state and can be called in any order. Those that
 * change text work on their own copy, while trimming returns a view into the text it was given,
 * which must outlive the result.
 */
#include "common/text.h"

#include <algorithm>

#include "common/clamp.h"

namespace vtr {

std::string ProperCase(std::string_view text) {
  std::string result(text);
  bool word_start = true;
  for (char& c : result) {
    if (word_start) {
      if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = char(c - 'A' + 'a');
    }
    // Tested after the conversion, which leaves blanks and hyphens alone: "mary-ann o'neil" gives
    // "Mary-Ann O'neil", as an apostrophe starts no word.
    word_start = (c == ' ' || c == '-');
  }
  return result;
}

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperCase(c);
  return result;
}

char UpperCase(char key) { return key >= 'a' && key <= 'z' ? char(key - 'a' + 'A') : key; }

std::string ShownAsText(std::string_view name) {
  std::string shown(name);
  for (char& c : shown) {
    // Without the casts, a signed char would put bytes 128-255 below 32 and replace them too.
    if (uint8_t(c) < 32 || uint8_t(c) == 127) c = kControlGlyph;
  }
  return shown;
}

int32_t LeadingNumber(std::string_view text) {
  // Digits are taken up to the first character that is not one; a leading sign counts as the
  // number's start only when a digit follows.
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // Past the 32-bit range the number stops at the range's end; growing stops just beyond it.
  constexpr int64_t kBeyondRange = int64_t{INT32_MAX} + 2;
  int64_t value = 0;
  size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    // The cap of 2147483649 lies outside the range under either sign, so the final clamp still
    // yields the proper end, and the next multiplication cannot overflow.
    value = std::min(kBeyondRange, value * 10 + (text[i] - '0'));
  }
  if (digits == 0) return 0;
  return ClampToI32(negative ? -value : value);
}

std::optional<uint32_t> WholeNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + uint64_t(c - '0');
    // Capping at each digit keeps the product within 64 bits, and the loop runs on so that a later
    // non-digit still rejects the text.
    if (value > UINT32_MAX) value = UINT32_MAX;
  }
  return uint32_t(value);
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  size_t first = text.find_first_not_of(kBlanks);
  // For all-blank text, substr would throw on a start of npos.
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

std::string TwoDigits(int value) {
  std::string digits = std::to_string(value);
  // Only a one-character number is padded: 123 stays "123" and -5 stays "-5".
  return digits.size() < 2 ? "0" + digits : digits;
}

std::string FitText(std::string_view text, size_t width) {
  std::string result(text.substr(0, width));
  result.resize(width, ' ');
  return result;
}

std::string DateText(const DateTime& when) {
  return TwoDigits(when.month % 100) + "-" + TwoDigits(when.day % 100) + "-" +
         TwoDigits(when.year % 100);
}

std::string TimeText(const DateTime& when) {
  return ClockText(when) + ":" + TwoDigits(when.second % 100);
}

std::string ClockText(const DateTime& when) {
  return TwoDigits(when.hour % 100) + ":" + TwoDigits(when.minute % 100);
}

}  // namespace vtr
