#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/clock.h"

namespace vtr {

// The first character and every character after a blank or a hyphen in upper case, every other
// letter A-Z in lower case.
std::string ProperCase(std::string_view text);
// Letters a-z in upper case; other bytes unchanged.
std::string UpperCase(std::string_view text);
char UpperCase(char key);
// The value of a text's leading decimal number, 0 when there is none ("2X" gives 2). A sign
// belongs to the number when a digit follows it ("-5" gives -5, "-" gives 0); a number beyond the
// signed 32-bit range gives the range's end.
int32_t LeadingNumber(std::string_view text);
// The value of a text that is nothing but decimal digits (at most 4294967295: larger values stop
// there); nothing for an empty text or any other character, a sign or a blank included.
std::optional<uint32_t> WholeNumber(std::string_view text);
// The text without its leading and trailing blanks, tabs, CRs and LFs.
std::string_view Trim(std::string_view text);
// Two digits with a leading zero (7 gives "07").
std::string TwoDigits(int value);
// A text cut or padded with blanks to exactly `width` characters.
std::string FitText(std::string_view text, size_t width);

// What a caller is shown of a name someone typed or a file holds: every control byte (0-31, ESC
// among them, and DEL) becomes kControlGlyph, so that the name can neither move the cursor, clear
// the screen, ring the bell nor start an escape sequence on any terminal. Other bytes are kept:
// 128-255 are code page 437 letters and signs. One byte stays one byte, so columns still line up.
inline constexpr char kControlGlyph = '\xfe';  // code page 437's small black square
std::string ShownAsText(std::string_view name);

// The date as MM-DD-YY, the time of day as HH:MM:SS, the clock as HH:MM (two digits each).
std::string DateText(const DateTime& when);
std::string TimeText(const DateTime& when);
std::string ClockText(const DateTime& when);

}  // namespace vtr
