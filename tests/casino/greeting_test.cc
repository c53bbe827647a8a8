/*
 * Greets a prepared gambler with GreetGambler and checks what reached the screen, how long the
 * fake clock slept, and what became of the account, the birthday mark and the stored month. The
 * fixture starts from a visit in which neither the birthday gift nor the interest is due, so a
 * plain greeting shows the hints alone. A test then moves the date and the gambler's data before
 * the call to make one or both fall due. Two parameterised suites cover the date rules of the gift
 * and the month arithmetic of the interest.
 */
#include "casino/greeting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "door/output.h"
#include "support/printers.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using std::chrono::milliseconds;

// Both texts are 55 characters long, the second one through its trailing blanks. Occurrences looks
// for them whole, so the blanks are part of what is checked.
const char* const kBirthdayMessage = "HAPPY BIRTHDAY ... The SysOp Has Given You A Small Gift";
const char* const kInterestMessage = "You Just Received Some Interest From Your SysOp        ";

class GreetingTest : public VisitFixture {
 protected:
  // March 14 is not the birthday 01-01, and LastMonth equals the current month, so nothing is due
  // until a test changes one of them. The zero rates alone would not be enough: once a month has
  // passed, the interest message appears even at rate 0.
  GreetingTest() {
    visit.setup = setup;
    visit.setup.InterestRate = {0, 0, 0};
    visit.user.Birthday = "01-01-70";
    Today(3, 14);
    visit.gambler.LastMonth = 3;
  }
  // The door started on this day of 1994.
  void Today(int month, int day) {
    // The clock and the door's start date have to name the same day. The start date is text with
    // two-digit parts: Today(3, 14) makes it "03-14-94".
    clock.Set(1994, month, day, 21, 5, 33);
    door.time.start_date = TwoDigitsOf(month) + "-" + TwoDigitsOf(day) + "-94";
  }
  // Pads values from 0 to 99: 3 becomes "03", 12 stays "12".
  static std::string TwoDigitsOf(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
  }
  // The text must follow its colour sequence directly; the right words in another colour, or with
  // anything in between, do not count.
  bool Shown(const std::string& text, Colour colour) {
    return Output().find(ColourSequence(colour) + text) != std::string::npos;
  }
  // Counts over all output collected so far, so after two greetings in one test a message shown
  // once must still give 1.
  size_t Occurrences(const std::string& text) {
    const std::string& output = Output();
    size_t count = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) {
      ++count;
    }
    return count;
  }
};

TEST_F(GreetingTest, HintsAreShownOneSecondEach) {
  GreetGambler(visit);
  EXPECT_TRUE(Shown("Please Activate Your Num Lock", Colour{11, 1, 0}));
  EXPECT_TRUE(Shown("Use The Numeric Keypad To Move Around And Esc To Exit", Colour{10, 1, 0}));
  EXPECT_EQ(Text({18, 24}, 53), "Use The Numeric Keypad To Move Around And Esc To Exit");
  // Two hints of 1000 ms; a gift or interest message would add its own 1500 ms.
  EXPECT_EQ(clock.slept(), milliseconds(2000));
  EXPECT_EQ(console.cursor(), (Position{1, 2}));
}

TEST_F(GreetingTest, BirthdayGiftOncePerDay) {
  Today(12, 24);
  // Has to move along with the date: a LastMonth still at 3 would make nine months of interest due
  // in December, with its message and its pause.
  visit.gambler.LastMonth = 12;
  visit.user.Birthday = "12-24-70";
  visit.setup.BirthdayGift = {15, 25, 100};
  // Amounts stand in the order red, blue, green, so the gift makes 1 + 15, 2 + 25 and 3 + 100.
  visit.gambler.Account = {1, 2, 3};
  GreetGambler(visit);
  EXPECT_EQ(visit.gambler.Account, (ByColour<uint16_t>{16, 27, 103}));
  EXPECT_EQ(visit.gambler.BirthdayGiftGiven, 1);
  EXPECT_TRUE(Shown(kBirthdayMessage, Colour{12, 1, 0}));
  // 2000 ms for the hints and 1500 ms for the birthday message.
  EXPECT_EQ(clock.slept(), milliseconds(3500));

  // A second visit on the same day.
  GreetGambler(visit);
  // BirthdayGiftGiven is now 1, which holds back a second gift although the date still matches.
  EXPECT_EQ(visit.gambler.Account, (ByColour<uint16_t>{16, 27, 103}));
  EXPECT_EQ(visit.gambler.BirthdayGiftGiven, 1);
  EXPECT_EQ(Occurrences(kBirthdayMessage), 1u);
  // The clock adds up both visits: 3500 ms, then 2000 ms for the hints alone.
  EXPECT_EQ(clock.slept(), milliseconds(5500));
}

// The mark is given before and after the greeting because it changes both ways: a gift sets it,
// and a day that is not the birthday clears it.
struct BirthdayCase {
  const char* name;
  const char* birthday;
  uint8_t given_before;
  bool gift;
  uint8_t given_after;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in
// failures, instead of the raw bytes of the struct.
void PrintTo(const BirthdayCase& c, std::ostream* out) { *out << c.name; }

// GreetingTest already brings the GoogleTest base class, so the parameter comes in through
// WithParamInterface and not TestWithParam.
class BirthdayTest : public GreetingTest, public ::testing::WithParamInterface<BirthdayCase> {};

TEST_P(BirthdayTest, MonthAndDayWithTheirSeparatorsMustMatch) {
  const BirthdayCase& c = GetParam();
  Today(12, 24);
  visit.gambler.LastMonth = 12;
  visit.user.Birthday = c.birthday;
  visit.gambler.BirthdayGiftGiven = c.given_before;
  visit.setup.BirthdayGift = {15, 25, 100};
  GreetGambler(visit);
  // Green starts at 0 and its share of the gift is 100, so the balance tells directly whether the
  // gift was paid.
  EXPECT_EQ(visit.gambler.Account[kGreen], c.gift ? 100 : 0);
  EXPECT_EQ(visit.gambler.BirthdayGiftGiven, c.given_after);
  EXPECT_EQ(Occurrences(kBirthdayMessage), c.gift ? 1u : 0u);
}

// "12-24-" earns the gift without a year, while "12/24/70" does not, so the separators count and
// the year does not. With the mark already at 1, the birthday itself keeps it and pays nothing,
// but December 24 against a birthday of 12-25 clears it, which leaves the next birthday free to
// pay. The names become parts of test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Birthdays, BirthdayTest,
                         ::testing::Values(BirthdayCase{.name = "Birthday",
                                                        .birthday = "12-24-70",
                                                        .given_before = 0,
                                                        .gift = true,
                                                        .given_after = 1},
                                           BirthdayCase{.name = "AlreadyGiven",
                                                        .birthday = "12-24-70",
                                                        .given_before = 1,
                                                        .gift = false,
                                                        .given_after = 1},
                                           BirthdayCase{.name = "OtherSeparator",
                                                        .birthday = "12/24/70",
                                                        .given_before = 0,
                                                        .gift = false,
                                                        .given_after = 0},
                                           BirthdayCase{.name = "OtherDayClearsTheFlag",
                                                        .birthday = "12-25-70",
                                                        .given_before = 1,
                                                        .gift = false,
                                                        .given_after = 0},
                                           BirthdayCase{.name = "OtherMonth",
                                                        .birthday = "11-24-70",
                                                        .given_before = 0,
                                                        .gift = false,
                                                        .given_after = 0},
                                           BirthdayCase{.name = "NoBirthday",
                                                        .birthday = "",
                                                        .given_before = 0,
                                                        .gift = false,
                                                        .given_after = 0},
                                           BirthdayCase{.name = "YearIgnored",
                                                        .birthday = "12-24-",
                                                        .given_before = 0,
                                                        .gift = true,
                                                        .given_after = 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Balances are 16 bits wide. Red would reach 66000 and wrap to 464 if the sum were not capped at
// 65535; green, already full, gets 0 and stays as it is.
TEST_F(GreetingTest, GiftStopsAtTheLargestAccount) {
  Today(12, 24);
  visit.gambler.LastMonth = 12;
  visit.user.Birthday = "12-24-70";
  visit.setup.BirthdayGift = {1000, 65535, 0};
  visit.gambler.Account = {65000, 65535, 65535};
  GreetGambler(visit);
  EXPECT_EQ(visit.gambler.Account, (ByColour<uint16_t>{65535, 65535, 65535}));
}

// The account before and after is the red one; the test fixes blue and green itself.
struct InterestCase {
  const char* name;
  uint16_t last_month;
  int month;
  uint8_t rate;
  uint16_t account;
  uint16_t account_after;
  bool message;
};

void PrintTo(const InterestCase& c, std::ostream* out) { *out << c.name; }

class InterestTest : public GreetingTest, public ::testing::WithParamInterface<InterestCase> {};

// Interest is the account times the rate times the months passed, without compounding: 100 at rate
// 1 over two months gives 100 + 200 = 300, where compounding would give 400. The rate is a plain
// factor, not a percentage.
TEST_P(InterestTest, PaysRateTimesAccountForEveryMonthPassed) {
  const InterestCase& c = GetParam();
  // Day 14 keeps the January case away from the fixture's birthday of 01-01, whose gift would
  // disturb the balances and the sleep time.
  Today(c.month, 14);
  visit.gambler.LastMonth = c.last_month;
  visit.setup.InterestRate = {c.rate, 0, c.rate};
  // Blue has money but no rate, and green a rate but no money, so neither may change.
  visit.gambler.Account = {c.account, 77, 0};
  GreetGambler(visit);
  EXPECT_EQ(visit.gambler.Account[kRed], c.account_after);
  EXPECT_EQ(visit.gambler.Account[kBlue], 77);  // rate 0
  EXPECT_EQ(visit.gambler.Account[kGreen], 0);
  // The month is stored even when nothing was paid. After December to January, which pays nothing,
  // the stored 1 lets February pay for one month.
  EXPECT_EQ(visit.gambler.LastMonth, c.month);
  EXPECT_EQ(Occurrences(kInterestMessage), c.message ? 1u : 0u);
  // The message costs 1500 ms on top of the hints' 2000 ms.
  EXPECT_EQ(clock.slept(), milliseconds(c.message ? 3500 : 2000));
}

// The message depends on the month having moved forward, not on the sum paid, hence
// RateZeroStillTold. From 12 to 1 the difference is negative and counts as no month. Two cases
// guard the cap: 40000 + 40000 = 80000 would wrap to 14464 in 16 bits, and 65535 x 255 x 11 months
// is far beyond the limit.
INSTANTIATE_TEST_SUITE_P(Months, InterestTest,
                         ::testing::Values(InterestCase{.name = "TwoMonths",
                                                        .last_month = 3,
                                                        .month = 5,
                                                        .rate = 1,
                                                        .account = 100,
                                                        .account_after = 300,
                                                        .message = true},
                                           InterestCase{.name = "OneMonthRateThree",
                                                        .last_month = 4,
                                                        .month = 5,
                                                        .rate = 3,
                                                        .account = 100,
                                                        .account_after = 400,
                                                        .message = true},
                                           InterestCase{.name = "SameMonth",
                                                        .last_month = 5,
                                                        .month = 5,
                                                        .rate = 1,
                                                        .account = 100,
                                                        .account_after = 100,
                                                        .message = false},
                                           InterestCase{.name = "NewYearPaysNothing",
                                                        .last_month = 12,
                                                        .month = 1,
                                                        .rate = 1,
                                                        .account = 100,
                                                        .account_after = 100,
                                                        .message = false},
                                           InterestCase{.name = "ResumesInFebruary",
                                                        .last_month = 1,
                                                        .month = 2,
                                                        .rate = 1,
                                                        .account = 100,
                                                        .account_after = 200,
                                                        .message = true},
                                           InterestCase{.name = "RateZeroStillTold",
                                                        .last_month = 3,
                                                        .month = 5,
                                                        .rate = 0,
                                                        .account = 100,
                                                        .account_after = 100,
                                                        .message = true},
                                           InterestCase{.name = "StopsAtTheLargestAccount",
                                                        .last_month = 1,
                                                        .month = 12,
                                                        .rate = 255,
                                                        .account = 65535,
                                                        .account_after = 65535,
                                                        .message = true},
                                           InterestCase{.name = "JustOverTheLargestAccount",
                                                        .last_month = 4,
                                                        .month = 5,
                                                        .rate = 1,
                                                        .account = 40000,
                                                        .account_after = 65535,
                                                        .message = true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GreetingTest, GiftComesBeforeTheInterestOnIt) {
  // May 14 makes both payments due at once: it is the birthday, and one month has passed since
  // April.
  Today(5, 14);
  visit.user.Birthday = "05-14-70";
  visit.gambler.LastMonth = 4;
  visit.setup.BirthdayGift = {100, 0, 0};
  visit.setup.InterestRate = {1, 0, 0};
  GreetGambler(visit);
  // The gift makes the empty account 100, and interest at rate 1 doubles it. Interest paid first
  // would find 0 and leave 100.
  EXPECT_EQ(visit.gambler.Account[kRed], 200);
  EXPECT_LT(Output().find(kBirthdayMessage), Output().find(kInterestMessage));
}

}  // namespace
}  // namespace vtr::testing
