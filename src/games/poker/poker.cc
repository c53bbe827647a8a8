#include "games/poker/poker.h"

#include <string>

#include "door/output.h"
#include "games/poker/poker_cards.h"
#include "games/poker/poker_pot.h"
#include "games/poker/poker_state.h"
#include "screen/bars.h"
#include "screen/key_prompt.h"
#include "screen/message_line.h"
#include "screen/screen_text.h"
#include "table/card_drawing.h"
#include "table/game_screen.h"
#include "table/table_keys.h"
#include "table/table_loop.h"

namespace vtr {

namespace {

constexpr int kBankRow = 3;
constexpr int kPlayerRow = 11;

const std::string kPlayPrompt = KeyPrompt({{'P', "Play"}, {'Q', "Quit"}}, {.trailing_blanks = 36});
constexpr const char* kChoicePrompt =
    "\x1b[0;1;44mChoose \x1b[33m[\x1b[35m1 \x1b[37m.. \x1b[35m5\x1b[33m]  [\x1b[35mD\x1b[33m] "
    "\x1b[37mDraw  \x1b[33m[\x1b[35mS\x1b[33m] \x1b[37mStay  \x1b[33m[\x1b[35mR\x1b[33m] "
    "\x1b[37mRaise  \x1b[33m[\x1b[35mP\x1b[33m] "
    "\x1b[37mDrop \x1b[40m";
constexpr const char* kAfterDrawPrompt =
    "\x1b[0;1;44m\x1b[33m[\x1b[35mR\x1b[33m] \x1b[37mRaise  \x1b[33m[\x1b[35mS\x1b[33m] "
    "\x1b[37mStay  \x1b[33m[\x1b[35mP\x1b[33m] \x1b[37mDrop                             "
    "\x1b[40m";
constexpr const char* kBankDrops = "Congratulations You Win, Bank Drops                        ";
constexpr const char* kBankWins = "Sorry Bank Wins                                            ";
constexpr const char* kPlayerDrops = "Sorry Bank Wins                                             ";

// How far one hand has gone.
struct HandProgress {
  bool Drawn = false;     // the player has drawn: only Raise, Stay and Drop remain
  bool BankDrew = false;  // the bank has made its one draw
  bool HandOver = false;  // the bank has dropped and the player has been paid
};

void DrawBoard(const Table& table) {
  Door& door = table.door;
  MoveCursor(door, {1, 2});
  DrawPlainFrame(door);
  DrawNumberedFrame(door);
  DrawChipsBar(door);
  DrawStatusBar(table.visit);
}

void ShowEmptyCardPlaces(const Table& table) {
  for (int row : {kBankRow, kPlayerRow}) {
    for (int position = 1; position <= kHandSize; ++position) {
      DrawEmptyCardPlace(table.door, {CardColumn(kPokerCardsColumn, position), row});
    }
  }
}

// Player and bank receive five cards each, alternately; the bank's are shown as card backs and
// the player's sorted hand face up.
void Deal(Table& table, PokerState& poker) {
  for (int position = 1; position <= kHandSize; ++position) {
    table.DealFaceDown = true;
    DealSecretlyInto(table, poker.PlayerHand, position);
    DealSecretlyInto(table, poker.BankHand, position);
  }
  for (int position = 1; position <= kHandSize; ++position) {
    DrawCardBack(table.door, {CardColumn(kPokerCardsColumn, position), kBankRow});
  }
  table.DealFaceDown = false;
  SortHand(table, poker.PlayerHand, {kPokerCardsColumn, kPlayerRow});
}

// The bank's one draw: nothing kept from nothing, the combination kept from four of a kind, three
// of a kind, two pairs and a pair, the whole hand kept from anything that needs all five cards.
// The new cards are dealt face down.
void BankDraws(Table& table, PokerState& poker) {
  const HandCategory category = poker.BankCategory;
  const bool replace_all = category == kNoCombination;
  const bool replace_unmarked =
      category == kCarre || category == kBrelan || category == kTwoPairs || category == kPair;
  if (!replace_all && !replace_unmarked) return;
  PokerHand& bank = poker.BankHand;
  for (int position = 1; position <= kHandSize; ++position) {
    if (replace_all || bank.Marks[position] == 0) DealSecretlyInto(table, bank, position);
  }
}

void BankTurn(Table& table, PokerState& poker, HandProgress& progress, char key) {
  if (!progress.BankDrew) {
    BankDraws(table, poker);
    progress.BankDrew = true;
  }
  SortHand(table, poker.BankHand, {kPokerCardsColumn, kBankRow});
  poker.BankCategory = EvaluateHand(poker.BankHand);
  poker.PlayerCategory = EvaluateHand(poker.PlayerHand);
  if (poker.BankCategory < poker.PlayerCategory) {
    // A better bank hand is shown only when the player stays.
    if (key == 'S') {
      table.DealFaceDown = false;
      SortHand(table, poker.BankHand, {kPokerCardsColumn, kBankRow});
      ShowResult(table.door, kBankWins);
    }
  } else if (poker.BankCategory > poker.PlayerCategory) {
    PayPot(table, poker, kBankDrops, kPoker, 2);
    progress.HandOver = true;
  } else if (poker.PlayerCategory >= kBrelan) {
    const HandValues values =
        TieBreakValues(poker.PlayerHand, poker.BankHand, poker.PlayerCategory);
    poker.PlayerValue = values.player;
    poker.BankValue = values.bank;
    if (poker.PlayerValue > poker.BankValue) {
      PayPot(table, poker, kBankDrops, kPoker, 1);
      progress.HandOver = true;
    } else {
      ShowResult(table.door, kBankWins);
    }
  }
  // Equal hands from a Quinte up end the bank's turn without a word.
}

void PlayerTurn(Table& table, PokerState& poker) {
  HandProgress progress;
  poker.DrawSelection.fill(false);
  char key = ' ';
  do {
    if (progress.Drawn) {
      ShowPrompt(table.door, kAfterDrawPrompt);
      key = ReadKeyAmong(table.door, "PRS");
    } else {
      ShowPrompt(table.door, kChoicePrompt);
      key = ReadKeyAmong(table.door, "12345DPRS");
    }
    poker.CommandKey = key;
    ChooseAndDraw(table, poker, {kPokerCardsColumn, kPlayerRow});
    if (key == 'D') progress.Drawn = true;
    if (key == 'R') {
      WriteMessage(table.door, std::string(59, ' '));
      RaiseBet(table, poker, kPoker);
    }
    if (key == 'D' || key == 'S') {
      table.DealFaceDown = true;
      SortHand(poker.BankHand);
      poker.BankCategory = EvaluateHand(poker.BankHand);
      BankTurn(table, poker, progress, key);
    }
  } while (key != 'P' && key != 'S' && !progress.HandOver);
  if (key == 'P') ShowResult(table.door, kPlayerDrops);
}

void PlayHand(Table& table, PokerState& poker) {
  ClearPokerHands(poker);
  StartPokerHand(table, poker, kBankRow, kPlayerRow, kPoker);
  if (poker.CommandKey != ' ') ShowEmptyCardPlaces(table);
  Deal(table, poker);
  PlayerTurn(table, poker);
}

}  // namespace

CommandResult PokerGame(Visit& visit) {
  PokerState poker;
  TableGame game;
  game.game = kPoker;
  game.play_key = 'P';
  game.draw_board = DrawBoard;
  game.before_first_turn = [&](const Table&) {
    poker.CardsDealt = 0;
    poker.CommandKey = ' ';
  };
  game.show_prompt = [](const Table& table) { ShowPrompt(table.door, kPlayPrompt); };
  game.play_turn = [&](Table& table) { PlayHand(table, poker); };
  return RunTableGame(visit, game);
}

}  // namespace vtr
