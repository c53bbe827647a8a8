/*
 * Checks moving time, file points and kilobytes between the caller's BBS credit and the bank
 * account, both ways. Deposits use the keys Q, R and S, withdrawals T, U and V, in the order red,
 * blue, green. Deposited and Withdrawn build the change a successful case expects, both through
 * MoveCredit, and RunCase compares it with what the command did. Further tests cover the maximum
 * in the prompt, its colours, the pause before the message line is blanked, and a deposit that
 * uses up the visit's own minutes.
 */
#include "bank/deposit_withdraw.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "casino/driver.h"
#include "support/bank_fixture.h"
#include "support/printers.h"

namespace vtr::testing {
namespace {

using std::chrono::milliseconds;

// The tests look for these texts as they are spelled and padded here, "Withdrawel" included, so a
// change of wording has to be made on both sides.
constexpr char kNoFunds[] = "Sorry You Have No Funds                  ";
constexpr char kDepositLimitReached[] = "Sorry You Have Reached Your Deposit Limit";
constexpr char kPassesDepositLimit[] = "Sorry Your Amount Exceeds Your Deposit Limit";
constexpr char kPassesOwnings[] = "Sorry Your Amount Exceeds Your Ownings";
constexpr char kPassesHolding[] = "Sorry Your Amount Exceeds The Maximum Account Holding";
constexpr char kDeposited[] = "One Moment, Deposit Is Being Processed";
constexpr char kWithdrawLimitReached[] = "Sorry You Have Reached Your Withdrawel Limit";
constexpr char kPassesWithdrawLimit[] = "Sorry Your Amount Exceeds Your Withdrawel Limit";
constexpr char kWithdrawn[] = "One Moment, Withdrawel Is Being Processed";
constexpr char kPassesDownloads[] = "Sorry Your Amount Exceeds Today's Downloads";
constexpr char kPassesCredit[] = "Sorry Your BBS Account Can Not Take More   ";

// The credit of a colour moved by `amount`: the minutes (and the visit's with them), the file
// points, or the kilobytes left today (against today's downloads).
void MoveCredit(Holdings& h, ChipColour colour, int amount) {
  // A positive amount gives credit back to the caller and a negative one takes it away, so one
  // function serves both directions.
  switch (colour) {
    case kRed:
      // Time is kept twice, in the user's record and in the running visit, and the two must move
      // together. Updating just one would let the visit run on with minutes already banked.
      h.TimeLeft = int16_t(h.TimeLeft + amount);
      h.MinutesLeft = int16_t(h.MinutesLeft + amount);
      break;
    case kBlue:
      h.FilePoints = int16_t(h.FilePoints + amount);
      break;
    case kGreen:
      // Kilobytes run the other way: credit given back lowers what counts as downloaded today.
      // With 200 downloaded and 800 left, +150 gives 50 and 950, so the sum stays 1000.
      h.DownloadedKbToday = uint16_t(h.DownloadedKbToday - amount);
      h.KbLeftToday += amount;
      break;
  }
}

// What a deposit of `amount` changes: the credit into the account, counted in the day's deposits.
std::function<void(Holdings&)> Deposited(ChipColour colour, int amount) {
  // Colour and amount are captured by value, because the function is called long after Deposited
  // has returned, when the case is run.
  return [colour, amount](Holdings& h) {
    // The credit falls by what the account gains. A deposit of 300 kilobytes takes 300 from those
    // left, adds 300 to today's downloads and puts 300 in the account.
    MoveCredit(h, colour, -amount);
    h.Account[colour] = uint16_t(h.Account[colour] + amount);
    h.DepositedToday[colour] = uint16_t(h.DepositedToday[colour] + amount);
  };
}

// What a withdrawal of `amount` changes: the account back into the credit, counted in the day's
// withdrawals.
std::function<void(Holdings&)> Withdrawn(ChipColour colour, int amount) {
  // The mirror of Deposited, but with a day count of its own: a withdrawal leaves DepositedToday
  // as it was and so does not open new room for deposits.
  return [colour, amount](Holdings& h) {
    MoveCredit(h, colour, amount);
    h.Account[colour] = uint16_t(h.Account[colour] - amount);
    h.WithdrawnToday[colour] = uint16_t(h.WithdrawnToday[colour] + amount);
  };
}

class DepositWithdrawTest : public BankFixture, public ::testing::WithParamInterface<BankCase> {};

// A case without a change expects the holdings exactly as they were, so the refusals also prove
// that nothing was moved in part.
TEST_P(DepositWithdrawTest, MovesCreditsOrRefusesWithoutAChange) { RunCase(GetParam()); }

// The entry takes five digits, leading zeros included, so "000015" is read as 00001 and deposits
// 1. In the Backspace case Esc and A are ignored and the 9 is taken back, which leaves 12. Its
// string is split in two because "\x1bA9" would be read as one longer hex escape. Cases with no
// keys are refused before the prompt appears.
INSTANTIATE_TEST_SUITE_P(
    Deposits, DepositWithdrawTest,
    ::testing::Values(BankCase{.name = "TimeIsTakenFromTheMinutesAndShortensTheVisit",
                               .key = 'Q',
                               .keys = "25\r",
                               .message = kDeposited,
                               .change = Deposited(kRed, 25)},
                      BankCase{.name = "FilePointsLeaveTheVisitsMinutesAlone",
                               .key = 'R',
                               .keys = "40\r",
                               .message = kDeposited,
                               .change = Deposited(kBlue, 40)},
                      BankCase{.name = "KilobytesCountAsDownloadedToday",
                               .key = 'S',
                               .keys = "300\r",
                               .message = kDeposited,
                               .change = Deposited(kGreen, 300)},
                      BankCase{.name = "ExactlyTheShownMaximumIsAccepted",
                               .key = 'R',
                               .keys = "100\r",
                               .message = kDeposited,
                               .change = Deposited(kBlue, 100)},
                      BankCase{.name = "LeadingZerosAreDigitsAndASixthDigitIsIgnored",
                               .key = 'R',
                               .keys = "000015\r",
                               .message = kDeposited,
                               .change = Deposited(kBlue, 1)},
                      BankCase{.name = "EscAndLettersAreIgnoredAndBackspaceTakesBackADigit",
                               .key = 'R',
                               .keys = "1\x1b"
                                       "A9\b2\r",
                               .message = kDeposited,
                               .change = Deposited(kBlue, 12)},
                      BankCase{.name = "EnterOnNothingChangesNothing", .key = 'Q', .keys = "\r"},
                      BankCase{.name = "ZeroChangesNothing", .key = 'S', .keys = "00\r"},
                      BankCase{.name = "NoMinutes",
                               .arrange = [](Visit& v) { v.user.TimeLeft = 0; },
                               .key = 'Q',
                               .message = kNoFunds},
                      BankCase{.name = "FilePointsBelowZero",
                               .arrange = [](Visit& v) { v.user.FilePoints = -5; },
                               .key = 'R',
                               .message = kNoFunds},
                      BankCase{.name = "NoKilobytesLeftAndNothingDownloaded",
                               .arrange = [](Visit& v) { v.KbLeftToday = 0; },
                               .key = 'S',
                               .message = kNoFunds},
                      BankCase{.name = "NoKilobytesLeftAfterDownloads",
                               .arrange =
                                   [](Visit& v) {
                                     // Nothing is left in either this case or the one before it;
                                     // the 1000 kilobytes downloaded today turn the answer from no
                                     // funds into a reached limit.
                                     v.KbLeftToday = 0;
                                     v.user.DownloadedKbToday = 1000;
                                   },
                               .key = 'S',
                               .message = kDepositLimitReached},
                      BankCase{.name = "TimeDayMaximumReached",
                               .arrange = [](Visit& v) { v.gambler.DepositedToday[kRed] = 60; },
                               .key = 'Q',
                               .message = kDepositLimitReached},
                      BankCase{.name = "AmountPassesTheDayMaximum",
                               .arrange = [](Visit& v) { v.gambler.DepositedToday[kBlue] = 90; },
                               .key = 'R',
                               .keys = "11\r",
                               .message = kPassesDepositLimit},
                      BankCase{.name = "KilobytesAfterTheDayMaximum",
                               .arrange = [](Visit& v) { v.gambler.DepositedToday[kGreen] = 500; },
                               .key = 'S',
                               .keys = "1\r",
                               .message = kPassesDepositLimit},
                      BankCase{.name = "AmountLargerThanTheMinutes",
                               .arrange = [](Visit& v) { v.user.TimeLeft = 30; },
                               .key = 'Q',
                               .keys = "31\r",
                               .message = kPassesOwnings},
                      BankCase{.name = "AmountLargerThanTheKilobytesLeft",
                               .arrange =
                                   [](Visit& v) {
                                     // 51 is one more than the 50 kilobytes left, so the refusal
                                     // names the caller's ownings and not the day maximum.
                                     v.KbLeftToday = 50;
                                     v.user.DownloadedKbToday = 950;
                                   },
                               .key = 'S',
                               .keys = "51\r",
                               .message = kPassesOwnings},
                      BankCase{.name = "AmountPassesTheMaximumAccountHolding",
                               .arrange = Holding(kBlue, 480),
                               .key = 'R',
                               .keys = "21\r",
                               .message = kPassesHolding},
                      BankCase{.name = "AmountWouldCarryTheAccountPast65535",
                               .arrange =
                                   [](Visit& v) {
                                     // With the holding maximum at the top of a 16-bit count,
                                     // 65530 + 6 = 65536 would wrap to 0 in the account. The
                                     // deposit has to be refused before that sum is stored.
                                     v.setup.MaxAccount[kGreen] = 65535;
                                     // Raised as well, so that the day maximum is not what refuses
                                     // the 6 kilobytes.
                                     v.setup.MaxDepositPerDay[kGreen] = 65535;
                                     v.gambler.Account[kGreen] = 65530;
                                   },
                               .key = 'S',
                               .keys = "6\r",
                               .message = kPassesHolding}),
    CaseName);

// The same order of cases for the way back. Two limits exist here alone: kilobytes cannot exceed
// today's downloads, and minutes or file points must still fit the user's record.
INSTANTIATE_TEST_SUITE_P(
    Withdrawals, DepositWithdrawTest,
    ::testing::Values(BankCase{.name = "TimeGoesBackToTheMinutesAndLengthensTheVisit",
                               .arrange = Holding(kRed, 50),
                               .key = 'T',
                               .keys = "20\r",
                               .message = kWithdrawn,
                               .change = Withdrawn(kRed, 20)},
                      BankCase{.name = "ExactlyTheShownMaximumOfFilePoints",
                               .arrange = Holding(kBlue, 300),
                               .key = 'U',
                               .keys = "100\r",
                               .message = kWithdrawn,
                               .change = Withdrawn(kBlue, 100)},
                      BankCase{.name = "KilobytesLowerTodaysDownloads",
                               .arrange =
                                   [](Visit& v) {
                                     // 150 of the 500 go back: the account ends at 350, today's
                                     // downloads at 50 and the kilobytes left at 950.
                                     v.gambler.Account[kGreen] = 500;
                                     v.user.DownloadedKbToday = 200;
                                     v.KbLeftToday = 800;
                                   },
                               .key = 'V',
                               .keys = "150\r",
                               .message = kWithdrawn,
                               .change = Withdrawn(kGreen, 150)},
                      BankCase{.name = "EnterOnNothingChangesNothing",
                               .arrange = Holding(kRed, 50),
                               .key = 'T',
                               .keys = "\r"},
                      BankCase{.name = "EmptyAccount", .key = 'T', .message = kNoFunds},
                      BankCase{.name = "DayMaximumReached",
                               .arrange =
                                   [](Visit& v) {
                                     // The account is not empty, so the no-funds answer is ruled
                                     // out and the 60 minutes already withdrawn today decide.
                                     v.gambler.Account[kRed] = 10;
                                     v.gambler.WithdrawnToday[kRed] = 60;
                                   },
                               .key = 'T',
                               .message = kWithdrawLimitReached},
                      BankCase{.name = "AmountPassesTheDayMaximum",
                               .arrange =
                                   [](Visit& v) {
                                     // 90 taken today plus 11 is 101, one past the day maximum of
                                     // 100, though the account itself could pay.
                                     v.gambler.Account[kBlue] = 100;
                                     v.gambler.WithdrawnToday[kBlue] = 90;
                                   },
                               .key = 'U',
                               .keys = "11\r",
                               .message = kPassesWithdrawLimit},
                      BankCase{.name = "AmountLargerThanTheAccount",
                               .arrange = Holding(kRed, 5),
                               .key = 'T',
                               .keys = "6\r",
                               .message = kPassesOwnings},
                      BankCase{.name = "KilobytesBeyondTodaysDownloads",
                               .arrange =
                                   [](Visit& v) {
                                     // The account could pay 201, but only 200 were downloaded
                                     // today, and an unsigned count taken below 0 would wrap to a
                                     // huge number.
                                     v.gambler.Account[kGreen] = 500;
                                     v.user.DownloadedKbToday = 200;
                                     v.KbLeftToday = 800;
                                   },
                               .key = 'V',
                               .keys = "201\r",
                               .message = kPassesDownloads},
                      BankCase{.name = "KilobytesWithNothingDownloadedToday",
                               .arrange = Holding(kGreen, 500),
                               .key = 'V',
                               .keys = "1\r",
                               .message = kPassesDownloads},
                      BankCase{.name = "MinutesPast32767",
                               .arrange =
                                   [](Visit& v) {
                                     // 32760 + 8 = 32768 is one more than a signed 16-bit count
                                     // can hold; stored, it would turn negative. 7 minutes would
                                     // still fit.
                                     v.gambler.Account[kRed] = 50;
                                     v.user.TimeLeft = 32760;
                                   },
                               .key = 'T',
                               .keys = "8\r",
                               .message = kPassesCredit},
                      BankCase{.name = "FilePointsPast32767",
                               .arrange =
                                   [](Visit& v) {
                                     // The record is already full at 32767, so even a single point
                                     // is refused.
                                     v.gambler.Account[kBlue] = 10;
                                     v.user.FilePoints = 32767;
                                   },
                               .key = 'U',
                               .keys = "1\r",
                               .message = kPassesCredit}),
    CaseName);

// The maximum a prompt shows, and where the amount is typed: right after "(maximum) : ".
struct PromptCase {
  // Also becomes the last part of the test's name, so it must be letters and digits and not occur
  // twice in the suite.
  const char* name;
  // May be left empty; the test then uses the fixture's visit as it is.
  std::function<void(Visit&)> arrange;
  char key;
  // Written without the blank after the colon, which the test adds itself.
  std::string prompt;
};

// GoogleTest finds this by its name and parameter type, and shows the case's name in a failure
// where it would otherwise print raw bytes.
void PrintTo(const PromptCase& c, std::ostream* out) { *out << c.name; }

class AmountPromptTest : public BankFixture, public ::testing::WithParamInterface<PromptCase> {};

// The checks run while the command waits for the amount, once before a digit is typed and once
// after. The maximum is thus read from the live prompt and not from a result.
TEST_P(AmountPromptTest, ShowsTheMaximumAndReadsTheAmountAfterIt) {
  const PromptCase& c = GetParam();
  if (c.arrange) c.arrange(visit);
  // The prompt starts in column 18 and is followed by one blank. "Please Enter Amount (60) :" has
  // 26 characters, so typing begins at 18 + 26 + 1 = 45.
  const int entry_column = 18 + int(c.prompt.size()) + 1;
  terminal.Then([&] {
    EXPECT_EQ(Text({18, 24}, int(c.prompt.size()) + 1), c.prompt + " ");
    EXPECT_EQ(console.cursor(), (Position{entry_column, 24}));
  });
  // One digit is enough to show where typing lands and in which colour. It is echoed even where
  // the maximum is 0, since the amount is judged after Enter.
  terminal.Keys("7").Then([&] {
    EXPECT_EQ(Text({entry_column, 24}, 1), "7");
    EXPECT_EQ(screen().At({entry_column, 24}).attribute, 0x1a) << "light green on blue";
  });
  // Backspace takes the 7 back, so Enter falls on an empty entry and the case ends without a
  // transfer.
  Run(c.key, "\b\r");
}

// The number shown is the smallest of the limits that apply. With 480 file points held, the room
// under the maximum holding of 500 is 20, which is less than the 100 allowed in a day. A maximum
// of 0 still gets a prompt in the kilobytes case.
INSTANTIATE_TEST_SUITE_P(
    Maxima, AmountPromptTest,
    ::testing::Values(
        PromptCase{
            .name = "DepositTheDayMaximum", .key = 'Q', .prompt = "Please Enter Amount (60) :"},
        PromptCase{.name = "DepositNoMoreThanTheMinutes",
                   .arrange = [](Visit& v) { v.user.TimeLeft = 7; },
                   .key = 'Q',
                   .prompt = "Please Enter Amount (7) :"},
        PromptCase{.name = "DepositNoMoreThanTheRoomUnderTheMaximumHolding",
                   .arrange = Holding(kBlue, 480),
                   .key = 'R',
                   .prompt = "Please Enter Amount (20) :"},
        PromptCase{.name = "DepositKilobytesAfterTheDayMaximum",
                   .arrange = [](Visit& v) { v.gambler.DepositedToday[kGreen] = 500; },
                   .key = 'S',
                   .prompt = "Please Enter Amount (0) :"},
        PromptCase{.name = "DepositNoMoreThanTheKilobytesLeft",
                   .arrange = [](Visit& v) { v.KbLeftToday = 50; },
                   .key = 'S',
                   .prompt = "Please Enter Amount (50) :"},
        PromptCase{.name = "WithdrawWhatIsLeftOfTheDayMaximum",
                   .arrange =
                       [](Visit& v) {
                         // 60 a day less 30 already withdrawn leaves 30, which is below the 50 in
                         // the account.
                         v.gambler.Account[kRed] = 50;
                         v.gambler.WithdrawnToday[kRed] = 30;
                       },
                   .key = 'T',
                   .prompt = "Please Enter Amount (30) :"},
        PromptCase{.name = "WithdrawNoMoreThanTheAccount",
                   .arrange = Holding(kBlue, 12345),
                   .key = 'U',
                   .prompt = "Please Enter Amount (100) :"},
        PromptCase{.name = "WithdrawNoMoreMinutesThanFitUnder32767",
                   .arrange =
                       [](Visit& v) {
                         // 32767 - 32760 = 7 minutes is the room left in the record, less than
                         // both the account and the day maximum.
                         v.gambler.Account[kRed] = 50;
                         v.user.TimeLeft = 32760;
                       },
                   .key = 'T',
                   .prompt = "Please Enter Amount (7) :"},
        PromptCase{.name = "WithdrawNoMoreKilobytesThanDownloadedToday",
                   .arrange =
                       [](Visit& v) {
                         // Of the 500 in the account no more than the 200 downloaded today can be
                         // given back.
                         v.gambler.Account[kGreen] = 500;
                         v.user.DownloadedKbToday = 200;
                       },
                   .key = 'V',
                   .prompt = "Please Enter Amount (200) :"}),
    [](const auto& info) { return std::string(info.param.name); });

// "Please Enter Amount (" takes 21 columns from column 18 on, so the digits of 60 stand in 39 and
// 40 and the closing bracket in 41. The colour must change at exactly these places.
TEST_F(BankFixture, ThePromptCarriesItsOwnColours) {
  terminal.Then([&] {
    EXPECT_EQ(screen().At({18, 24}).attribute, 0x1e) << "yellow on blue";
    EXPECT_EQ(Text({39, 24}, 2), "60");
    EXPECT_EQ(screen().At({39, 24}).attribute, 0x1c) << "the maximum in bright red";
    EXPECT_EQ(screen().At({41, 24}).attribute, 0x1e);
  });
  Run('Q', "\r");
  // The raw output pins the order of the codes as well: the move to row 24, column 18, a colour
  // reset, then the prompt in its own colours. A screen check alone would accept other sequences
  // with the same look.
  EXPECT_NE(Output().find("\x1b[24;18H"
                          "\x1b[0;0;30;40m"
                          "\x1b[0;1;33;44mPlease Enter Amount (\x1b[31m60\x1b[33m) : \x1b[40m"),
            std::string::npos)
      << Output();
}

// Deposits the whole maximum shown and then presses the same key again, for time and for file
// points. The count of the day's deposits has to carry over from one command to the next.
TEST_F(BankFixture, AfterTheShownMaximumTheDayMaximumIsReached) {
  for (char key : {'Q', 'R'}) {
    const ChipColour colour = key == 'Q' ? kRed : kBlue;
    const std::string maximum = key == 'Q' ? "60" : "100";
    // The lambda refers to `maximum` of this round of the loop, so it must run within the round,
    // which the Run below sees to.
    terminal.Then([&] {
      const std::string prompt = "Please Enter Amount (" + maximum + ") : ";
      EXPECT_EQ(Text({18, 24}, int(prompt.size())), prompt);
    });
    Run(key, maximum + "\r");
    EXPECT_EQ(visit.gambler.DepositedToday[colour], std::stoi(maximum));
    EXPECT_NE(MessageAt(kDeposited), std::string::npos);
    // Emptied between the two runs, so that a message found next can come from the second one
    // alone.
    terminal.ClearOutput();
    const Holdings before = Now();
    // No keys are given: the refusal must come before the prompt, or the command would wait for an
    // amount.
    Run(key, "");
    EXPECT_NE(MessageAt(kDepositLimitReached), std::string::npos) << Output();
    EXPECT_EQ(Now(), before);
    terminal.ClearOutput();
  }
}

// Enter on nothing: no message; the prompt stays on the line through the pause and is then
// blanked, and the waiting text comes back.
TEST_F(BankFixture, EnterOnNothingLeavesThePromptUntilTheLineIsBlanked) {
  const Holdings before = Now();
  Run('Q', "\r");
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(clock.slept(), milliseconds(1500));
  // This is compared as the first part of Output(): what had been flushed by the time of the
  // pause. The rest of Output() is then what was written afterwards.
  const std::string flushed = terminal.flushed_output();
  EXPECT_NE(flushed.find("Please Enter Amount ("), std::string::npos);
  // 60 blanks are the width of the message area from column 18 on, so finding them here would mean
  // the line was wiped too early.
  EXPECT_EQ(flushed.find(std::string(60, ' ')), std::string::npos)
      << "the line is blanked only after the pause";
  const std::string after = Output().substr(flushed.size());
  // Blanking, the waiting text and the cursor's return to row 2, column 1 must follow one another
  // with nothing in between.
  EXPECT_NE(after.find(std::string(60, ' ') + "\x1b[24;18HWaiting For Your Command\x1b[2;1H"),
            std::string::npos)
      << after;
  EXPECT_EQ(MessageLine(), FitText("Waiting For Your Command", 60));
  EXPECT_EQ(console.cursor(), (Position{1, 2}));
}

// A message stays on the line through the pause before the line is blanked.
TEST_F(BankFixture, AResultStaysOnTheLineThroughThePause) {
  Run('Q', "10\r");
  const std::string flushed = terminal.flushed_output();
  // The cursor goes to its resting place right after the message, before the pause, so it does not
  // stand at the end of the text meanwhile.
  EXPECT_NE(flushed.find(std::string(kDeposited) + "\x1b[2;1H"), std::string::npos);
  EXPECT_EQ(flushed.find(std::string(60, ' ')), std::string::npos);
  EXPECT_EQ(clock.slept(), milliseconds(1500));
}

// A Time deposit may bring the visit's minutes to 0 or below; the visit goes on until the next
// minute tick ends it for the time limit, with the deposit kept in both records.
struct TimeLimitCase {
  const char* name;
  // Must be at least the amount, or the deposit would be refused before it touched the minutes.
  uint16_t day_maximum;
  int amount;
  // Signed, because the visit's minutes may drop below 0.
  int16_t minutes_after;
};

void PrintTo(const TimeLimitCase& c, std::ostream* out) { *out << c.name; }

class DepositTimeLimitTest : public BankFixture,
                             public ::testing::WithParamInterface<TimeLimitCase> {};

// The visit is played through the whole menu loop here, not a single command, because the time
// limit is enforced by the loop's clock. The first check runs right after the deposit, before the
// minute has passed.
TEST_P(DepositTimeLimitTest, TheMinuteTickEndsTheVisit) {
  const TimeLimitCase& c = GetParam();
  visit.setup.MaxDepositPerDay[kRed] = c.day_maximum;
  // The visit has 60 minutes while the user's record has 120. A deposit of 70 thus leaves -10 in
  // the visit but 50 in the record, and the two counts can be told apart.
  door.time.MinutesLeft = 60;
  terminal.Keys("Q" + std::to_string(c.amount) + "\r").Then([&] {
    EXPECT_EQ(door.time.MinutesLeft, c.minutes_after);
    EXPECT_EQ(Text({18, 24}, 24), "Waiting For Your Command") << "the visit goes on";
  });
  // 61 seconds carry the clock past one full minute, so a tick is due.
  terminal.Pause(clock, milliseconds(61000));
  // Exit code 2 marks the end by the time limit.
  EXPECT_EQ(ExitCodeOf([&] { PlayAndLeave(visit); }), 2);
  // Read back from the stored records after the exit, so the deposit has to be saved even though
  // the visit was cut off.
  EXPECT_EQ(ReadUsers()[0].TimeLeft, 120 - c.amount);
  EXPECT_EQ(ReadGamblers()[0].Account[kRed], c.amount);
}

// 60 - 60 lands exactly on 0, the border case; 60 - 70 passes it and needs the day maximum raised
// to 100.
INSTANTIATE_TEST_SUITE_P(Minutes, DepositTimeLimitTest,
                         ::testing::Values(TimeLimitCase{"ToZero", 60, 60, 0},
                                           TimeLimitCase{"BelowZero", 100, 70, -10}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vtr::testing
