#include "games/cards/seven_and_a_half.h"

#include <string>

#include "common/one_based.h"
#include "door/door.h"
#include "door/output.h"
#include "games/cards/card_table.h"
#include "games/cards/hit_stand_double.h"
#include "screen/bars.h"
#include "screen/key_prompt.h"
#include "screen/message_line.h"
#include "screen/screen_text.h"
#include "table/bets.h"
#include "table/box_line.h"
#include "table/card_drawing.h"
#include "table/cards.h"
#include "table/game_screen.h"
#include "table/table_keys.h"

namespace vtr {

namespace {

constexpr GameIndex kGame = kSevenAndAHalf;
constexpr int kMaxCards = kHandCards;
// Totals are counted in half points: 7½ is 15 of them.
constexpr int kSevenAndAHalfInHalves = 15;

constexpr StakePlaces kStakes{{16, 19}, {36, 19}, {58, 19}};

const std::string kTablePrompt = KeyPrompt({{'P', "Play"}, {'Q', "Quit"}}, {.trailing_blanks = 26});
constexpr const char* kWinMessage = "Congratulations You Win                     ";
constexpr const char* kLoseMessage = "Sorry You Loose                     ";
constexpr char kHalf = '\xab';

// One side of the table: the gambler (hand 1, cards in row 12, total in row 19) or the bank
// (hand 5, cards in row 5, total in row 22).
struct Side {
  int hand;
  int card_row;
  int total_row;
  uint8_t points = 0;
  uint8_t halves = 0;  // 0 or 1: two halves make a point
  OneBased<CardSuit, kMaxCards> suits{};

  // The total in half points.
  int TotalInHalves() const { return 2 * points + halves; }
};

int PlaceColumn(int place) { return 7 * place + 17; }

class SevenAndAHalf final : public CardGame {
 public:
  using CardGame::CardGame;

  void DrawBoard() const;
  void PlayTurn();

 private:
  void Deal();
  void TakeCard(Side& side);
  void ShowTotal(const Side& side) const;
  void GamblerTurn();
  void BankPlaysAndSettle();
  bool GamblerWins(int gambler_cards) const;

  Side gambler_{1, 12, 19};
  Side bank_{5, 5, 22};
  int CardPlace = 0;
  bool HandsInPlay = false;
};

void SevenAndAHalf::DrawBoard() const {
  MoveCursor(door_, {1, 4});
  DrawPlainFrame(door_);
  DrawPlainFrame(door_);
  DrawBox(door_, kRaised, {2, 18, 64, 20});
  WriteAt(door_, {4, 19}, ink::kRed, "Red Chips :");
  WriteAt(door_, {23, 19}, ink::kBlue, "Blue Chips :");
  WriteAt(door_, {44, 19}, ink::kLightGreen, "Green Chips :");
  DrawBox(door_, kRaised, {66, 18, 79, 20});
  WriteAt(door_, {68, 19}, ink::kYellow, "Total :");
  DrawBox(door_, kRaised, {60, 21, 79, 23});
  WriteAt(door_, {62, 22}, ink::kYellow, "SysOp Total :");
  DrawStatusBar(table_.visit);
}

void SevenAndAHalf::PlayTurn() {
  EraseBets(table_, kStakes, 1);
  ClearTable(table_);
  gambler_ = Side{1, 12, 19};
  bank_ = Side{5, 5, 22};
  CardPlace = 0;
  HandsInPlay = true;
  MakeBets(table_, kStakes, 1, kGame);
  Deal();
}

void SevenAndAHalf::Deal() {
  WriteAt(door_, {76, gambler_.total_row}, ink::kBlack, "   ");
  WriteAt(door_, {76, bank_.total_row}, ink::kBlack, "   ");
  for (const Side* side : {&bank_, &gambler_}) {
    for (int place = 1; place <= kMaxCards; ++place) {
      DrawEmptyCardPlace(door_, {PlaceColumn(place), side->card_row});
    }
  }
  // Every card is dealt in secret and drawn by the game.
  table_.DealFaceDown = true;
  CardPlace = 0;
  TakeCard(gambler_);
  CardPlace = 0;
  TakeCard(bank_);
  DrawCardBack(door_, {PlaceColumn(1), bank_.card_row});
  GamblerTurn();
}

void SevenAndAHalf::TakeCard(Side& side) {
  CardPlace += 1;
  Card card;
  // The 8s, 9s and 10s are not played; a card dealt and thrown away stays out of the deck.
  do {
    card = DealSecretCard(table_);
  } while (card.rank >= 8 && card.rank <= 10);
  table_.HandTable[side.hand].ranks[CardPlace] = card.rank;
  side.suits[CardPlace] = card.suit;
  const bool bank_first_card = &side == &bank_ && CardPlace == 1;
  if (!bank_first_card) DrawCardFace(door_, {PlaceColumn(CardPlace), side.card_row}, card);
  if (card.rank >= kJack) {
    side.halves += 1;
    if (side.halves == 2) {
      side.halves = 0;
      side.points += 1;
    }
  } else {
    side.points += card.rank;
  }
  if (!bank_first_card) ShowTotal(side);
}

void SevenAndAHalf::ShowTotal(const Side& side) const {
  const std::string points = std::to_string(side.points);
  if (side.halves == 0) {
    WriteAt(door_, {76, side.total_row}, ink::kDarkGrey, points + " ");
    return;
  }
  if (side.points > 0) {
    WriteAt(door_, {76, side.total_row}, ink::kDarkGrey, points);
  }
  WriteAt(door_, {side.points >= 10 ? 78 : 77, side.total_row}, ink::kDarkGrey,
          std::string(1, kHalf));
}

void SevenAndAHalf::GamblerTurn() {
  char key = 0;
  do {
    ShowHitStandDoublePrompt(table_);
    key = ReadKeyAmong(door_, "HSD");
    if (key == 'H') {
      TakeCard(gambler_);
    } else if (key == 'D' && DoubleTheStakes(table_, kStakes, 1, kGame)) {
      // A doubled hand takes one card and the bank plays, whatever the gambler's total.
      TakeCard(gambler_);
      BankPlaysAndSettle();
    }
  } while (key != 'S' && CardPlace < kMaxCards && HandsInPlay &&
           gambler_.TotalInHalves() <= kSevenAndAHalfInHalves);
  // A gambler past 7½ has lost: no message, the bank's card stays face down.
  if (HandsInPlay && gambler_.TotalInHalves() <= kSevenAndAHalfInHalves) BankPlaysAndSettle();
}

void SevenAndAHalf::BankPlaysAndSettle() {
  const int gambler_cards = CardPlace;
  CardPlace = 1;
  // The bank's one-card total, then its hidden card turned.
  if (bank_.halves == 1) {
    WriteAt(door_, {77, bank_.total_row}, ink::kDarkGrey, std::string(1, kHalf));
  } else {
    WriteAt(door_, {76, bank_.total_row}, ink::kDarkGrey, std::to_string(bank_.points) + " ");
  }
  DrawCardFace(door_, {PlaceColumn(1), bank_.card_row}, bank_.suits[1],
               table_.HandTable[bank_.hand].ranks[1]);
  if (gambler_.TotalInHalves() <= kSevenAndAHalfInHalves) {
    while (bank_.TotalInHalves() < kSevenAndAHalfInHalves && CardPlace < kMaxCards &&
           bank_.TotalInHalves() < gambler_.TotalInHalves()) {
      TakeCard(bank_);
    }
  }
  if (GamblerWins(gambler_cards)) {
    PayWinnings(table_, kWinMessage, 1, gambler_cards == 2 ? 3 : 2, kGame);
  } else {
    WriteMessage(door_, kLoseMessage);
  }
  ParkAndWait(door_);
  HandsInPlay = false;
}

// Equal totals lose, except a two-card 7½, which beats a bank 7½.
bool SevenAndAHalf::GamblerWins(int gambler_cards) const {
  const int gambler = gambler_.TotalInHalves();
  const int bank = bank_.TotalInHalves();
  const bool in_play = gambler <= kSevenAndAHalfInHalves;
  return (in_play && gambler > bank) || (in_play && gambler_cards == kMaxCards) ||
         (gambler == kSevenAndAHalfInHalves && gambler_cards == 2) || bank > kSevenAndAHalfInHalves;
}

}  // namespace

CommandResult SevenAndAHalfGame(Visit& visit) {
  return RunCardGame<SevenAndAHalf>(visit, kGame, 'P', {kPromptColour, kTablePrompt});
}

}  // namespace vtr
