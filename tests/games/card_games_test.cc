// What the four card games share: the daily limits at every turn, their command keys, and their
// boards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casino/command_table.h"
#include "games/card_game_fixture.h"
#include "games/cards/black_jack.h"
#include "games/cards/card_match.h"
#include "games/cards/hi_lo.h"
#include "games/cards/seven_and_a_half.h"

namespace vtr::testing {
namespace {

// Occurrences counts matches over the whole run, not on the final screen: the plays test sees this
// text once after the game and twice after the refused key. Both limit messages begin with "You
// Have Reached", which ItsCommandKeyOpensItsTable uses to rule out both at once.
constexpr const char* kMaximumPlays = "You Have Reached The Maximum Plays Allowed";
constexpr const char* kMaximumWins = "You Have Reached The Maximum Wins Allowed";
// The colour change to yellow sits inside the text, so the sequence must stay in the constant at
// this place or the count drops to zero.
constexpr const char* kRedCapped = "Red Chips \x1b[33mExceeds Maximum Winnings ... Adjusting";

// Turns a card list such as "10H 9S" into the raw values the scripted generator hands out, in the
// same order. One card can need more than one value, hence the inner loop; the number of draws
// must not be taken for the number of cards.
std::vector<uint32_t> Draws(std::string_view cards) {
  std::vector<uint32_t> draws;
  for (const Card& card : CardsOf(cards)) {
    for (uint32_t value : DrawValuesFor(card)) draws.push_back(value);
  }
  return draws;
}

// Card Match's deal: the card to match, the draw of the target place, the eight cards.
std::vector<uint32_t> CardMatchDraws(std::string_view card_to_match, int target,
                                     std::string_view eight_cards) {
  // The order of the three parts is the order in which the game draws. Moving the target draw
  // before or after its place would shift the values that follow and deal other cards.
  std::vector<uint32_t> draws = Draws(card_to_match);
  // The remainder keeps the value in 40..47: target 3 gives 43 and target 8 gives 40. These lie
  // inside the range of 80 draws that the card match tests spread evenly over the eight places.
  draws.push_back(static_cast<uint32_t>(40 + target % 8));
  for (uint32_t value : Draws(eight_cards)) draws.push_back(value);
  return draws;
}

// One row of the table that drives the limit tests. Key strings and draws belong together: the
// tests check that both are used up exactly, so a changed key string usually needs other cards
// too.
struct GameCase {
  const char* name;
  // The game's entry point, called directly to play without going through the command table;
  // RunKeyCommand reaches the same game by its key.
  CommandResult (*run)(Visit&);
  GameIndex game;
  char key;  // its command key in the casino
  // A whole turn without chips (no stake is typed) and the cards it takes.
  const char* turn_without_chips;
  // Raw generator values rather than card text, because Card Match needs a draw for the target
  // place between its cards.
  std::vector<uint32_t> its_draws;
  // A whole turn staking 10 Red chips that wins at least 20, and its cards.
  const char* winning_turn;
  std::vector<uint32_t> winning_draws;
};

// GoogleTest finds this by argument lookup and prints the name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const GameCase& c, std::ostream* out) { *out << c.name; }

// The table is built on the first call and lives until the program ends, so the reference stays
// valid for its callers.
const std::vector<GameCase>& Games() {
  // In both key strings of a game the stake is the only difference in kind: "10\r" is typed just
  // when there are chips. Hi Lo without chips loses at once, as H cannot beat the King that opens
  // row 1. Its winning turn climbs A 3 5 7 9 with HHHH, is paid 20, then loses row 2 by guessing L
  // from 9 to J. Card Match without chips picks places 1 and 2 while the copy lies at 8; its
  // winning turn picks 3, where the copy is.
  static const std::vector<GameCase> games{
      {.name = "BlackJack",
       .run = BlackJackGame,
       .game = kBlackJack,
       .key = 'C',
       .turn_without_chips = "H1S",
       .its_draws = Draws("10H 9S 8H 8S"),
       .winning_turn = "H110\rS",
       .winning_draws = Draws("AH AS KH KS")},
      {.name = "HiLo",
       .run = HiLoGame,
       .game = kHiLo,
       .key = 'D',
       .turn_without_chips = "PH",
       .its_draws = Draws("2S 3S 4S KH 5C 5D 6C 7C"),
       .winning_turn = "P10\rHHHHL",
       .winning_draws = Draws("2S 3S 4S AH 3C 5C 7C 9C JC 2D 8D")},
      {.name = "SevenAndAHalf",
       .run = SevenAndAHalfGame,
       .game = kSevenAndAHalf,
       .key = 'E',
       .turn_without_chips = "PS",
       .its_draws = Draws("6H 7C"),
       .winning_turn = "P10\rHS",
       .winning_draws = Draws("7H 5C JH 2C KC")},
      {.name = "CardMatch",
       .run = CardMatchGame,
       .game = kCardMatch,
       .key = 'F',
       .turn_without_chips = "M12",
       .its_draws = CardMatchDraws("QH", 8, "2C 3C 4C 5C 6C 7C 8C 9C"),
       .winning_turn = "M10\r3",
       .winning_draws = CardMatchDraws("QH", 3, "2C 3C 4C 5C 6C 7C 8C 9C")},
  };
  return games;
}

// Joins the table fixture with a GameCase parameter; each TEST_P below runs once per entry of
// Games(), with a fresh fixture each time.
class CardGameLimitsTest : public CardGameTest, public ::testing::WithParamInterface<GameCase> {};

// Covers the play limit at two points: after a finished turn inside the game, and at the command
// key before the game is opened.
TEST_P(CardGameLimitsTest, ThePlayLimitClosesTheTableBeforeTheNextTurn) {
  const GameCase& c = GetParam();
  // One play allowed, so the first finished turn already reaches the limit.
  visit.setup.MaxPlays[c.game] = 1;
  // Takes away the 1000 Red chips given by the fixture's constructor. With nothing to stake the
  // game asks for no bet, and the key string needs no amounts.
  visit.ChipsInHand = {0, 0, 0};
  random.Values(c.its_draws);
  terminal.Keys(c.turn_without_chips);
  // No "Q": the table closes by itself after the one turn allowed.
  EXPECT_EQ(c.run(visit), CommandResult::RedrawMenu());
  EXPECT_TRUE(terminal.script_done());
  EXPECT_TRUE(random.done());
  EXPECT_EQ(visit.gambler.PlaysToday[c.game], 1);
  EXPECT_EQ(Occurrences(kMaximumPlays), 1u);

  // Its command key no longer opens the table: the menu screen stays as it was.
  EXPECT_EQ(RunKeyCommand(visit, c.key), CommandResult::MenuAsItWas());
  // The second message comes from the refused key; the first was written when the game closed
  // itself.
  EXPECT_EQ(Occurrences(kMaximumPlays), 2u);
  // A refused key is not counted as a play.
  EXPECT_EQ(visit.gambler.PlaysToday[c.game], 1);
}

// The winning turn nets at least 10 Red chips against a cap of 5, so the tally has to be cut and
// the table has to close without a "Q" in the script.
TEST_P(CardGameLimitsTest, ReachingTheWinningsCapsClosesTheTable) {
  const GameCase& c = GetParam();
  // The caps stand in chip colour order, so only Red has room to win, up to 5. The turn must net
  // more than that for the adjusting message to appear.
  visit.setup.MaxWinnings[c.game] = {5, 0, 0};
  random.Values(c.winning_draws);
  terminal.Keys(c.winning_turn);
  EXPECT_EQ(c.run(visit), CommandResult::RedrawMenu());
  EXPECT_TRUE(terminal.script_done());
  EXPECT_TRUE(random.done());
  // The day's tally stops at the cap although the turn won more. The cap limits this count and not
  // the chips in hand: 1000 - 10 + 20 leaves at least 1010.
  EXPECT_EQ(RedTally(c.game), 5);
  EXPECT_GE(RedChips(), 1010) << "the chips keep the whole payout";
  EXPECT_EQ(Occurrences(kRedCapped), 1u);
  EXPECT_EQ(Occurrences(kMaximumWins), 1u);
}

// "Q" leaves at the first prompt. The result tells the two outcomes of a command key apart:
// RedrawMenu after a table was opened, MenuAsItWas when it was refused.
TEST_P(CardGameLimitsTest, ItsCommandKeyOpensItsTable) {
  const GameCase& c = GetParam();
  terminal.Keys("Q");
  EXPECT_EQ(RunKeyCommand(visit, c.key), CommandResult::RedrawMenu());
  EXPECT_TRUE(terminal.script_done());
  // The status bar belongs to the board and is still on the screen after quitting, which shows
  // that the board was drawn.
  EXPECT_EQ(Text({5, 24}, 12), "Status Bar :");
  EXPECT_EQ(Occurrences("You Have Reached"), 0u);
}

// ValuesIn copies the entries. The names become part of the test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(CardGames, CardGameLimitsTest, ::testing::ValuesIn(Games()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The boards ------------------------------------------------------------------------------

struct BoardCell {
  int column;
  int row;
  // Matched byte for byte from column and row to the right. The bytes above 0x7f are frame
  // characters of code page 437, one screen cell each.
  const char* text;
  // Expected of each character in text that is not a blank; text in two colours therefore needs
  // two cells entries.
  uint8_t attribute;
};

// A sample of places on one game's board: frame corners, labels and card backs. Cells that are not
// listed are not checked.
struct BoardCase {
  const char* name;
  CommandResult (*run)(Visit&);
  std::vector<BoardCell> cells;
};

void PrintTo(const BoardCase& c, std::ostream* out) { *out << c.name; }

// A fixture of its own because its parameter is a BoardCase, and a parameterised fixture takes one
// parameter type.
class CardGameBoardTest : public CardGameTest, public ::testing::WithParamInterface<BoardCase> {};

// Foreground first, then background 7, the colour of the table cloth. White and black are the two
// edges of a frame: a raised box has a white top left and a black bottom right corner, a sunken
// one the reverse.
constexpr uint8_t kWhite = Attribute(15, 7);
constexpr uint8_t kBlack = Attribute(0, 7);
constexpr uint8_t kYellow = Attribute(14, 7);
// The ink colours are screen attributes; kRed, without the suffix, is the index of a chip colour.
constexpr uint8_t kRedInk = Attribute(4, 7);
constexpr uint8_t kBlueInk = Attribute(1, 7);
constexpr uint8_t kGreenInk = Attribute(10, 7);

// Quits before a turn starts, so the board is seen as first drawn, with no stakes and no cards
// dealt. The game leaves it on the screen when it returns, which lets the checks run afterwards.
TEST_P(CardGameBoardTest, IsDrawnOnTheTableCloth) {
  const BoardCase& c = GetParam();
  terminal.Keys("Q");
  c.run(visit);
  for (const BoardCell& cell : c.cells) {
    const std::string text(cell.text);
    EXPECT_EQ(Text({cell.column, cell.row}, static_cast<int>(text.size())), text)
        << "column " << cell.column << ", row " << cell.row << "\n"
        << screen().Dump();
    for (size_t i = 0; i < text.size(); ++i) {
      // A blank shows no ink, so its foreground is left open. In the Black Jack entry "\xda
      // \xbf\xda" at column 46, only columns 46, 52 and 53 have their attribute checked.
      if (text[i] == ' ') continue;
      EXPECT_EQ(AttributeAt({cell.column + static_cast<int>(i), cell.row}), cell.attribute)
          << "column " << cell.column + i << ", row " << cell.row;
    }
  }
  EXPECT_EQ(Text({5, 24}, 12), "Status Bar :");
}

// Corners come in pairs that fix a box and its relief: Black Jack's top box has a white corner at
// column 1, row 2 and a black one at column 43, row 4, so it is raised, while the box below it
// starts black and ends white, so it is sunken. A "V" lies one cell right of and below the corner
// of a card: Card Match's place 8 starts at column 7 x 8 + 13 = 69, row 7, and shows its "V" at
// column 70, row 8.
INSTANTIATE_TEST_SUITE_P(
    Boards, CardGameBoardTest,
    ::testing::Values(BoardCase{.name = "BlackJack",
                                .run = BlackJackGame,
                                .cells = {{1, 2, "\xda\xc4", kWhite},
                                          {43, 2, "\xbf", kBlack},
                                          {3, 3, "Chips    1st    2nd    3rd    4th  Hand",
                                           kYellow},
                                          {43, 4, "\xd9", kBlack},
                                          {46, 2, "\xda", kWhite},
                                          {80, 4, "\xd9", kBlack},
                                          {49, 3, "Bank's  Total :", kYellow},
                                          {1, 5, "\xda", kBlack},
                                          {43, 5, "\xbf", kWhite},
                                          {1, 9, "\xc3\xc4\xc4", kBlack},
                                          {43, 9, "\xb4", kWhite},
                                          {43, 11, "\xd9", kWhite},
                                          {3, 6, "Red   :", kRedInk},
                                          {3, 7, "Blue  :", kBlueInk},
                                          {3, 8, "Green :", kGreenInk},
                                          {3, 10, "Total :", kYellow},
                                          {46, 5, "\xda     \xbf\xda", kBlueInk},
                                          {74, 9, "\xc0     \xd9", kBlueInk}}},
                      BoardCase{.name = "SevenAndAHalf",
                                .run = SevenAndAHalfGame,
                                .cells = {{15, 4, "\xda\xc4", kBlack},
                                          {69, 4, "\xbf", kWhite},
                                          {69, 10, "\xd9", kWhite},
                                          {15, 11, "\xda", kBlack},
                                          {15, 17, "\xc0", kBlack},
                                          {2, 18, "\xda", kWhite},
                                          {64, 20, "\xd9", kBlack},
                                          {4, 19, "Red Chips :", kRedInk},
                                          {23, 19, "Blue Chips :", kBlueInk},
                                          {44, 19, "Green Chips :", kGreenInk},
                                          {66, 18, "\xda", kWhite},
                                          {79, 20, "\xd9", kBlack},
                                          {68, 19, "Total :", kYellow},
                                          {60, 21, "\xda", kWhite},
                                          {79, 23, "\xd9", kBlack},
                                          {62, 22, "SysOp Total :", kYellow}}},
                      BoardCase{.name = "HiLo",
                                .run = HiLoGame,
                                .cells = {{2, 2, "\xda", kWhite},
                                          {16, 4, "\xd9", kBlack},
                                          {5, 3, "Red Chips", kRedInk},
                                          {20, 3, "Blue  Chips", kBlueInk},
                                          {36, 3, "Green Chips", kGreenInk},
                                          {34, 5, "\xda", kBlack},
                                          {48, 7, "\xd9", kWhite},
                                          {52, 2, "\xda", kBlack},
                                          {76, 8, "\xd9", kWhite},
                                          {78, 5, "x3", kYellow},
                                          {45, 9, "\xda", kBlack},
                                          {76, 15, "\xd9", kWhite},
                                          {78, 12, "x2", kYellow},
                                          {38, 16, "\xda", kBlack},
                                          {76, 22, "\xd9", kWhite},
                                          {78, 20, "x1", kYellow},
                                          {6, 13, "\xda", kWhite},
                                          {8, 14, "1", kYellow},
                                          {15, 14, "2", kYellow},
                                          {22, 14, "3", kYellow},
                                          {3, 16, "\xda", kBlack},
                                          {27, 22, "\xd9", kWhite},
                                          // Card backs: row 1 place 1, row 3 place 3, spare 3.
                                          {41, 18, "V", kBlueInk},
                                          {69, 4, "V", kBlueInk},
                                          {20, 18, "V", kBlueInk}}},
                      BoardCase{.name = "CardMatch",
                                .run = CardMatchGame,
                                .cells = {{4, 6, "\xda", kBlack},
                                          {14, 12, "\xd9", kWhite},
                                          {18, 6, "\xda", kBlack},
                                          {77, 15, "\xd9", kWhite},
                                          {21, 12, "\xda", kWhite},
                                          {23, 13, "1", kYellow},
                                          {72, 13, "8", kYellow},
                                          {2, 13, "\xda", kWhite},
                                          {16, 15, "\xd9", kBlack},
                                          {3, 14, "Card To Match", kYellow},
                                          {11, 16, "\xda", kWhite},
                                          {13, 17, "Red Chips :", kRedInk},
                                          {53, 17, "Green Chips :", kGreenInk},
                                          {7, 8, "V", kBlueInk},
                                          {70, 8, "V", kBlueInk}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vtr::testing
