/*
 * Drives the bank's exchange commands, which take an amount out of one of the gambler's three
 * accounts and pay it into a BBS credit of another kind at a configured rate. The keys '>', '<'
 * and '=' draw on the red, blue and green accounts, which hold time, file points and kilobytes. A
 * test first sets rates, limits and balances in the visit, then queues keys and screen checks on
 * the terminal, and last runs the command, which works through that queue. The first suite
 * compares holdings and messages; the others look at the letter choice, the amount prompt and the
 * line around a refusal.
 */
#include "bank/exchange.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "support/bank_fixture.h"

namespace vtr::testing {
namespace {

// The trailing blanks belong to these strings: the cases hand them on whole, so trimming one
// changes the text that is expected.
constexpr char kNoFunds[] = "Sorry You Have No Funds                 ";
constexpr char kExchanged[] = "One Moment, Exchanging                                ";
constexpr char kPassesOwnings[] = "Sorry Your Amount Exceeds Your Ownings";
constexpr char kPassesExchangeLimit[] = "Sorry Amount Exceeds The Exchange Limit    ";
constexpr char kNotExchanged[] = "Sorry Can Not Exchange Into This Credit    ";
constexpr char kPassesDownloads[] = "Sorry Your Amount Exceeds Today's Downloads";
constexpr char kPassesCredit[] = "Sorry Your BBS Account Can Not Take More   ";

// Source rows Time, File Points, Kilobytes; rates in SetupRecord.ExchangeRate order.
enum Rate { kTimeToPoints, kTimeToKb, kPointsToTime, kPointsToKb, kKbToTime, kKbToPoints };

// The exchange has its own waiting text, with blanks after it.
constexpr std::string_view kWaiting = "Waiting For Your Command                   ";

// GoogleTest builds a new fixture for each case, so rates and balances set by one case do not
// reach the next.
class ExchangeTest : public BankFixture, public ::testing::WithParamInterface<BankCase> {};

TEST_P(ExchangeTest, TurnsHoldingsIntoAnotherCreditOrRefusesWithoutAChange) {
  RunCase(GetParam());
  // Holds for exchanges, refusals and an empty Enter alike: 38 blanks, the cursor back to row 24,
  // column 18, then the waiting text. Searching for them as one string pins their order and that
  // nothing is written in between.
  EXPECT_NE(Output().find(std::string(38, ' ') + "\x1b[24;18H" + std::string(kWaiting)),
            std::string::npos);
}

// The cases that change holdings come first; those after them leave change unset. Cases without a
// maximum of their own lean on the fixture's, which is 30 for the red account: 26 out of 25
// therefore fails on the account, and 31 out of 100 on the exchange limit.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, ExchangeTest,
    ::testing::Values(BankCase{.name = "TenMinutesAtRateThreeGiveThirtyFilePoints",
                               .arrange =
                                   [](Visit& v) {
                                     v.setup.ExchangeRate[kTimeToPoints] = 3;
                                     v.gambler.Account[kRed] = 25;
                                   },
                               .key = '>',
                               .keys = "F10\r",
                               .message = kExchanged,
                               .change =
                                   [](Holdings& h) {
                                     // 10 minutes at 3 points each: the account goes from 25 to 15
                                     // and the file points rise by 30.
                                     h.Account[kRed] -= 10;
                                     h.FilePoints += 30;
                                   }},
                      BankCase{.name = "OtherKeysAtTheChoiceAreIgnored",
                               .arrange =
                                   [](Visit& v) {
                                     // In the keys below, F is the source's own letter and is
                                     // ignored like X, Enter, Escape and the first 5; only t moves
                                     // on to the amount. The literal is split after \x1b because a
                                     // hex escape swallows each hex digit that follows, so the 5
                                     // would become part of it.
                                     v.setup.ExchangeRate[kPointsToTime] = 2;
                                     v.gambler.Account[kBlue] = 25;
                                   },
                               .key = '<',
                               .keys = "FX\r\x1b"
                                       "5t5\r",
                               .message = kExchanged,
                               .change =
                                   [](Holdings& h) {
                                     // Only the 5 typed after the t counts as the amount: 5 points
                                     // at rate 2 give 10 minutes.
                                     h.Account[kBlue] -= 5;
                                     h.TimeLeft += 10;
                                   }},
                      BankCase{.name = "IntoTimeLeavesTheVisitsMinutesAlone",
                               .arrange = Holding(kGreen, 100),
                               .key = '=',
                               .keys = "T100\r",
                               .message = kExchanged,
                               .change =
                                   [](Holdings& h) {
                                     // No rate is set for this case, so 100 for 100 rests on the
                                     // fixture's rate of 1 from kilobytes into time.
                                     h.Account[kGreen] -= 100;
                                     h.TimeLeft += 100;
                                   }},
                      BankCase{.name = "IntoKilobytesGivesBackDownloads",
                               .arrange =
                                   [](Visit& v) {
                                     // Kilobytes are paid out by lowering today's download count,
                                     // so that count has to cover what is bought: 50 points at 4
                                     // make 200, within the 300 set here.
                                     v.setup.ExchangeRate[kPointsToKb] = 4;
                                     v.gambler.Account[kBlue] = 50;
                                     v.user.DownloadedKbToday = 300;
                                     v.KbLeftToday = 700;
                                   },
                               .key = '<',
                               .keys = "K50\r",
                               .message = kExchanged,
                               .change =
                                   [](Holdings& h) {
                                     h.Account[kBlue] -= 50;
                                     // Both figures move by the same 200: downloaded falls from
                                     // 300 to 100 and what is left rises from 700 to 900, so their
                                     // sum stays 1000.
                                     h.DownloadedKbToday -= 200;
                                     h.KbLeftToday += 200;
                                   }},
                      BankCase{.name = "KilobytesIntoFilePoints",
                               .arrange = Holding(kGreen, 300),
                               .key = '=',
                               .keys = "F200\r",
                               .message = kExchanged,
                               .change =
                                   [](Holdings& h) {
                                     h.Account[kGreen] -= 200;
                                     h.FilePoints += 200;
                                   }},
                      BankCase{.name = "EnterOnNothingChangesNothing",
                               .arrange = Holding(kRed, 25),
                               .key = '>',
                               .keys = "K\r"},
                      BankCase{
                          .name = "EmptyAccountAsksForNoChoice", .key = '>', .message = kNoFunds},
                      BankCase{.name = "AmountLargerThanTheAccount",
                               .arrange = Holding(kRed, 25),
                               .key = '>',
                               .keys = "F26\r",
                               .message = kPassesOwnings},
                      BankCase{.name = "AmountAboveTheExchangeMaximum",
                               .arrange = Holding(kRed, 100),
                               .key = '>',
                               .keys = "F31\r",
                               .message = kPassesExchangeLimit},
                      BankCase{.name = "ExchangeMaximumZero",
                               .arrange =
                                   [](Visit& v) {
                                     // A maximum of 0 means that nothing may be exchanged, not
                                     // that there is no limit: even 1 out of 100 is refused.
                                     v.setup.MaxExchange[kBlue] = 0;
                                     v.gambler.Account[kBlue] = 100;
                                   },
                               .key = '<',
                               .keys = "T1\r",
                               .message = kPassesExchangeLimit},
                      BankCase{.name = "IntoKilobytesWithNothingDownloadedToday",
                               .arrange = Holding(kRed, 25),
                               .key = '>',
                               .keys = "K1\r",
                               .message = kPassesDownloads},
                      BankCase{.name = "MoreMinutesThanFitUnder32767",
                               .arrange =
                                   [](Visit& v) {
                                     // 3 kilobytes at 3 minutes each make 9, and 32760 + 9 = 32769
                                     // passes 32767, the top of a signed 16-bit number. An amount
                                     // of 2 would still fit, at 32766.
                                     v.setup.ExchangeRate[kKbToTime] = 3;
                                     v.gambler.Account[kGreen] = 100;
                                     v.user.TimeLeft = 32760;
                                   },
                               .key = '=',
                               .keys = "T3\r",
                               .message = kPassesCredit},
                      BankCase{.name = "RateZeroBuysNothing",
                               .arrange =
                                   [](Visit& v) {
                                     // The account covers the amount, so the rate alone causes the
                                     // refusal; otherwise the caller would pay a minute for no
                                     // points.
                                     v.setup.ExchangeRate[kTimeToPoints] = 0;
                                     v.gambler.Account[kRed] = 25;
                                   },
                               .key = '>',
                               .keys = "F1\r",
                               .message = kNotExchanged},
                      BankCase{.name = "NegativeRateTakesNothing",
                               .arrange =
                                   [](Visit& v) {
                                     // At -2 the exchange would take a kilobyte and two file
                                     // points as well, so it is refused with the same message as a
                                     // rate of 0.
                                     v.setup.ExchangeRate[kKbToPoints] = -2;
                                     v.gambler.Account[kGreen] = 25;
                                   },
                               .key = '=',
                               .keys = "F1\r",
                               .message = kNotExchanged}),
    CaseName);

// Each source offers the two other kinds; the prompt stays on the line until one of them is typed.
struct ChoiceCase {
  const char* name;
  char key;
  ChipColour source;
  // Expected from column 18 on and compared over its own length only, so whatever stands to the
  // right of it is not checked.
  std::string shown;
  // Typed in one go before the chosen letter. It holds the source's own letter in both cases,
  // since an account can not be exchanged into its own kind.
  std::string ignored;
  char chosen;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class ExchangeChoiceTest : public BankFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ExchangeChoiceTest, OnlyTheOfferedLettersLeaveTheChoice) {
  const ChoiceCase& c = GetParam();
  // The account must not be empty, or the command refuses for lack of funds before it shows a
  // choice. The 10 also comes back as the maximum in the amount prompt below.
  visit.gambler.Account[c.source] = 10;
  terminal.Then([&] {
    EXPECT_EQ(Text({18, 24}, int(c.shown.size())), c.shown);
    // "Please Choose : [" is 17 characters long, so the first offered letter stands in column 18 +
    // 17 = 35, whichever source is used.
    EXPECT_EQ(screen().At({35, 24}).attribute, 0x1d) << "the letters in magenta";
  });
  // One check after all the ignored keys is enough: had any of them been accepted, the amount
  // prompt would have replaced this text.
  terminal.Keys(c.ignored).Then([&] { EXPECT_EQ(Text({18, 24}, int(c.shown.size())), c.shown); });
  terminal.Keys(std::string(1, c.chosen)).Then([&] {
    // The longest choice text is 51 characters and the new prompt only 26, so comparing 56 columns
    // catches leftovers of the old line.
    EXPECT_EQ(Text({18, 24}, 56), FitText("Please Enter Amount (10) :", 56))
        << "the rest of the choice is wiped";
  });
  // The Enter answers the amount prompt with nothing, which ends the command without an exchange.
  Run(c.key, "\r");
}

// The chosen letters are given in lower and upper case, as both must work. None of them buys
// kilobytes, where today's downloads could push the prompt's maximum below 10.
INSTANTIATE_TEST_SUITE_P(
    Sources, ExchangeChoiceTest,
    ::testing::Values(ChoiceCase{"Time", '>', kRed,
                                 "Please Choose : [F] - File Points  [K] - Kilobytes ",
                                 "TtXq\r\x1b", 'f'},
                      ChoiceCase{"FilePoints", '<', kBlue,
                                 "Please Choose : [T] - Time  [K] - Kilobytes ", "Ff1\r", 't'},
                      ChoiceCase{"Kilobytes", '=', kGreen,
                                 "Please Choose : [T] - Time  [F] - File Points ", "Kk\x1b", 'F'}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExchangeMaximumCase {
  const char* name;
  std::function<void(Visit&)> arrange;
  // The first character is the command key, which goes to Run; the rest is queued on the terminal
  // and picks the target credit.
  std::string keys;
  // Ends in the blank after the colon, because its length also gives the expected cursor position.
  std::string prompt;
};

void PrintTo(const ExchangeMaximumCase& c, std::ostream* out) { *out << c.name; }

class ExchangePromptTest : public BankFixture,
                           public ::testing::WithParamInterface<ExchangeMaximumCase> {};

TEST_P(ExchangePromptTest, ShowsTheMaximum) {
  const ExchangeMaximumCase& c = GetParam();
  // Called without a test for null, unlike an optional arrangement, so every case has to supply
  // one.
  c.arrange(visit);
  terminal.Keys(c.keys.substr(1)).Then([&] {
    EXPECT_EQ(Text({18, 24}, int(c.prompt.size())), c.prompt);
    // The cursor waits right behind the prompt: "Please Enter Amount (25) : " has 27 characters,
    // which puts it in column 45.
    EXPECT_EQ(console.cursor_column(), 18 + int(c.prompt.size()));
  });
  Run(c.keys[0], "\r");
}

// In each case a different bound is the smallest, and the prompt has to show that one: 25 in the
// account is below the limit of 30, while 100 in the account is cut to 30.
INSTANTIATE_TEST_SUITE_P(
    Maxima, ExchangePromptTest,
    ::testing::Values(ExchangeMaximumCase{"TheAccount",
                                          [](Visit& v) { v.gambler.Account[kRed] = 25; }, ">F",
                                          "Please Enter Amount (25) : "},
                      ExchangeMaximumCase{"TheExchangeMaximum",
                                          [](Visit& v) { v.gambler.Account[kRed] = 100; }, ">F",
                                          "Please Enter Amount (30) : "},
                      ExchangeMaximumCase{"ExchangeMaximumZero",
                                          [](Visit& v) {
                                            v.setup.MaxExchange[kGreen] = 0;
                                            v.gambler.Account[kGreen] = 100;
                                          },
                                          "=T", "Please Enter Amount (0) : "},
                      ExchangeMaximumCase{"WhatTodaysDownloadsTakeBack",
                                          [](Visit& v) {
                                            // 100 downloaded kilobytes at 7 a minute allow 14
                                            // minutes, rounded down: 14 give back 98, while 15
                                            // would give back 105. The account of 30 would allow
                                            // more.
                                            v.setup.ExchangeRate[kTimeToKb] = 7;
                                            v.gambler.Account[kRed] = 30;
                                            v.user.DownloadedKbToday = 100;
                                          },
                                          ">K", "Please Enter Amount (14) : "},
                      ExchangeMaximumCase{"RateZero",
                                          [](Visit& v) {
                                            // A rate of 0 shows a maximum of 0, not the 30 in the
                                            // account, so the prompt agrees with the refusal that
                                            // would follow.
                                            v.setup.ExchangeRate[kPointsToTime] = 0;
                                            v.gambler.Account[kBlue] = 30;
                                          },
                                          "<T", "Please Enter Amount (0) : "}),
    [](const auto& info) { return std::string(info.param.name); });

// A refusal's message and then the waiting text each leave nothing of what the line showed before
// them: row 24 from column 18 holds the one text and blanks, while the message stays and after the
// command.
struct RefusalLineCase {
  const char* name;
  std::function<void(Visit&)> arrange;
  char key;
  std::string keys;
  // Written without trailing blanks, since the test itself pads it to the width it compares.
  std::string_view message;
};

void PrintTo(const RefusalLineCase& c, std::ostream* out) { *out << c.name; }

class ExchangeRefusalLineTest : public BankFixture,
                                public ::testing::WithParamInterface<RefusalLineCase> {};

TEST_P(ExchangeRefusalLineTest, TheRowShowsTheMessageAloneThenTheWaitingTextAlone) {
  const RefusalLineCase& c = GetParam();
  c.arrange(visit);
  // Has to come before Run, as the screens are collected while the command is waiting.
  terminal.KeepScreensAtWaits();
  Run(c.key, c.keys);
  // An ASSERT rather than an EXPECT, because back() on an empty vector is undefined.
  ASSERT_FALSE(terminal.screens_at_waits().empty());
  // The message stays on the line for the last wait but one (the 1500 ms before the blanks).
  const std::vector<ShadowScreen>& screens = terminal.screens_at_waits();
  // 63 columns reach from column 18 to the right edge at 80, so any rest of the prompt or of the
  // typed amount makes this fail.
  EXPECT_EQ(screens.back().TextAt({18, 24}, 63), FitText(std::string(c.message), 63))
      << screens.back().Dump();
  EXPECT_EQ(Text({18, 24}, 63), FitText("Waiting For Your Command", 63)) << screen().Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ExchangeRefusalLineTest,
    ::testing::Values(RefusalLineCase{"AboveTheExchangeMaximum", Holding(kRed, 100), '>', "F31\r",
                                      "Sorry Amount Exceeds The Exchange Limit"},
                      RefusalLineCase{"AboveTheExchangeMaximumWithFiveDigits",
                                      [](Visit& v) {
                                        // 65535 is covered by the account but passes the maximum
                                        // of 60000, so the limit refuses it. The five typed digits
                                        // leave more on the line to be wiped than the two of the
                                        // case above.
                                        v.setup.MaxExchange[kRed] = 60000;
                                        v.gambler.Account[kRed] = 65535;
                                        v.setup.ExchangeRate[kTimeToPoints] = 1;
                                        v.user.FilePoints = 0;
                                      },
                                      '>', "F65535\r", "Sorry Amount Exceeds The Exchange Limit"},
                      RefusalLineCase{"RateZero",
                                      [](Visit& v) {
                                        v.setup.ExchangeRate[kTimeToPoints] = 0;
                                        v.gambler.Account[kRed] = 25;
                                      },
                                      '>', "F1\r", "Sorry Can Not Exchange Into This Credit"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vtr::testing
