/*
 * Runs the loop shared by the table games with a small made-up game and keys from a script. The
 * loop draws the board, prompts, reads a key and then plays a turn, leaves, or hands the key to
 * the game; plays and winnings are held against the limits in the setup. The game supplies its
 * parts as callbacks, and its turn records the play count it finds. Where a script holds no Q, the
 * loop has to end by a limit.
 */
#include "table/table_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "door/output.h"
#include "screen/bars.h"
#include "screen/screen_text.h"
#include "support/printers.h"
#include "support/table_fixture.h"
#include "table/bets.h"
#include "table/cards.h"
#include "table/game_screen.h"

namespace vtr::testing {
namespace {

using std::chrono::milliseconds;

constexpr GameIndex kGame = kCardMatch;
const char* const kMaximumPlays = "You Have Reached The Maximum Plays Allowed";
const char* const kMaximumWins = "You Have Reached The Maximum Wins Allowed";

// A game played the way the real ones are: a turn stakes one colour after the other and wins
// back twice its stakes.
class TableLoopTest : public TableFixture {
 protected:
  TableLoopTest() {
    game.game = kGame;
    game.play_key = 'M';
    game.draw_board = [](Table& t) {
      WriteAt(t.door, {30, 10}, Colour{pc_colour::kYellow, pc_colour::kLightGrey, 0}, "BOARD");
      DrawStatusBar(t.visit);
    };
    game.show_prompt = [](Table& t) {
      WriteAt(t.door, {18, 24}, Colour{pc_colour::kWhite, pc_colour::kBlue, 0},
              "[M] Match  [Q] Quit   ");
    };
    game.play_turn = [this](Table& t) {
      // Read before anything else in the turn: the loop has counted this play by now, so the first
      // turn sees 1.
      plays_seen_by_turn.push_back(t.visit.gambler.PlaysToday[kGame]);
      EraseBets(t, {{25, 17}, {45, 17}, {67, 17}}, 1);
      ClearTable(t);
      MakeBets(t, {{25, 17}, {45, 17}, {67, 17}}, 1, kGame);
      PayWinnings(t, "You Win          ", 1, 2, kGame);
    };
  }

  TableGame game;
  std::vector<uint16_t> plays_seen_by_turn;
};

TEST_F(TableLoopTest, ThirdTurnOfThreeEndsTheLoopAndTheFourthVisitNeverOpens) {
  visit.setup.MaxPlays[kGame] = 3;
  visit.ChipsInHand = {100, 0, 0};
  // Red is the only colour with chips, so a turn reads one stake. Each turn takes 10 and pays back
  // 20: 100 becomes 130 after three turns, and the winnings are 30.
  terminal.Keys("M10\rM10\rM10\r");
  EXPECT_EQ(RunTableGame(visit, game), CommandResult::RedrawMenu());
  EXPECT_EQ(plays_seen_by_turn, (std::vector<uint16_t>{1, 2, 3}));
  EXPECT_EQ(visit.gambler.PlaysToday[kGame], 3);
  EXPECT_EQ(visit.ChipsInHand[kRed], 130);
  EXPECT_EQ(visit.gambler.WinningsToday[kRed][kGame], 30);
  EXPECT_EQ(Occurrences(kMaximumPlays), 1u);
  EXPECT_EQ(clock.slept(), milliseconds(1500));
  EXPECT_TRUE(terminal.script_done());

  // Back at the menu: the closed table leaves the menu screen as it is.
  DoorClearScreen(door);
  WriteAt(door, {30, 5}, Colour{pc_colour::kWhite, pc_colour::kBlack, 0}, "MENU");
  // The message has already gone out once, so the output is dropped to make the next count of one
  // belong to the closed table alone.
  terminal.ClearOutput();
  // No key is read: the script is empty.
  EXPECT_EQ(RunTableGame(visit, game), CommandResult::MenuAsItWas());
  EXPECT_EQ(Occurrences(kMaximumPlays), 1u);
  EXPECT_EQ(Text({30, 5}, 4), "MENU");
  // This is where draw_board writes BOARD; blanks show that the board was not drawn.
  EXPECT_EQ(Text({30, 10}, 5), "     ");
  EXPECT_EQ(Text({18, 24}, 24), "Waiting For Your Command");
  EXPECT_EQ(visit.gambler.PlaysToday[kGame], 3);
  EXPECT_EQ(plays_seen_by_turn.size(), 3u);
}

TEST_F(TableLoopTest, QuitLeavesWithoutTheLimitMessage) {
  // This step runs when the loop asks for its first key, with the board and the prompt already
  // drawn.
  terminal.Then([&] {
    EXPECT_EQ(Text({30, 10}, 5), "BOARD");
    EXPECT_EQ(Text({18, 24}, 19), "[M] Match  [Q] Quit");
    EXPECT_EQ(Text({5, 24}, 12), "Status Bar :");
    EXPECT_EQ(CellAt({1, 12}), (Cell{' ', Attribute(7, 7)}));
    EXPECT_EQ(console.cursor(), (Position{1, 2}));
  });
  terminal.Keys("Q");
  EXPECT_EQ(RunTableGame(visit, game), CommandResult::RedrawMenu());
  EXPECT_TRUE(plays_seen_by_turn.empty());
  EXPECT_EQ(visit.gambler.PlaysToday[kGame], 0);
  EXPECT_EQ(Occurrences("You Have Reached"), 0u);
  EXPECT_EQ(clock.slept(), milliseconds(0));
}

TEST_F(TableLoopTest, KeysAreUpperCasedAndOthersGoToTheGame) {
  std::string other_keys;
  game.other_key = [&](Table&, char key) { other_keys += key; };
  visit.ChipsInHand = {0, 0, 0};
  // Without chips a turn reads no stake, so the key after m goes to the loop again.
  terminal.Keys("xp m").Then([&] { EXPECT_EQ(plays_seen_by_turn.size(), 1u); });
  terminal.Keys("q");
  EXPECT_EQ(RunTableGame(visit, game), CommandResult::RedrawMenu());
  EXPECT_EQ(other_keys, "XP ");
  EXPECT_EQ(plays_seen_by_turn, (std::vector<uint16_t>{1}));
}

TEST_F(TableLoopTest, ZeroStakesStillCountAsAPlay) {
  visit.setup.MaxPlays[kGame] = 2;
  visit.ChipsInHand = {50, 0, 0};
  // A bare Enter stakes nothing, and so does a 0, which needs no Enter after it.
  terminal.Keys("M\rM0");
  RunTableGame(visit, game);
  EXPECT_EQ(visit.gambler.PlaysToday[kGame], 2);
  EXPECT_EQ(visit.ChipsInHand[kRed], 50);
  EXPECT_EQ(Occurrences(kMaximumPlays), 1u);
}

TEST_F(TableLoopTest, ReachingTheWinningsCapsEndsTheLoop) {
  // Blue and green meet their caps of 0 from the start, yet the table opens: it closes once red
  // has its 10 too.
  visit.setup.MaxWinnings[kGame] = {10, 0, 0};
  visit.ChipsInHand = {100, 0, 0};
  terminal.Keys("M10\r");
  EXPECT_EQ(RunTableGame(visit, game), CommandResult::RedrawMenu());
  EXPECT_EQ(visit.gambler.WinningsToday[kRed][kGame], 10);
  EXPECT_EQ(Occurrences(kMaximumWins), 1u);
}

TEST_F(TableLoopTest, PreparationRunsOnceBeforeTheFirstPrompt) {
  int preparations = 0;
  game.before_first_turn = [&](Table&) { ++preparations; };
  visit.ChipsInHand = {0, 0, 0};
  terminal.Keys("MMQ");
  RunTableGame(visit, game);
  EXPECT_EQ(preparations, 1);
  EXPECT_EQ(plays_seen_by_turn.size(), 2u);
}

TEST_F(TableLoopTest, AKeyAmongSeveralIsTakenInUpperCaseAndOthersIgnored) {
  // The first call passes over x, 1 and the space and takes b; S stays for the second call.
  terminal.Keys("x1 bS");
  EXPECT_EQ(ReadKeyAmong(door, "SB"), 'B');
  EXPECT_EQ(ReadKeyAmong(door, "SB"), 'S');
  EXPECT_TRUE(terminal.script_done());
}

}  // namespace
}  // namespace vtr::testing
