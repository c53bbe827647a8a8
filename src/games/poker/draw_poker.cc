#include "games/poker/draw_poker.h"

#include <array>

#include "door/output.h"
#include "games/poker/poker_cards.h"
#include "games/poker/poker_pot.h"
#include "games/poker/poker_state.h"
#include "screen/bars.h"
#include "screen/key_prompt.h"
#include "screen/message_line.h"
#include "screen/screen_text.h"
#include "table/bets.h"
#include "table/box_line.h"
#include "table/cards.h"
#include "table/game_screen.h"
#include "table/table_keys.h"
#include "table/table_loop.h"

namespace vtr {

namespace {

// The player's row of cards: card i at column 25 + 7 x i of row 9.
constexpr int kCardsColumn = 25;
constexpr int kCardsRow = 9;
// The stakes, on row 19.
constexpr int kStakeRow = 19;

const std::string kPlayPrompt = KeyPrompt({{'P', "Poker"}, {'Q', "Quit"}}, {.trailing_blanks = 18});
constexpr const char* kChoicePrompt =
    "\x1b[0;1;44mChoose \x1b[33m[\x1b[35m1 \x1b[37m.. \x1b[35m5\x1b[33m]  [\x1b[35mD\x1b[33m] "
    "\x1b[37mDraw  \x1b[33m[\x1b[35mS\x1b[33m] \x1b[37mStay      \x1b[40m";
constexpr const char* kYouLoose = "Sorry You Loose                             ";

// One line of the pay table, by category 1-9: a multiplier includes the returned stake, and a
// Pair pays nothing although its line reads "x0".
struct Payout {
  const char* name;
  const char* figure;
  const char* message;
  uint8_t multiplier;
};

constexpr std::array<Payout, 9> kPayTable{{
    {"Royal Flush", "x10", "Player Wins x10                          ", 11},
    {"Quinte Flush", "x8", "Player Wins x8                           ", 9},
    {"Carre", "x6", "Player Wins x6                           ", 7},
    {"Full", "x5", "Player Wins x5                           ", 6},
    {"Flush", "x4", "Player Wins x4                           ", 5},
    {"Quinte", "x3", "Player Wins x3                           ", 4},
    {"Brelan", "x2", "Player Wins x2                           ", 3},
    {"Two Pairs", "x1", "Player Wins x1                           ", 2},
    {"Pair", "x0", "Player Wins x0                           ", 0},
}};

// The two boxes side by side on rows 7-17: the pay table (raised) and the cards (sunken), with
// the numbered boxes under the cards.
constexpr Rect kPayTableBox{2, 7, 22, 17};
constexpr Rect kCardBox{23, 7, 78, 17};
constexpr int kPayNameColumn = 4;
constexpr int kPayFigureColumn = 18;
constexpr int kNumberedBoxesRow = 14;

void DrawPayTable(Door& door) {
  DrawBox(door, kRaised, kPayTableBox);
  int row = kPayTableBox.top + 1;
  for (const Payout& payout : kPayTable) {
    WriteAt(door, {kPayNameColumn, row}, ink::kBlue, payout.name);
    WriteAt(door, {kPayFigureColumn, row}, ink::kYellow, payout.figure);
    ++row;
  }
}

void DrawBoard(const Table& table) {
  Door& door = table.door;
  DrawPayTable(door);
  DrawBox(door, kSunken, kCardBox);
  for (int position = 1; position <= kHandSize; ++position) {
    // Each box under its card, one column in.
    DrawNumberedBox(door, CardColumn(kCardsColumn, position) + 1, kNumberedBoxesRow, position);
  }
  MoveCursor(door, {1, kStakeRow - 1});
  DrawChipsBar(door);
  DrawStatusBar(table.visit);
}

// Five cards dealt out of sight, then shown as a sorted hand.
void Deal(Table& table, PokerHand& hand) {
  table.DealFaceDown = true;
  for (int position = 1; position <= kHandSize; ++position) DealSecretlyInto(table, hand, position);
  table.DealFaceDown = false;
  SortHand(table, hand, {kCardsColumn, kCardsRow});
}

// Keys until the player draws or stays, each applied to the choice of cards.
void ChooseCards(Table& table, PokerState& poker) {
  poker.DrawSelection.fill(false);
  ShowPrompt(table.door, kChoicePrompt);
  do {
    poker.CommandKey = ReadKeyAmong(table.door, "12345DS");
    ChooseAndDraw(table, poker, {kCardsColumn, kCardsRow});
  } while (poker.CommandKey != 'D' && poker.CommandKey != 'S');
}

void PlayHand(Table& table, PokerState& poker) {
  if (poker.CommandKey != ' ') EraseStakes(table, kStakeRow);
  ClearTable(table);
  MakeStakes(table, kStakeRow, kDrawPoker);
  Deal(table, poker.PlayerHand);
  ChooseCards(table, poker);
  poker.PlayerCategory = EvaluateHand(poker.PlayerHand);
  if (poker.PlayerCategory < kNoCombination) {
    const Payout& payout = kPayTable[poker.PlayerCategory - 1];
    PayWinnings(table, payout.message, 1, payout.multiplier, kDrawPoker);
  } else {
    WriteMessage(table.door, kYouLoose);
  }
  ParkAndWait(table.door);
}

}  // namespace

CommandResult DrawPokerGame(Visit& visit) {
  PokerState poker;
  TableGame game;
  game.game = kDrawPoker;
  game.play_key = 'P';
  game.draw_board = DrawBoard;
  game.before_first_turn = [&](const Table&) { poker.CommandKey = ' '; };
  game.show_prompt = [](const Table& table) {
    WriteAt(table.door, kMessagePlace, kBluePromptColour, kPlayPrompt);
  };
  game.play_turn = [&](Table& table) { PlayHand(table, poker); };
  return RunTableGame(visit, game);
}

}  // namespace vtr
