/*
 * Tests the helpers that turn text into numbers and values into display text, and those that limit
 * numbers to a field's range. The two number readers are held to different rules: one takes the
 * number at the start and ignores what follows, the other accepts nothing but digits. Both stop at
 * the end of their range instead of wrapping around.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/clamp.h"

namespace vtr {
namespace {

struct LeadingNumberCase {
  const char* name;
  std::string text;
  int32_t value;
};

void PrintTo(const LeadingNumberCase& c, std::ostream* out) { *out << c.name; }

class LeadingNumberTest : public ::testing::TestWithParam<LeadingNumberCase> {};

TEST_P(LeadingNumberTest, ReadsTheNumberAtTheStart) {
  EXPECT_EQ(LeadingNumber(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// One sign may come before the digits, and reading stops at the first character that is not a
// digit: "-12X" gives -12 and "5-" gives 5. Without a digit after the sign the result is 0. Both
// ends of the range are tested exactly, one past and far past, where a running total would
// overflow.
INSTANTIATE_TEST_SUITE_P(
    SignsAndRange, LeadingNumberTest,
    ::testing::Values(
        LeadingNumberCase{.name = "Minus", .text = "-5", .value = -5},
        LeadingNumberCase{.name = "MinusBeforeOtherText", .text = "-12X", .value = -12},
        LeadingNumberCase{.name = "Plus", .text = "+7", .value = 7},
        LeadingNumberCase{.name = "SignAlone", .text = "-", .value = 0},
        LeadingNumberCase{.name = "PlusAlone", .text = "+", .value = 0},
        LeadingNumberCase{.name = "SignBeforeALetter", .text = "-X", .value = 0},
        LeadingNumberCase{.name = "TwoSigns", .text = "--5", .value = 0},
        LeadingNumberCase{.name = "SignAfterTheDigits", .text = "5-", .value = 5},
        LeadingNumberCase{.name = "Largest", .text = "2147483647", .value = INT32_MAX},
        LeadingNumberCase{.name = "OneAboveTheLargest", .text = "2147483648", .value = INT32_MAX},
        LeadingNumberCase{
            .name = "FarAboveTheLargest", .text = "99999999999999999999999", .value = INT32_MAX},
        LeadingNumberCase{.name = "Smallest", .text = "-2147483648", .value = INT32_MIN},
        LeadingNumberCase{.name = "OneBelowTheSmallest", .text = "-2147483649", .value = INT32_MIN},
        LeadingNumberCase{
            .name = "FarBelowTheSmallest", .text = "-99999999999999999999999", .value = INT32_MIN},
        LeadingNumberCase{.name = "LeadingZeros", .text = "0042", .value = 42}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextTest, UpperCaseChangesOnlyTheLettersAToZ) {
  EXPECT_EQ(UpperCase("mary lou-2 \x84"), "MARY LOU-2 \x84");
  EXPECT_EQ(UpperCase('q'), 'Q');
  EXPECT_EQ(UpperCase('Q'), 'Q');
  // '@' is the character just before 'A' and '{' the one just after 'z', so these catch a range
  // test that is off by one.
  EXPECT_EQ(UpperCase('@'), '@');
  EXPECT_EQ(UpperCase('{'), '{');
}

TEST(TextTest, ANameIsShownWithEveryControlByteAsAGlyph) {
  // NUL, BEL, LF, VT, FF, CR, an ESC sequence, US and DEL act on a terminal; blanks, punctuation
  // and code page 437 letters do not.
  const std::string name("A\0B\a\n\v\f\r\x1b[2JC\x1f\x7f", 15);
  // Built as a string so that the + below joins text; adding a plain char to a literal would move
  // a pointer instead.
  const std::string glyphs(1, kControlGlyph);
  EXPECT_EQ(ShownAsText(name),
            "A" + glyphs + "B" + std::string(6, kControlGlyph) + "[2JC" + glyphs + glyphs);
  EXPECT_EQ(ShownAsText("MARY LOU-2 \x84\xff ~!"), "MARY LOU-2 \x84\xff ~!");
  EXPECT_EQ(ShownAsText(""), "");
}

TEST(TextTest, FitTextCutsOrPads) {
  // The result has exactly the given width: five characters gain five blanks, while eleven lose
  // the last one.
  EXPECT_EQ(FitText("0 Bps", 10), "0 Bps     ");
  EXPECT_EQ(FitText("12345678901", 10), "1234567890");
  EXPECT_EQ(FitText("", 3), "   ");
}

TEST(TextTest, DatesAndTimesHaveTwoDigitsEach) {
  // Values below ten show the leading zeros, and 2003 keeps only its last two digits. The date
  // runs month, day, year.
  const DateTime early{.year = 2003, .month = 3, .day = 4, .hour = 7, .minute = 5, .second = 9};
  EXPECT_EQ(DateText(early), "03-04-03");
  EXPECT_EQ(TimeText(early), "07:05:09");
  EXPECT_EQ(ClockText(early), "07:05");
  const DateTime late{.year = 1994, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 58};
  EXPECT_EQ(DateText(late), "12-31-94");
  EXPECT_EQ(TimeText(late), "23:59:58");
  EXPECT_EQ(ClockText(late), "23:59");
}

TEST(ClampTest, AValuePastAFieldsRangeStopsAtItsEnd) {
  EXPECT_EQ(ClampToU16(-1), 0);
  EXPECT_EQ(ClampToU16(65535), 65535);
  EXPECT_EQ(ClampToU16(65536), 65535);
  EXPECT_EQ(ClampToI16(-32769), -32768);
  EXPECT_EQ(ClampToI16(32768), 32767);
  EXPECT_EQ(ClampToI16(-5), -5);
  // Widening to 64 bits before adding matters, since INT32_MAX + 1 would overflow in int before
  // the call.
  EXPECT_EQ(ClampToI32(int64_t{INT32_MAX} + 1), INT32_MAX);
  EXPECT_EQ(ClampToI32(int64_t{INT32_MIN} - 1), INT32_MIN);
}

TEST(WholeNumber, OnlyDigitsMakeANumber) {
  struct Case {
    const char* text;
    std::optional<uint32_t> value;
  };
  // Signs, blanks and a decimal point each make the text no number at all, while a value too large
  // for 32 bits still counts as one and reads as 4294967295.
  for (Case c :
       {Case{"0", 0u}, Case{"7", 7u}, Case{"0042", 42u}, Case{"4294967295", 4294967295u},
        Case{"99999999999999999999", 4294967295u}, Case{"", std::nullopt}, Case{"2X", std::nullopt},
        Case{"x", std::nullopt}, Case{"-1", std::nullopt}, Case{"+1", std::nullopt},
        Case{" 5", std::nullopt}, Case{"5 ", std::nullopt}, Case{"2.5", std::nullopt}}) {
    EXPECT_EQ(WholeNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(Trim, RemovesBlanksTabsAndLineEndsAtBothEnds) {
  // The two blanks between the words stay; only the ends are trimmed.
  EXPECT_EQ(Trim(" \t MARY  LOU \r\n"), "MARY  LOU");
  EXPECT_EQ(Trim("\r\n \t"), "");
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(Trim("X"), "X");
}

}  // namespace
}  // namespace vtr
