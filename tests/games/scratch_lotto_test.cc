/*
 * Runs whole Scratch Lotto games against scripted keys and draws, then compares the screen, the
 * chips, the day's tally and the time slept. Tickets() queues the 24 draws of one turn and
 * terminal.Keys() the input; both have to be queued before Play(), which consumes them. Checks
 * handed to Then() run inside Play(), at that point of the key script, and so see the table in
 * mid-turn. The ScratchPay tests skip the game and write the stakes straight into the bet table.
 */
#include "games/wheel/scratch_lotto.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "games/wheel/scratch_tickets.h"
#include "games/wheel_fixture.h"
#include "support/printers.h"

namespace vtr::testing {
namespace {

using std::chrono::milliseconds;

const std::string kScratchBar = "[S] - Scratch  [Q] - Quit" + std::string(18, ' ');
const std::string kCovered = "████";
// Two of each symbol: no win.
constexpr ScratchTicket kNoWin{1, 2, 3, 4, 4, 3, 2, 1};

class ScratchLottoTest : public WheelTableFixture {
 protected:
  // The draws of the three tickets, Red, Blue, Green, cell by cell: each symbol drawn as a number
  // that leaves it mod 4 (4 as a multiple of 4).
  void Tickets(const ScratchTicket& red, const ScratchTicket& blue, const ScratchTicket& green) {
    uint32_t hundreds = 0;
    for (const ScratchTicket* ticket : {&red, &blue, &green}) {
      for (uint8_t symbol : *ticket) {
        // The draw is one more than the queued value, and 100 is a multiple of 4, so the hundreds
        // vary the number without changing the symbol: a 3 in the third cell queues 202, is drawn
        // as 203 and leaves 3. Taking the hundreds mod 10 keeps the largest draw at 904.
        random.Values({100 * (hundreds++ % 10) + symbol - 1});
      }
    }
  }
  CommandResult Play() { return ScratchLottoGame(visit); }
  int32_t Tally(ChipColour colour) const {
    return visit.gambler.WinningsToday[colour][kScratchLotto];
  }
  // The win messages in the order shown, from the symbol's digit on, `length` characters each.
  std::vector<std::string> WinMessages(size_t length = 36) {
    return TextsAfter("You Won x", length);
  }
};

// --- The board ---------------------------------------------------------------------------------

ScreenPicture ScratchBoard() {
  ScreenPicture board = TableCloth();
  board.RaisedBox(2, 5, 35, 12).Put({5, 6}, "Red Chips :", 4);
  board.RaisedBox(44, 5, 77, 12).Put({47, 6}, "Blue Chips :", 1);
  board.RaisedBox(23, 13, 56, 20).Put({26, 14}, "Green Chips :", 10);
  for (ChipColour colour : {kRed, kBlue, kGreen}) {
    for (int cell = 0; cell < kTicketCells; ++cell) {
      // The cell places come from the code under test; TicketPlacesTest is what pins them to fixed
      // columns and rows.
      const Position place = ScratchCellPlace(colour, cell);
      board.Put({place.column, place.row}, kCovered, 8, 0);
    }
  }
  return board;
}

TEST_F(ScratchLottoTest, TheBoardCellForCell) {
  terminal.Then([&] {
    EXPECT_TRUE(ScratchBoard().Matches(screen()));
    EXPECT_EQ(Text({18, 24}, int(kScratchBar.size())), kScratchBar);
    EXPECT_EQ(AttributeAt({19, 24}), Attribute(13, 1));
    EXPECT_EQ(Text({5, 24}, 12), "Status Bar :");
    EXPECT_EQ(console.cursor_row(), 2);
  });
  terminal.Keys("Q");
  EXPECT_EQ(Play(), CommandResult::RedrawMenu());
  EXPECT_EQ(visit.gambler.PlaysToday[kScratchLotto], 0);
}

// --- Turns -----------------------------------------------------------------------------------

TEST_F(ScratchLottoTest, FourX3AndFourX1OnRedPayTheX1WinFirstThenTheX3Win) {
  // Only Red has chips, so the script answers a single stake prompt. Four x1 pay 2 times the 10
  // staked and four x3 pay 4 times: 100 - 10 + 20 + 40 = 150, a tally of 50.
  visit.ChipsInHand = {100, 0, 0};
  terminal.Keys("S").Then([&] {
    EXPECT_EQ(Text({18, 24}, 22), "Please Make Your Bets ");
    EXPECT_EQ(console.cursor(), (Position{17, 6}));
  });
  Tickets({3, 3, 1, 1, 3, 1, 3, 1}, kNoWin, kNoWin);
  terminal.Keys("10\r").Then([&] {
    EXPECT_EQ(Text({5, 8}, 4), " x3 ");
    EXPECT_EQ(Text({21, 8}, 4), " x1 ");
    EXPECT_EQ(Text({29, 10}, 4), " x1 ");
    EXPECT_EQ(Text({47, 8}, 4), " x1 ");
    EXPECT_EQ(Text({50, 18}, 4), " x1 ");
    EXPECT_EQ(AttributeAt({5, 8}), Attribute(12, 0));
    EXPECT_EQ(AttributeAt({47, 8}), Attribute(9, 0));
    EXPECT_EQ(AttributeAt({26, 16}), Attribute(10, 0));
    EXPECT_EQ(Text({17, 6}, 2), "10");
  });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(WinMessages(35), (std::vector<std::string>{"1 Of Red Chips                     ",
                                                       "3 Of Red Chips                     "}));
  EXPECT_EQ(visit.ChipsInHand[kRed], 90 + 20 + 40);
  EXPECT_EQ(Tally(kRed), 50);
  // One reseed and 100 ms for each of the 24 cells, then 1500 ms for each of the two win messages.
  EXPECT_EQ(random.reseeds(), 24);
  EXPECT_EQ(clock.slept(), milliseconds(24 * 100 + 2 * 1500));
  EXPECT_TRUE(random.done());
}

TEST_F(ScratchLottoTest, EightX2OnBluePaySixTimesTheStake) {
  visit.ChipsInHand = {0, 100, 0};
  Tickets(kNoWin, {2, 2, 2, 2, 2, 2, 2, 2}, kNoWin);
  terminal.Keys("S5\rQ");
  Play();
  EXPECT_EQ(WinMessages(36), std::vector<std::string>{"2 Of Blue Chips                     "});
  // Eight equal symbols double the pay: (2 + 1) * 2 = 6 times the stake of 5, so 95 + 30 chips and
  // a tally of 30 - 5 = 25.
  EXPECT_EQ(visit.ChipsInHand[kBlue], 95 + 30);
  EXPECT_EQ(Tally(kBlue), 25);
}

TEST_F(ScratchLottoTest, AtMostThreeEqualSymbolsShowNoMessage) {
  visit.ChipsInHand = {10, 10, 10};
  Tickets({1, 1, 1, 2, 2, 2, 3, 4}, {4, 4, 4, 3, 3, 3, 1, 2}, kNoWin);
  terminal.Keys("S1\r2\r3\rQ");
  Play();
  EXPECT_TRUE(WinMessages().empty());
  EXPECT_EQ(TextsAfter("Scratching", 31), std::vector<std::string>{std::string(31, ' ')});
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{9, 8, 7}));
  EXPECT_EQ(clock.slept(), milliseconds(24 * 100));
}

TEST_F(ScratchLottoTest, AWinOnAStakeOfZeroIsShownAndPaysNothing) {
  visit.ChipsInHand = {0, 0, 50};
  Tickets(kNoWin, kNoWin, {4, 1, 4, 2, 4, 3, 4, 4});
  // No Enter follows the 0. Five x4 pay 5 times the stake, here 5 * 0, yet the message and its
  // 1500 ms pause still come.
  terminal.Keys("S0Q");
  Play();
  EXPECT_EQ(WinMessages(35), std::vector<std::string>{"4 Of Green Chips                   "});
  EXPECT_EQ(visit.ChipsInHand[kGreen], 50);
  EXPECT_EQ(Tally(kGreen), 0);
  EXPECT_EQ(clock.slept(), milliseconds(24 * 100 + 1500));
}

TEST_F(ScratchLottoTest, TheNextTurnErasesTheStakesAndCoversTheTicketsAgain) {
  visit.ChipsInHand = {100, 500, 0};
  Tickets(kNoWin, kNoWin, kNoWin);
  terminal.Keys("S12\r345\r").Then([&] {
    EXPECT_EQ(Text({5, 8}, 4), " x1 ");
    EXPECT_EQ(Text({60, 6}, 3), "345");
  });
  terminal.Keys("S").Then([&] {
    EXPECT_EQ(Text({17, 6}, 2), "  ");
    EXPECT_EQ(Text({60, 6}, 3), "   ");
    EXPECT_EQ(Text({40, 14}, 1), " ");
    EXPECT_TRUE(ScratchBoard().Matches(screen()));
    // The second play is counted as soon as S is pressed, before its stakes are entered.
    EXPECT_EQ(visit.gambler.PlaysToday[kScratchLotto], 2);
  });
  Tickets(kNoWin, kNoWin, kNoWin);
  terminal.Keys("1\r1\rQ");
  Play();
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{87, 154, 0}));
}

TEST_F(ScratchLottoTest, TheLastAllowedTurnEndsTheGameWithTheLimitMessage) {
  visit.setup.MaxPlays[kScratchLotto] = 1;
  Tickets(kNoWin, kNoWin, kNoWin);
  // No Q is queued: the game has to end by itself after this one turn.
  terminal.Keys("s");
  EXPECT_EQ(Play(), CommandResult::RedrawMenu());
  EXPECT_EQ(Occurrences("You Have Reached The Maximum Plays Allowed"), 1u);
  EXPECT_EQ(Play(), CommandResult::MenuAsItWas()) << "closed for the rest of the day";
}

// --- ScratchPay --------------------------------------------------------------------------------

TEST_F(ScratchLottoTest, ScratchPayShowsTheMessageInTheTicketsColourAndPaysOneColour) {
  visit.ChipsInHand = {5, 5, 5};
  // Red has a stake as well, which must stay out of the payment: only Blue's 3 * 7 = 21 is added,
  // 5 + 21 = 26.
  table.BetTable[kRed][1] = 10;
  table.BetTable[kBlue][1] = 7;
  ScratchPay(table, 9, kBlue, 3, "You Won x2 Of Blue Chips                    ");
  EXPECT_EQ(Text({18, 24}, 24), "You Won x2 Of Blue Chips");
  EXPECT_EQ(AttributeAt({18, 24}), Attribute(9, 1));
  EXPECT_EQ(console.cursor_row(), 2);
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{5, 26, 5}));
  EXPECT_EQ(Tally(kBlue), 21);
  EXPECT_EQ(Tally(kRed), 0);
  EXPECT_EQ(clock.slept(), milliseconds(1500));
}

TEST_F(ScratchLottoTest, ScratchPayHoldsTheTallyAtItsCapButPaysTheChips) {
  visit.setup.MaxWinnings[kScratchLotto] = {65535, 65535, 20};
  visit.ChipsInHand = {0, 0, 65000};
  // A win of 10 * 100 takes 65000 chips to 66000, cut to 65535, and the tally from -10 to 990,
  // held at 20. The two limits work separately, and the second 1500 ms belongs to the cap's
  // message.
  visit.gambler.WinningsToday[kGreen][kScratchLotto] = -10;
  table.BetTable[kGreen][1] = 100;
  ScratchPay(table, 10, kGreen, 10, "You Won x4 Of Green Chips                     ");
  EXPECT_EQ(visit.ChipsInHand[kGreen], 65535) << "the chips are cut at 65535";
  EXPECT_EQ(Tally(kGreen), 20);
  EXPECT_EQ(Occurrences("Green Chips \x1b[33mExceeds Maximum Winnings ... Adjusting"), 1u);
  EXPECT_EQ(clock.slept(), milliseconds(1500 + 1500));
}

}  // namespace
}  // namespace vtr::testing
