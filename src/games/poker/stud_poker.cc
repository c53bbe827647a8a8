#include "games/poker/stud_poker.h"

#include "door/output.h"
#include "games/poker/poker_cards.h"
#include "games/poker/poker_pot.h"
#include "games/poker/poker_showdown.h"
#include "games/poker/poker_state.h"
#include "screen/bars.h"
#include "screen/key_prompt.h"
#include "screen/message_line.h"
#include "table/card_drawing.h"
#include "table/game_screen.h"
#include "table/table_keys.h"
#include "table/table_loop.h"

namespace vtr {

namespace {

constexpr int kBankRow = 5;
constexpr int kPlayerRow = 14;
constexpr int kBankBoxRow = 4;
constexpr int kPlayerBoxRow = 13;
constexpr int kChipsBarRow = 20;
// The card on which the bank may drop.
constexpr int kDecidingCard = 4;

const std::string kPlayPrompt = KeyPrompt({{'P', "Play"}, {'Q', "Quit"}}, {.trailing_blanks = 17});
constexpr const char* kDropOrRaisePrompt =
    "\x1b[0;1;44m \x1b[33m[\x1b[35mD\x1b[33m] \x1b[37mDrop  \x1b[33m[\x1b[35mR\x1b[33m] "
    "\x1b[37mRaise Bet                 \x1b[40m";
constexpr const char* kPlayerDrops = "Sorry Bank Wins           ";
constexpr const char* kBankDrops = "Congratulations You Win, Bank Drop      ";

void DrawBoard(const Table& table) {
  Door& door = table.door;
  MoveCursor(door, {1, kBankBoxRow});
  DrawPlainFrame(door);
  DrawCardRowFrame(door, {CardColumn(kPokerCardsColumn, 1), kBankRow});
  MoveCursor(door, {1, kPlayerBoxRow});
  DrawPlainFrame(door);
  DrawCardRowFrame(door, {CardColumn(kPokerCardsColumn, 1), kPlayerRow});
  MoveCursor(door, {1, kChipsBarRow});
  DrawChipsBar(door);
  DrawStatusBar(table.visit);
}

// After four cards each, a player at least a pair up makes the bank drop: twice the pot. The
// comparison sorts the hands, which are put back as they lie on the table.
bool BankDropsEarly(Table& table, PokerState& poker) {
  const PokerHand player = poker.PlayerHand;
  const PokerHand bank = poker.BankHand;
  CompareHands(table, poker);
  const bool bank_drops =
      poker.PlayerCategory < kNoCombination &&
      (poker.PlayerValue > poker.BankValue || poker.PlayerCategory < poker.BankCategory);
  if (bank_drops) PayPot(table, poker, kBankDrops, kStudPoker, 2);
  poker.PlayerHand = player;
  poker.BankHand = bank;
  return bank_drops;
}

// Open cards two to five, each followed by the player's drop or raise. True when the hand was
// decided before the showdown (the player dropped or the bank did).
bool PlayOpenCards(Table& table, PokerState& poker) {
  for (int card = 2; card <= kHandSize; ++card) {
    table.DealFaceDown = false;
    poker.CardsDealt = static_cast<uint8_t>(card);
    DealInto(table, poker.BankHand, card, {CardColumn(kPokerCardsColumn, card), kBankRow});
    DealInto(table, poker.PlayerHand, card, {CardColumn(kPokerCardsColumn, card), kPlayerRow});
    ShowPrompt(table.door, kDropOrRaisePrompt);
    poker.CommandKey = ReadKeyAmong(table.door, "DR");
    if (poker.CommandKey == 'D') {
      ShowResult(table.door, kPlayerDrops);
      return true;
    }
    RaiseBet(table, poker, kStudPoker);
    if (card == kDecidingCard && BankDropsEarly(table, poker)) return true;
  }
  return false;
}

void PlayHand(Table& table, PokerState& poker) {
  ClearPokerHands(poker);
  StartPokerHand(table, poker, kBankRow, kPlayerRow, kStudPoker);
  // The bank's hole card face down, the player's first card face up.
  table.DealFaceDown = true;
  DealInto(table, poker.BankHand, 1, {CardColumn(kPokerCardsColumn, 1), kBankRow});
  table.DealFaceDown = false;
  DealInto(table, poker.PlayerHand, 1, {CardColumn(kPokerCardsColumn, 1), kPlayerRow});
  const bool decided = PlayOpenCards(table, poker);
  DrawCardFace(table.door, {CardColumn(kPokerCardsColumn, 1), kBankRow}, poker.BankHand.Suits[1],
               poker.BankHand.Ranks[1]);
  if (!decided) ShowdownResult(table, poker, kStudPoker);
}

}  // namespace

CommandResult StudPokerGame(Visit& visit) {
  PokerState poker;
  TableGame game;
  game.game = kStudPoker;
  game.play_key = 'P';
  game.draw_board = DrawBoard;
  game.before_first_turn = [&](const Table&) { poker.CommandKey = ' '; };
  game.show_prompt = [](const Table& table) { ShowPrompt(table.door, kPlayPrompt); };
  game.play_turn = [&](Table& table) { PlayHand(table, poker); };
  return RunTableGame(visit, game);
}

}  // namespace vtr
