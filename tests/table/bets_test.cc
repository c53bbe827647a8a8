/*
 * Checks how stakes are entered, doubled, paid and limited at a table, by typing scripted keys and
 * comparing chips, stakes, tallies and screen afterwards. A stake moves from visit.ChipsInHand
 * into table.BetTable; MakeBets and DoubleBets also charge it to the gambler's WinningsToday, and
 * PayWinnings adds the payout to the chips and to that tally, which stops at the setup's cap.
 * TableOpen and ShowLimitMessage judge the same tallies together with the plays of the day. The
 * fixture starts with caps of 65535 and 255 plays, so a test of a lower limit sets it first.
 */
#include "table/bets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/text.h"
#include "door/output.h"
#include "screen/screen_text.h"
#include "support/printers.h"
#include "support/table_fixture.h"

namespace vtr::testing {
namespace {

using std::chrono::milliseconds;

// The stake places lie 16 columns apart, so a figure of at most five digits in one cannot run into
// the next. The functions under test are given the places as arguments, which is why some tests
// below use others.
constexpr int kRedColumn = 7;
constexpr int kBlueColumn = 23;
constexpr int kGreenColumn = 39;
constexpr int kStakeRow = 6;
// Tallies, caps and plays are kept per game, so a test has to prepare and check them for the same
// game it passes to the call.
constexpr GameIndex kGame = kHiLo;

// The colour codes are part of the expected text, because Occurrences searches the bytes the
// terminal received and not the picture on the screen. Each message resets the attributes, writes
// the name in its own ink on blue and goes on in bright yellow.
const std::string kRedCapped =
    "\x1b[0;1;31;44mRed Chips \x1b[33mExceeds Maximum Winnings ... Adjusting";
// This name is in plain cyan, so the second code has to switch bold on as well (1;33). The Red and
// Green messages are bold from the start and need only 33.
const std::string kBlueCapped =
    "\x1b[0;36;44mBlue Chips \x1b[1;33mExceeds Maximum Winnings ... Adjusting";
const std::string kGreenCapped =
    "\x1b[0;1;32;44mGreen Chips \x1b[33mExceeds Maximum Winnings ... Adjusting";

// EnterRedStake and Stake both work on index 1 of BetTable; a test that bets at another index has
// to read BetTable itself.
class BetsTest : public TableFixture {
 protected:
  void EnterRedStake() {
    EnterBet(table, {kRedColumn, kStakeRow}, kRed,
             Colour{pc_colour::kRed, pc_colour::kLightGrey, 0}, 1, visit.ChipsInHand[kRed]);
  }
  uint16_t Stake(ChipColour colour) const { return table.BetTable[colour][1]; }
  // The indexes run the other way round than in the setup: WinningsToday is [colour][game],
  // MaxWinnings is [game][colour].
  int32_t Tally(ChipColour colour) const { return visit.gambler.WinningsToday[colour][kGame]; }
};

// --- Entering one stake ---------------------------------------------------------------------

struct StakeCase {
  const char* name;
  // Wider than a stake, because a gambler may hold more chips than the 65535 that one stake can
  // take.
  int32_t chips;
  // Has to be exactly what the entry reads: a key left over fails the script_done check, and a
  // wait for a key that is not there fails too.
  const char* keys;
  uint16_t stake;
  int32_t chips_left;
  const char* figure;  // what the stake place shows afterwards (five cells)
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside the
// type. It makes a failure show the name of the case instead of its raw bytes.
void PrintTo(const StakeCase& c, std::ostream* out) { *out << c.name; }

class StakeEntryTest : public BetsTest, public ::testing::WithParamInterface<StakeCase> {};

// Chips and stake are checked together, so that what enters BetTable is also what leaves the hand.
TEST_P(StakeEntryTest, TakesTheTypedStakeFromTheChips) {
  const StakeCase& c = GetParam();
  visit.ChipsInHand[kRed] = c.chips;
  terminal.Keys(c.keys);
  EnterRedStake();
  EXPECT_EQ(Stake(kRed), c.stake);
  EXPECT_EQ(visit.ChipsInHand[kRed], c.chips_left);
  // Five cells are the width of the largest stake. Reading all of them shows that no digit is left
  // behind a shorter figure: 13 after a Backspace has to read "13   ".
  EXPECT_EQ(Text({kRedColumn, kStakeRow}, 5), c.figure);
  // Attribute takes the ink first and the background second: 4 on 7 is the red on light grey that
  // EnterRedStake asks for.
  EXPECT_EQ(AttributeAt({kRedColumn, kStakeRow}), Attribute(4, 7));
  EXPECT_TRUE(terminal.script_done());
}

// In the first case 99999 is more than the 70000 chips and is still taken, as 65535: the figure is
// cut to the largest stake before it is compared with the chips, and 70000 - 65535 leaves 4465. A
// stake equal to the chips is allowed (100 of 100). A leading zero ends the entry without Enter,
// so its script has no "\r". The names become part of the test names and must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stakes, StakeEntryTest,
                         ::testing::Values(StakeCase{.name = "AboveTheLargestStake",
                                                     .chips = 70000,
                                                     .keys = "99999\r",
                                                     .stake = 65535,
                                                     .chips_left = 4465,
                                                     .figure = "65535"},
                                           StakeCase{.name = "WithinTheChips",
                                                     .chips = 100,
                                                     .keys = "100\r",
                                                     .stake = 100,
                                                     .chips_left = 0,
                                                     .figure = "100  "},
                                           StakeCase{.name = "SixthDigitIgnored",
                                                     .chips = 70000,
                                                     .keys = "123456\r",
                                                     .stake = 12345,
                                                     .chips_left = 57655,
                                                     .figure = "12345"},
                                           StakeCase{.name = "BackspaceRemovesADigit",
                                                     .chips = 100,
                                                     .keys = "12\b3\r",
                                                     .stake = 13,
                                                     .chips_left = 87,
                                                     .figure = "13   "},
                                           StakeCase{.name = "BackspaceOnNothingIgnored",
                                                     .chips = 100,
                                                     .keys = "\b\b7\r",
                                                     .stake = 7,
                                                     .chips_left = 93,
                                                     .figure = "7    "},
                                           StakeCase{.name = "EnterAloneGivesZero",
                                                     .chips = 100,
                                                     .keys = "\r",
                                                     .stake = 0,
                                                     .chips_left = 100,
                                                     .figure = "0    "},
                                           StakeCase{.name = "LeadingZeroEndsAtOnce",
                                                     .chips = 100,
                                                     .keys = "0",
                                                     .stake = 0,
                                                     .chips_left = 100,
                                                     .figure = "0    "},
                                           StakeCase{.name = "OtherKeysIgnored",
                                                     .chips = 100,
                                                     .keys = "4x-5\r",
                                                     .stake = 45,
                                                     .chips_left = 55,
                                                     .figure = "45   "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BetsTest, BackspaceErasesTheDigitOnScreen) {
  visit.ChipsInHand[kRed] = 100;
  // The check given to Then runs in the middle of the entry, once the keys before it are used up
  // and the next key is awaited. After "12" and a Backspace only the 1 is left, and the cursor
  // stands on the cell the 2 had.
  terminal.Keys("12\b").Then([&] {
    EXPECT_EQ(Text({kRedColumn, kStakeRow}, 2), "1 ");
    EXPECT_EQ(AttributeAt({kRedColumn + 1, kStakeRow}), Attribute(4, 7));
    EXPECT_EQ(console.cursor_column(), kRedColumn + 1);
  });
  // The whole script is laid down before EnterRedStake starts, since the call returns only when
  // the entry is over.
  terminal.Keys("\r");
  EnterRedStake();
  EXPECT_EQ(Stake(kRed), 1);
}

// 150 is refused against 100 chips. The entry then starts afresh instead of cutting the figure to
// 100, and neither the stake nor the chips have changed by then.
TEST_F(BetsTest, StakeAboveTheChipsIsBlankedAndAskedAgainAtTheSamePlace) {
  visit.ChipsInHand[kRed] = 100;
  terminal.Keys("150\r").Then([&] {
    EXPECT_EQ(Text({kRedColumn, kStakeRow}, 3), "   ");
    // The blanks carry ink 1, not the red of the figure. It cannot be seen on a blank, but the
    // attribute is checked all the same.
    EXPECT_EQ(AttributeAt({kRedColumn, kStakeRow}), Attribute(1, 7));
    EXPECT_EQ(console.cursor(), (Position{kRedColumn, kStakeRow}));
    EXPECT_EQ(Stake(kRed), 0);
  });
  // A zero alone ends the second attempt, so no Enter follows it.
  terminal.Keys("0");
  EnterRedStake();
  EXPECT_EQ(Stake(kRed), 0);
  EXPECT_EQ(visit.ChipsInHand[kRed], 100);
  EXPECT_EQ(Text({kRedColumn, kStakeRow}, 3), "0  ");
}

TEST_F(BetsTest, ColourWithoutChipsStakesZeroWithoutInput) {
  // With no chips the only possible stake is 0, so it is set and shown without asking.
  visit.ChipsInHand[kRed] = 0;
  WriteAt(door, {kRedColumn, kStakeRow}, Colour{pc_colour::kBlack, pc_colour::kLightGrey, 0},
          "999");
  EnterRedStake();  // a key wait would fail: the script is empty
  EXPECT_EQ(Stake(kRed), 0);
  // Just one cell is written for the zero: the first 9 is replaced and the two behind it stay. The
  // entry does not clear the rest of the place by itself.
  EXPECT_EQ(Text({kRedColumn, kStakeRow}, 3), "099");
  EXPECT_EQ(AttributeAt({kRedColumn, kStakeRow}), Attribute(4, 7));
}

// --- The three colours of a turn --------------------------------------------------------------

TEST_F(BetsTest, MakeBetsAsksRedBlueGreenAndChargesTheTallies) {
  // Blue has no chips, so the script holds keys for Red and Green only. A question for Blue would
  // take the keys meant for Green.
  visit.ChipsInHand = {50, 0, 30};
  // With no keys before it, this check runs at the first wait, when the prompt and the Red label
  // are up. The prompt's 22 characters start at column 18, so the label begins at column 40.
  terminal.Then([&] {
    EXPECT_EQ(Text({18, 24}, 22), "Please Make Your Bets ");
    EXPECT_EQ(Text({40, 24}, 16), "Red Chips = 50  ");
    EXPECT_EQ(AttributeAt({40, 24}), Attribute(4, 1));
    EXPECT_EQ(console.cursor_column(), kRedColumn);
  });
  terminal.Keys("10\r").Then([&] {
    // Blue had no chips: its "0" is already on the board and Green is asked.
    EXPECT_EQ(Text({kBlueColumn, kStakeRow}, 1), "0");
    EXPECT_EQ(AttributeAt({kBlueColumn, kStakeRow}), Attribute(1, 7));
    // The blanks behind the figure are compared too, so that nothing of the earlier, differently
    // long label remains.
    EXPECT_EQ(Text({40, 24}, 20), "Green Chips = 30    ");
    EXPECT_EQ(AttributeAt({40, 24}), Attribute(10, 1));
  });
  terminal.Keys("20\r");
  MakeBets(table, {{kRedColumn, kStakeRow}, {kBlueColumn, kStakeRow}, {kGreenColumn, kStakeRow}}, 1,
           kGame);
  // 50 - 10 leaves 40 Red chips and 30 - 20 leaves 10 Green ones.
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{40, 0, 10}));
  EXPECT_EQ(Stake(kRed), 10);
  EXPECT_EQ(Stake(kBlue), 0);
  EXPECT_EQ(Stake(kGreen), 20);
  // A stake counts as a loss as soon as it is made; a later payout is added on top, so the tally
  // ends as the net result of the play.
  EXPECT_EQ(Tally(kRed), -10);
  EXPECT_EQ(Tally(kBlue), 0);
  EXPECT_EQ(Tally(kGreen), -20);
  EXPECT_EQ(Text({kGreenColumn, kStakeRow}, 2), "20");
  EXPECT_EQ(AttributeAt({kGreenColumn, kStakeRow}), Attribute(10, 7));
}

// The label on the message line uses ink 9 on blue, where ink 1 would vanish into the background.
// The stake on the light grey cloth keeps ink 1.
TEST_F(BetsTest, BlueLabelIsLightBlueAndTheStakeBlue) {
  visit.ChipsInHand = {0, 5, 0};
  terminal.Then([&] {
    EXPECT_EQ(Text({40, 24}, 17), "Blue Chips = 5   ");
    EXPECT_EQ(AttributeAt({40, 24}), Attribute(9, 1));
  });
  terminal.Keys("5\r");
  // Index 2 instead of 1 shows that the stake goes to the index passed in.
  MakeBets(table, {{kRedColumn, kStakeRow}, {kBlueColumn, kStakeRow}, {kGreenColumn, kStakeRow}}, 2,
           kGame);
  EXPECT_EQ(table.BetTable[kBlue][2], 5);
  EXPECT_EQ(AttributeAt({kBlueColumn, kStakeRow}), Attribute(1, 7));
}

// The width comes from the stake in BetTable, not from the screen: 123 blanks three cells, 0 one
// cell and 65535 five. The X behind each figure shows that not a cell more is touched.
TEST_F(BetsTest, EraseBetsBlanksEachFigureAsWideAsItIs) {
  table.BetTable[kRed][3] = 123;
  table.BetTable[kBlue][3] = 0;
  table.BetTable[kGreen][3] = 65535;
  WriteAt(door, {kRedColumn, kStakeRow}, Colour{pc_colour::kRed, pc_colour::kLightGrey, 0}, "123X");
  WriteAt(door, {kBlueColumn, 7}, Colour{pc_colour::kBlue, pc_colour::kLightGrey, 0}, "0X");
  WriteAt(door, {kGreenColumn, 8}, Colour{pc_colour::kLightGreen, pc_colour::kLightGrey, 0},
          "65535X");
  // The stakes have to be still in BetTable when this is called, as they tell how many cells to
  // blank.
  EraseBets(table, {{kRedColumn, kStakeRow}, {kBlueColumn, 7}, {kGreenColumn, 8}}, 3);
  EXPECT_EQ(Text({kRedColumn, kStakeRow}, 4), "   X");
  EXPECT_EQ(Text({kBlueColumn, 7}, 2), " X");
  EXPECT_EQ(Text({kGreenColumn, 8}, 6), "     X");
  EXPECT_EQ(AttributeAt({kRedColumn, kStakeRow}), Attribute(0, 7));
}

// --- A Double --------------------------------------------------------------------------------

TEST_F(BetsTest, DoubleTakesEachStakeAgainAndShowsTheDoubledStakes) {
  // Blue has chips but no stake, so doubling leaves it at 0. Red has exactly the 30 chips that its
  // second stake costs, which is just enough.
  table.BetTable[kRed][2] = 30;
  table.BetTable[kGreen][2] = 5;
  visit.ChipsInHand = {30, 100, 8};
  // The tallies start at minus the stakes, as MakeBets would have left them.
  visit.gambler.WinningsToday[kRed][kGame] = -30;
  visit.gambler.WinningsToday[kGreen][kGame] = -5;
  EXPECT_TRUE(DoubleBets(table, {{18, 6}, {18, 7}, {18, 8}}, 2, kGame));
  // Red pays 30 of 30 and Green 5 of 8. The same amounts come off the tallies: -30 becomes -60 and
  // -5 becomes -10.
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{0, 100, 3}));
  EXPECT_EQ(table.BetTable[kRed][2], 60);
  EXPECT_EQ(table.BetTable[kBlue][2], 0);
  EXPECT_EQ(table.BetTable[kGreen][2], 10);
  EXPECT_EQ(Tally(kRed), -60);
  EXPECT_EQ(Tally(kBlue), 0);
  EXPECT_EQ(Tally(kGreen), -10);
  EXPECT_EQ(Text({18, 6}, 2), "60");
  EXPECT_EQ(AttributeAt({18, 6}), Attribute(4, 7));
  // The zero is written for a colour without a stake as well.
  EXPECT_EQ(Text({18, 7}, 1), "0");
  EXPECT_EQ(AttributeAt({18, 7}), Attribute(1, 7));
  EXPECT_EQ(Text({18, 8}, 2), "10");
  EXPECT_EQ(AttributeAt({18, 8}), Attribute(10, 7));
}

struct RefusedDoubleCase {
  const char* name;
  ByColour<uint16_t> stakes;
  ByColour<int32_t> chips;
};

void PrintTo(const RefusedDoubleCase& c, std::ostream* out) { *out << c.name; }

class RefusedDoubleTest : public BetsTest,
                          public ::testing::WithParamInterface<RefusedDoubleCase> {};

// A Double is taken for all colours or for none. When one colour cannot follow, the others must
// keep their chips, stakes and tallies too, so the colours have to be checked before the first of
// them is charged.
TEST_P(RefusedDoubleTest, ChangesNothing) {
  const RefusedDoubleCase& c = GetParam();
  for (ChipColour colour : {kRed, kBlue, kGreen}) table.BetTable[colour][1] = c.stakes[colour];
  visit.ChipsInHand = c.chips;
  terminal.ClearOutput();
  EXPECT_FALSE(DoubleBets(table, {{16, 19}, {36, 19}, {58, 19}}, 1, kGame));
  EXPECT_EQ(visit.ChipsInHand, c.chips);
  for (ChipColour colour : {kRed, kBlue, kGreen}) {
    EXPECT_EQ(table.BetTable[colour][1], c.stakes[colour]);
    EXPECT_EQ(Tally(colour), 0);
  }
  // Text may still wait in the console's batch. Without the flush the empty output would prove
  // nothing.
  console.Flush();
  EXPECT_EQ(terminal.output(), "");
}

// In the first case Red has its 10 and Green far more than its 30, but Blue holds 19 chips for a
// stake of 20, and that refuses the whole Double. In the last case the 40000 chips are enough, but
// 2 * 32768 is 65536, one more than a 16-bit stake holds.
INSTANTIATE_TEST_SUITE_P(
    Doubles, RefusedDoubleTest,
    ::testing::Values(
        RefusedDoubleCase{.name = "OneColourShort", .stakes = {10, 20, 30}, .chips = {10, 19, 500}},
        // 40000 chips would cover the extra stake, but 80000 does not fit a stake.
        RefusedDoubleCase{
            .name = "PastTheLargestStake", .stakes = {0, 40000, 0}, .chips = {0, 65535, 0}},
        RefusedDoubleCase{.name = "OneAboveHalfTheLargestStake",
                          .stakes = {32768, 0, 0},
                          .chips = {40000, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BetsTest, DoubleUpToTheLargestStakeIsTaken) {
  // The highest stake that can be doubled: 2 * 32767 is 65534, and 32768 is refused in the cases
  // above.
  table.BetTable[kRed][1] = 32767;
  visit.ChipsInHand = {32767, 0, 0};
  EXPECT_TRUE(DoubleBets(table, {{16, 19}, {36, 19}, {58, 19}}, 1, kGame));
  EXPECT_EQ(table.BetTable[kRed][1], 65534);
  EXPECT_EQ(visit.ChipsInHand[kRed], 0);
}

// --- Payouts and the day's caps ---------------------------------------------------------------

TEST_F(BetsTest, PayWinningsPaysMultiplierTimesStakeInEveryColour) {
  // Blue has no stake, so its chips and its tally must stay as they are.
  table.BetTable[kRed][1] = 10;
  table.BetTable[kGreen][1] = 7;
  visit.ChipsInHand = {90, 5, 0};
  visit.gambler.WinningsToday[kRed][kGame] = -10;
  visit.gambler.WinningsToday[kGreen][kGame] = -7;
  // The multiplier applies to the whole stake, which was taken from the chips earlier: 4 * 10
  // brings Red from 90 to 130 and its tally from -10 to 30. For Green, 4 * 7 gives 28 chips and a
  // tally of 21.
  PayWinnings(table, "You Win    ", 1, 4, kGame);
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{130, 5, 28}));
  EXPECT_EQ(Tally(kRed), 30);
  EXPECT_EQ(Tally(kBlue), 0);
  EXPECT_EQ(Tally(kGreen), 21);
  // The message is passed with blanks at its end, which MessageLine removes before the comparison.
  EXPECT_EQ(MessageLine(), "You Win");
  EXPECT_EQ(console.cursor(), (Position{1, 2}));
  // The pause belongs to the cap message. A payout that stays below the caps does not hold up the
  // game.
  EXPECT_EQ(clock.slept(), milliseconds(0));
}

// The hand is limited to 65535 chips per colour. Red would get 2 * 40000 = 80000; Green already
// holds 70000 and is cut as well, though it has no stake in this play.
TEST_F(BetsTest, ChipsAreCappedAfterAPayout) {
  table.BetTable[kRed][1] = 40000;
  visit.ChipsInHand = {0, 65535, 70000};
  PayWinnings(table, "", 1, 2, kGame);
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{65535, 65535, 65535}));
  // The tally stops at 65535 for a reason of its own: this is the cap the fixture sets for every
  // game.
  EXPECT_EQ(Tally(kRed), 65535);
}

// The cap limits what is counted, not what is paid. A payout of 200 would lift the tally from 450
// to 650, so it is set to 500, while the hand still grows from 1000 to 1200.
TEST_F(BetsTest, TallyStopsAtTheCapButTheChipsKeepThePayout) {
  visit.setup.MaxWinnings[kGame][kRed] = 500;
  visit.gambler.WinningsToday[kRed][kGame] = 450;
  table.BetTable[kRed][1] = 100;
  visit.ChipsInHand[kRed] = 1000;
  PayWinnings(table, "You Win", 1, 2, kGame);
  EXPECT_EQ(Tally(kRed), 500);
  EXPECT_EQ(visit.ChipsInHand[kRed], 1200);
  EXPECT_EQ(Occurrences(kRedCapped), 1u);
  EXPECT_EQ(clock.slept(), milliseconds(1500));
  EXPECT_EQ(MessageLine(), "");  // fifty blanks cover the message
  EXPECT_EQ(AttributeAt({18, 24}), Attribute(14, 1));

  // The second payout finds the tally at its cap already. It stays at 500 without another message
  // or pause, so both counts below are the same as before, and the chips rise by 200 again.
  PayWinnings(table, "You Win", 1, 2, kGame);
  EXPECT_EQ(Tally(kRed), 500);
  EXPECT_EQ(visit.ChipsInHand[kRed], 1400);
  EXPECT_EQ(Occurrences(kRedCapped), 1u);
  EXPECT_EQ(clock.slept(), milliseconds(1500));
}

// Even with a cap of 0 a stake can be won back. Staking 10 puts the tally at -10 and the hand at
// 90; the payout of 20 would give a tally of 10, which is cut to 0, and the hand ends at 110.
TEST_F(BetsTest, ZeroCapClampsAWinAfterAStake) {
  visit.setup.MaxWinnings[kGame] = {0, 0, 0};
  visit.ChipsInHand = {100, 0, 0};
  terminal.Keys("10\r");
  MakeBets(table, {{kRedColumn, kStakeRow}, {kBlueColumn, kStakeRow}, {kGreenColumn, kStakeRow}}, 1,
           kGame);
  EXPECT_EQ(Tally(kRed), -10);
  PayWinnings(table, "", 1, 2, kGame);
  EXPECT_EQ(Tally(kRed), 0);
  EXPECT_EQ(visit.ChipsInHand[kRed], 110);
  // The message appears because the tally came from below the cap, although the cap is 0.
  EXPECT_EQ(Occurrences(kRedCapped), 1u);
}

struct CapMessageCase {
  const char* name;
  ChipColour colour;
  // Points to one of the strings at the top, which live as long as the program, so the case owns
  // nothing.
  const std::string* message;
};

void PrintTo(const CapMessageCase& c, std::ostream* out) { *out << c.name; }

class CapMessageTest : public BetsTest, public ::testing::WithParamInterface<CapMessageCase> {};

// The tally starts at 0, and a payout of 1 * 10 against a cap of 5 cuts it to 5. That is enough to
// bring up the message.
TEST_P(CapMessageTest, EachColourHasItsOwnMessage) {
  const ChipColour colour = GetParam().colour;
  visit.setup.MaxWinnings[kGame][colour] = 5;
  table.BetTable[colour][1] = 10;
  PayWinnings(table, "", 1, 1, kGame);
  EXPECT_EQ(Tally(colour), 5);
  EXPECT_EQ(Occurrences(*GetParam().message), 1u);
  // Counting the wording shared by the three messages shows that the two colours without a stake
  // report nothing.
  EXPECT_EQ(Occurrences("Exceeds Maximum Winnings"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, CapMessageTest,
    ::testing::Values(CapMessageCase{.name = "Red", .colour = kRed, .message = &kRedCapped},
                      CapMessageCase{.name = "Blue", .colour = kBlue, .message = &kBlueCapped},
                      CapMessageCase{.name = "Green", .colour = kGreen, .message = &kGreenCapped}),
    [](const auto& info) { return std::string(info.param.name); });

// The cap is compared with the net tally and not with a single win: after -30, a win of 120 gives
// 90, which is below 100. So no message and no pause follow, though 120 alone is above the cap.
TEST_F(BetsTest, AddToWinningsRecordsLossesBelowTheCap) {
  visit.setup.MaxWinnings[kGame][kBlue] = 100;
  AddToWinnings(visit, kBlue, kGame, -30, kBlueCapped);
  AddToWinnings(visit, kBlue, kGame, 120, kBlueCapped);
  EXPECT_EQ(Tally(kBlue), 90);
  EXPECT_EQ(clock.slept(), milliseconds(0));
}

// --- The daily limits -------------------------------------------------------------------------

struct OpenCase {
  const char* name;
  // Plays already made today. The table closes once they are equal to max_plays, not only when
  // they are above it.
  uint16_t plays;
  uint8_t max_plays;
  // Signed, as a day's result can be a loss; the caps are unsigned and go up to 65535.
  ByColour<int32_t> tallies;
  ByColour<uint16_t> caps;
  bool open;
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class TableOpenTest : public BetsTest, public ::testing::WithParamInterface<OpenCase> {};

// Two conditions have to hold together: fewer plays than allowed, and at least one colour whose
// tally is below its cap. Caps reached in two colours do not close the table while the third has
// room.
TEST_P(TableOpenTest, OpenWhilePlaysAndOneCapRemain) {
  const OpenCase& c = GetParam();
  visit.gambler.PlaysToday[kGame] = c.plays;
  visit.setup.MaxPlays[kGame] = c.max_plays;
  for (int colour = 0; colour < kColours; ++colour) {
    visit.gambler.WinningsToday[colour][kGame] = c.tallies[colour];
  }
  visit.setup.MaxWinnings[kGame] = c.caps;
  EXPECT_EQ(TableOpen(visit, kGame), c.open);
}

// A limit may lie below what has been used already, as with 9 plays of 3 or a tally of 12 against
// 10, so the comparison cannot be a test for equality. With caps of 0 the table is closed at a
// tally of 0 but open at -10, as the loss leaves room. In the last case a cap of 65535 read as a
// signed 16-bit number would be -1 and would wrongly close the table at 40000.
INSTANTIATE_TEST_SUITE_P(Limits, TableOpenTest,
                         ::testing::Values(OpenCase{.name = "PlaysLeft",
                                                    .plays = 2,
                                                    .max_plays = 3,
                                                    .tallies = {0, 0, 0},
                                                    .caps = {10, 10, 10},
                                                    .open = true},
                                           OpenCase{.name = "PlaysUsedUp",
                                                    .plays = 3,
                                                    .max_plays = 3,
                                                    .tallies = {0, 0, 0},
                                                    .caps = {10, 10, 10},
                                                    .open = false},
                                           OpenCase{.name = "NoPlaysAllowed",
                                                    .plays = 0,
                                                    .max_plays = 0,
                                                    .tallies = {0, 0, 0},
                                                    .caps = {10, 10, 10},
                                                    .open = false},
                                           OpenCase{.name = "PlaysAboveALoweredLimit",
                                                    .plays = 9,
                                                    .max_plays = 3,
                                                    .tallies = {0, 0, 0},
                                                    .caps = {10, 10, 10},
                                                    .open = false},
                                           OpenCase{.name = "AllCapsReached",
                                                    .plays = 0,
                                                    .max_plays = 9,
                                                    .tallies = {10, 12, 10},
                                                    .caps = {10, 10, 10},
                                                    .open = false},
                                           OpenCase{.name = "OneColourBelowItsCap",
                                                    .plays = 0,
                                                    .max_plays = 9,
                                                    .tallies = {10, 9, 10},
                                                    .caps = {10, 10, 10},
                                                    .open = true},
                                           OpenCase{.name = "ZeroCapsAtZero",
                                                    .plays = 0,
                                                    .max_plays = 9,
                                                    .tallies = {0, 0, 0},
                                                    .caps = {0, 0, 0},
                                                    .open = false},
                                           OpenCase{.name = "ZeroCapsAfterALoss",
                                                    .plays = 0,
                                                    .max_plays = 9,
                                                    .tallies = {0, 0, -10},
                                                    .caps = {0, 0, 0},
                                                    .open = true},
                                           OpenCase{.name = "LargeCapIsUnsigned",
                                                    .plays = 0,
                                                    .max_plays = 9,
                                                    .tallies = {40000, 40000, 40000},
                                                    .caps = {65535, 65535, 65535},
                                                    .open = true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LimitMessageCase {
  const char* name;
  uint16_t plays;
  uint8_t max_plays;
  ByColour<int32_t> tallies;
  const char* message;
};

void PrintTo(const LimitMessageCase& c, std::ostream* out) { *out << c.name; }

class LimitMessageTest : public BetsTest, public ::testing::WithParamInterface<LimitMessageCase> {};

// The message is shown for a pause and then replaced, so the screen at the end holds only the menu
// prompt. The message itself has to be looked for in the terminal's output.
TEST_P(LimitMessageTest, NamesTheLimitThenRestoresTheMenuPrompt) {
  const LimitMessageCase& c = GetParam();
  visit.gambler.PlaysToday[kGame] = c.plays;
  visit.setup.MaxPlays[kGame] = c.max_plays;
  visit.setup.MaxWinnings[kGame] = {100, 100, 100};
  for (int colour = 0; colour < kColours; ++colour) {
    visit.gambler.WinningsToday[colour][kGame] = c.tallies[colour];
  }
  // The result tells the menu that its screen is still in place; LeaveTable below asks for a
  // redraw instead.
  EXPECT_EQ(ShowLimitMessage(visit, kGame), CommandResult::MenuAsItWas());
  EXPECT_EQ(Occurrences(c.message), 1u);
  // Both messages begin with these words, so one appearance means that only one of the reasons was
  // given.
  EXPECT_EQ(Occurrences("You Have Reached"), 1u);
  EXPECT_EQ(clock.slept(), milliseconds(1500));
  // The prompt has 24 letters and blanks and is followed by 18 blanks. Together they are 42 cells,
  // just the length of the message about the plays, so no end of it stays behind.
  EXPECT_EQ(Text({18, 24}, 42), "Waiting For Your Command                  ");
  EXPECT_EQ(AttributeAt({18, 24}), Attribute(14, 1));
  EXPECT_EQ(console.cursor(), (Position{1, 2}));
}

// When both limits are reached, the plays are named first. The cap in this test is 100 per colour,
// and the message about the wins needs all three tallies there or above, as 150, 120 and 100 are.
INSTANTIATE_TEST_SUITE_P(
    Limits, LimitMessageTest,
    ::testing::Values(LimitMessageCase{.name = "Plays",
                                       .plays = 3,
                                       .max_plays = 3,
                                       .tallies = {0, 0, 0},
                                       .message = "You Have Reached The Maximum Plays Allowed"},
                      LimitMessageCase{.name = "PlaysBeforeWins",
                                       .plays = 3,
                                       .max_plays = 3,
                                       .tallies = {100, 100, 100},
                                       .message = "You Have Reached The Maximum Plays Allowed"},
                      LimitMessageCase{.name = "Wins",
                                       .plays = 1,
                                       .max_plays = 3,
                                       .tallies = {100, 100, 100},
                                       .message = "You Have Reached The Maximum Wins Allowed"},
                      // The SysOp lowered a limit during the day: the reason is still given.
                      LimitMessageCase{.name = "PlaysAboveALoweredLimit",
                                       .plays = 5,
                                       .max_plays = 3,
                                       .tallies = {0, 0, 0},
                                       .message = "You Have Reached The Maximum Plays Allowed"},
                      LimitMessageCase{.name = "WinsAboveALoweredCap",
                                       .plays = 1,
                                       .max_plays = 3,
                                       .tallies = {150, 120, 100},
                                       .message = "You Have Reached The Maximum Wins Allowed"}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaving a table needs the menu drawn again, since the table has taken its place on the screen.
TEST_F(BetsTest, LeaveTableAsksTheMenuToRedraw) {
  EXPECT_EQ(LeaveTable(), CommandResult::RedrawMenu());
}

// --- Keys as numbers ---------------------------------------------------------------------------

struct LeadingNumberCase {
  const char* name;
  const char* text;
  int32_t value;
};

void PrintTo(const LeadingNumberCase& c, std::ostream* out) { *out << c.name; }

class LeadingNumberTest : public ::testing::TestWithParam<LeadingNumberCase> {};

// The text is printed in quotes on a failure, so that a blank and an empty text can be told apart.
TEST_P(LeadingNumberTest, ReadsTheDigitsUpToTheFirstOtherCharacter) {
  EXPECT_EQ(LeadingNumber(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Text without a digit at its start gives 0, the same as the key 0, so a caller cannot tell them
// apart by the value. Reading stops at the first other character and does not resume: "12X3" is
// 12, not 123.
INSTANTIATE_TEST_SUITE_P(
    Keys, LeadingNumberTest,
    ::testing::Values(LeadingNumberCase{.name = "One", .text = "1", .value = 1},
                      LeadingNumberCase{.name = "Eight", .text = "8", .value = 8},
                      LeadingNumberCase{.name = "Zero", .text = "0", .value = 0},
                      LeadingNumberCase{.name = "Letter", .text = "X", .value = 0},
                      LeadingNumberCase{.name = "Blank", .text = " ", .value = 0},
                      LeadingNumberCase{.name = "Empty", .text = "", .value = 0},
                      LeadingNumberCase{.name = "Enter", .text = "\r", .value = 0},
                      LeadingNumberCase{.name = "DigitThenLetter", .text = "2X", .value = 2},
                      LeadingNumberCase{.name = "TwoDigits", .text = "12", .value = 12},
                      LeadingNumberCase{.name = "DigitsUpToALetter", .text = "12X3", .value = 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BetsTest, WriteAtWritesInItsColoursAtThePlace) {
  WriteAt(door, {18, 24}, kMessageColour, "Hello");
  EXPECT_EQ(Text({18, 24}, 5), "Hello");
  // Column 22 holds the last of the five letters, so the colours are shown to reach the end of the
  // text. The cursor is left on the column after it, 18 + 5 = 23.
  EXPECT_EQ(AttributeAt({22, 24}), Attribute(14, 1));
  EXPECT_EQ(console.cursor_column(), 23);
}

}  // namespace
}  // namespace vtr::testing
