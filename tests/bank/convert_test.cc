/*
 * Tests the bank's conversion of an account into chips, started by key 7 for Red, 9 for Blue and 0
 * for Green. The table of BankCase entries covers amounts, refusals and their order: each arranges
 * a visit, types keys and states the message and the change in holdings. The other tests look at
 * the message line itself: the prompt with its colours and cursor, and what is left on the line
 * once the command has ended.
 */
#include "bank/convert.h"

#include <gtest/gtest.h>

#include "support/bank_fixture.h"

namespace vtr::testing {
namespace {

// The blanks that end these texts are part of what is expected: they cover what stood on the line
// before.
constexpr char kNoFunds[] = "Sorry You Have No Funds                    ";
constexpr char kWrongChips[] = "Sorry Can Not Convert To This Type Of Chips";
constexpr char kPassesOwnings[] = "Sorry, Your Amount Exceeds Your Ownings ";
constexpr char kConverting[] = "One Moment, Converting                  ";

class ConvertTest : public BankFixture, public ::testing::WithParamInterface<BankCase> {};

TEST_P(ConvertTest, TurnsHoldingsIntoChipsOrRefusesWithoutAChange) { RunCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Conversions, ConvertTest,
    ::testing::Values(BankCase{.name = "TenMinutesAtRateFiveGiveFiftyRedChips",
                               .arrange =
                                   [](Visit& v) {
                                     // The rate is chips per credit: 10 minutes x 5 = 50 chips,
                                     // and 30 of the 40 minutes stay in the account.
                                     v.setup.ChipRate[kRed] = 5;
                                     v.gambler.Account[kRed] = 40;
                                   },
                               .key = '7',
                               .keys = "10\r",
                               .message = kConverting,
                               .change =
                                   [](Holdings& h) {
                                     h.Account[kRed] -= 10;
                                     h.ChipsInHand[kRed] += 50;
                                   }},
                      BankCase{.name = "TheWholeAccountOfFilePoints",
                               .arrange = Holding(kBlue, 25),
                               .key = '9',
                               .keys = "25\r",
                               .message = kConverting,
                               .change =
                                   [](Holdings& h) {
                                     // The rate is left as the fixture sets it; 250 chips for 25
                                     // points make it 10. An amount equal to the account is
                                     // allowed, while the last case shows one above it (41 of 40)
                                     // refused.
                                     h.Account[kBlue] = 0;
                                     h.ChipsInHand[kBlue] += 250;
                                   }},
                      BankCase{.name = "ChipsMayPass65535",
                               .arrange =
                                   [](Visit& v) {
                                     // 1000 x 255 = 255000 chips on top of 65000 make 320000, far
                                     // past 16 bits, so both the product and the sum need a wider
                                     // type.
                                     v.setup.ChipRate[kGreen] = 255;
                                     v.gambler.Account[kGreen] = 1000;
                                     v.ChipsInHand[kGreen] = 65000;
                                   },
                               .key = '0',
                               .keys = "1000\r",
                               .message = kConverting,
                               .change =
                                   [](Holdings& h) {
                                     h.Account[kGreen] = 0;
                                     h.ChipsInHand[kGreen] = 65000 + 255000;
                                   }},
                      BankCase{.name = "EnterOnNothingChangesNothing",
                               .arrange = Holding(kRed, 40),
                               .key = '7',
                               .keys = "\r"},
                      BankCase{.name = "EmptyAccountIsToldBeforeTheChipRate",
                               .arrange = [](Visit& v) { v.setup.ChipRate[kRed] = 0; },
                               .key = '7',
                               .message = kNoFunds},
                      BankCase{.name = "EmptyAccount", .key = '0', .message = kNoFunds},
                      BankCase{.name = "ChipRateZero",
                               .arrange =
                                   [](Visit& v) {
                                     // The account is filled so that the zero rate is what stops
                                     // the command; with an empty one kNoFunds would come first,
                                     // as EmptyAccountIsToldBeforeTheChipRate checks. No amount is
                                     // typed.
                                     v.setup.ChipRate[kBlue] = 0;
                                     v.gambler.Account[kBlue] = 25;
                                   },
                               .key = '9',
                               .message = kWrongChips},
                      BankCase{.name = "AmountLargerThanTheAccount",
                               .arrange = Holding(kRed, 40),
                               .key = '7',
                               .keys = "41\r",
                               .message = kPassesOwnings}),
    CaseName);

TEST_F(BankFixture, TheConversionPromptShowsTheWholeAccount) {
  visit.gambler.Account[kGreen] = 1234;
  const std::string prompt = "Please Enter Amount To Convert (1234) : ";
  // Queued before Run, to look while the prompt is still on the line; when Run returns, the
  // command is over and the prompt gone.
  terminal.Then([&] {
    EXPECT_EQ(Text({18, 24}, int(prompt.size())), prompt);
    // The column just after the prompt: it starts in column 18 and takes 36 cells of fixed text
    // and 4 digits, so 18 + 36 + 4 = 58.
    EXPECT_EQ(console.cursor_column(), 54 + 4);
  });
  Run('0', "\r");
  // The text comparison above says nothing of colours, so the raw output is searched: the amount
  // in red (31) between yellow (33) text on blue (44), then black (40) for the typing.
  EXPECT_NE(Output().find("\x1b[0;1;33;44mPlease Enter Amount To Convert (\x1b[31m1234\x1b[33m) "
                          ": \x1b[40m"),
            std::string::npos);
}

// Each message of a conversion and the blanks that end it cover the text before them: once the
// command has ended, the line holds the waiting text and nothing else, however far right the
// prompt, the digits typed or a message reached.
struct LineCase {
  const char* name;
  // 16 bits, so the prompt shows five digits at most, as the 12345 case does.
  uint16_t account;
  uint8_t chip_rate;
  // Empty where the command ends without asking for an amount.
  std::string keys;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of its bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class ConversionLineTest : public BankFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ConversionLineTest, OnlyTheWaitingTextIsLeftOnTheLine) {
  const LineCase& c = GetParam();
  visit.gambler.Account[kRed] = c.account;
  visit.setup.ChipRate[kRed] = c.chip_rate;
  Run('7', c.keys);
  // 24 letters and 36 blanks: 60 cells are compared, so a leftover well to the right of the
  // waiting text fails the test too.
  EXPECT_EQ(MessageLine(), "Waiting For Your Command" + std::string(36, ' '))
      << console.screen().Dump();
}

// The cases vary what reaches furthest right. 10 typed against a holding of 5 is refused after two
// digits, 00010 is the same amount in five, and 12345 widens the prompt itself with nothing typed.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConversionLineTest,
    ::testing::Values(LineCase{"MoreThanAOneDigitHolding", 5, 10, "10\r"},
                      LineCase{"MoreThanATwoDigitHolding", 50, 10, "100\r"},
                      LineCase{"LeadingZerosTypedBeforeTheAmount", 5, 10, "00010\r"},
                      LineCase{"AThreeDigitHoldingConvertedWhole", 100, 10, "100\r"},
                      LineCase{"NothingTypedBesideAFiveDigitHolding", 12345, 10, "\r"},
                      LineCase{"ChipRateZero", 25, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A conversion that leaves nothing past the usual 38 blanks ends with exactly those.
TEST_F(BankFixture, AShortConversionEndsWithTheUsualThirtyEightBlanks) {
  // 10 of 40 is a conversion that succeeds, with a two-digit prompt and two digits typed.
  visit.gambler.Account[kRed] = 40;
  Run('7', "10\r");
  // The sequence moves the cursor to row 24, column 18, so the blanks searched for are the last
  // thing written before the move.
  const std::string waiting = "\x1b[24;18HWaiting For Your Command";
  EXPECT_NE(Output().find(std::string(38, ' ') + waiting), std::string::npos);
  // A run of 39 or more blanks would satisfy the search for 38 as well; only both checks together
  // prove exactly 38.
  EXPECT_EQ(Output().find(std::string(39, ' ') + waiting), std::string::npos);
}

}  // namespace
}  // namespace vtr::testing
