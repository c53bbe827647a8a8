#include "games/cards/black_jack.h"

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
#include "table/table_keys.h"

namespace vtr {

namespace {

constexpr GameIndex kGame = kBlackJack;

// Hands 1-4 of the hand table are the gambler's, hand 5 the bank's.
constexpr int kBank = 5;
constexpr int kMaxHands = 4;
constexpr int kMaxCards = kHandCards;
constexpr int kTwentyOne = 21;
constexpr int kBankStandsFrom = 17;

// The first card of each hand; card k lies 7 (k - 1) columns further right.
constexpr OneBased<Position, kBank> kHandPlaces{{{{2, 12}, {46, 12}, {2, 18}, {46, 18}, {46, 5}}}};

// Stakes of hand h in rows 6-8 and its total in row 10, all at column 7h + 4.
int HandColumn(int hand) { return 7 * hand + 4; }
constexpr int kTotalRow = 10;
constexpr Position kBankTotal{65, 3};
constexpr int kPointerColumn = 40;

StakePlaces StakesOf(int hand) {
  const int column = HandColumn(hand);
  return {{column, 6}, {column, 7}, {column, 8}};
}

const std::string kTablePrompt =
    KeyPrompt({{'H', "Number Of Hands"}, {'Q', "Quit"}}, {.trailing_blanks = 3});
constexpr const char* kHandsPrompt =
    "\x1b[0;1;44mNumber Of Hands \x1b[33m[\x1b[35m1 \x1b[33m.. \x1b[35m4\x1b[33m] \x1b[37m:        "
    "\x1b[40m";

int CardValue(CardRank rank) {
  if (rank == kAce) return 11;
  return rank >= 10 ? 10 : rank;
}

// The state of the table for as long as the gambler stays at it.
class BlackJack final : public CardGame {
 public:
  using CardGame::CardGame;

  void DrawBoard() const;
  void PlayTurn();

 private:
  void ChooseHands();
  void TidyTable() const;
  void Deal();
  void DealTo(int hand, int place);
  void AddCard(int hand);
  void NextHand();
  void ShowPointer() const;
  void PlayHands();
  void Hit();
  void Double();
  void BankPlays();
  void Settle();
  void ShowBankTotal() const;

  Hand& HandOf(int hand) { return table_.HandTable[hand]; }
  int Total(int hand) const { return table_.HandTable[hand].total; }
  int Cards(int hand) const { return table_.HandTable[hand].card_count; }

  int hands_ = 1;
  int CurrentHand = 1;
  int CardPlace = 0;
  // True from the deal until the gambler's turn ends; true when the table opens, so that the
  // first turn has nothing to tidy.
  bool HandsInPlay = true;
  CardSuit bank_hidden_suit_ = 0;
  OneBased<bool, kBank> doubled_{};
};

void BlackJack::DrawBoard() const {
  DrawBox(door_, kRaised, {1, 2, 43, 4});
  WriteAt(door_, {3, 3}, ink::kYellow, "Chips    1st    2nd    3rd    4th  Hand");
  DrawBox(door_, kRaised, {46, 2, 80, 4});
  WriteAt(door_, {49, 3}, ink::kYellow, "Bank's  Total :");
  const Rect hands_box{1, 5, 43, 11};
  DrawBox(door_, kSunken, hands_box);
  DrawBoxSeparator(door_, kSunken, hands_box, 9);
  WriteAt(door_, {3, 6}, ink::kRed, "Red   :");
  WriteAt(door_, {3, 7}, ink::kBlue, "Blue  :");
  WriteAt(door_, {3, 8}, ink::kLightGreen, "Green :");
  WriteAt(door_, {3, 10}, ink::kYellow, "Total :");
  DrawCardRowFrame(door_, kHandPlaces[kBank]);
  DrawStatusBar(table_.visit);
}

void BlackJack::PlayTurn() {
  table_.DealFaceDown = false;
  ChooseHands();
  if (!HandsInPlay) TidyTable();
  ClearTable(table_);
  doubled_.fill(false);
  for (int hand = 1; hand <= hands_; ++hand) MakeBets(table_, StakesOf(hand), hand, kGame);
  // Hands that had no frame yet get one.
  for (int hand = CurrentHand; hand <= hands_; ++hand) {
    DrawCardRowFrame(door_, kHandPlaces[hand]);
  }
  Deal();
  PlayHands();
  BankPlays();
  Settle();
}

void BlackJack::ChooseHands() {
  WriteAt(door_, kMessagePlace, kPromptColour, kHandsPrompt);
  MoveCursor(door_, {45, kMessageRow});
  const char digit = ReadKeyAmong(door_, "1234");
  hands_ = digit - '0';
  WriteAt(door_, {45, kMessageRow}, Colour{pc_colour::kWhite, pc_colour::kBlue, 0},
          std::string(1, digit));
}

// The previous turn's stakes, totals, pointer and cards leave the board; the frames of hands no
// longer played go.
void BlackJack::TidyTable() const {
  const int previous_hands = CurrentHand;
  for (int hand = 1; hand <= previous_hands; ++hand) {
    EraseBets(table_, StakesOf(hand), hand);
    WriteAt(door_, {HandColumn(hand), kTotalRow}, ink::kBlue, "  ");
  }
  WriteAt(door_, kBankTotal, ink::kBlue, "  ");
  WriteAt(door_, {kPointerColumn, previous_hands < 3 ? 14 : 20}, ink::kBlack, "   ");
  const auto clear_cards = [&](int hand) {
    for (int place = 1; place <= Cards(hand); ++place) {
      DrawEmptyCardPlace(
          door_, {kHandPlaces[hand].column + kCardWidth * (place - 1), kHandPlaces[hand].row});
    }
  };
  for (int hand = 1; hand <= previous_hands; ++hand) clear_cards(hand);
  clear_cards(kBank);
  for (int hand = hands_ + 1; hand <= previous_hands; ++hand) {
    EraseCardRowFrame(door_, kHandPlaces[hand]);
  }
}

void BlackJack::Deal() {
  HandsInPlay = true;
  for (int hand = 1; hand <= hands_; ++hand) DealTo(hand, 1);
  // The bank's first card lies face down; its suit is kept for the reveal.
  table_.DealFaceDown = true;
  DealTo(kBank, 1);
  bank_hidden_suit_ = table_.DrawnSuit;
  table_.DealFaceDown = false;
  for (int hand = 1; hand <= hands_; ++hand) DealTo(hand, 2);
  DealTo(kBank, 2);
}

void BlackJack::DealTo(int hand, int place) {
  DrawCard(table_, {kHandPlaces[hand].column + kCardWidth * (place - 1), kHandPlaces[hand].row});
  AddCard(hand);
}

void BlackJack::AddCard(int hand) {
  Hand& cards = HandOf(hand);
  int place = 1;
  while (place < kMaxCards && cards.ranks[place] != 0) ++place;
  if (cards.ranks[place] == 0) cards.ranks[place] = table_.DrawnRank;
  cards.card_count = static_cast<uint8_t>(place);
  int total = 0;
  for (int i = 1; i <= kMaxCards && cards.ranks[i] != 0; ++i) total += CardValue(cards.ranks[i]);
  // Aces count 1 instead of 11, one after the other, while the hand is above 21.
  for (int i = 1; i <= kMaxCards && cards.ranks[i] != 0 && total > kTwentyOne; ++i) {
    if (cards.ranks[i] == kAce) total -= 10;
  }
  cards.total = static_cast<uint8_t>(total);
  if (hand != kBank) {
    WriteAt(door_, {HandColumn(hand), kTotalRow}, ink::kDarkGrey, std::to_string(total) + " ");
  } else if (place == 2) {
    // While the gambler plays, the bank shows the value of its face-up card only.
    WriteAt(door_, kBankTotal, ink::kDarkGrey, std::to_string(CardValue(table_.DrawnRank)) + " ");
  }
  ParkCursor(door_);
  const bool open = hand == kBank || (cards.ranks[kMaxCards] == 0 && total <= kTwentyOne);
  if (open && !doubled_[hand]) {
    CardPlace = place + 1;
  } else {
    NextHand();
  }
}

// The current hand is finished: the next one is played, or the gambler's turn ends.
void BlackJack::NextHand() {
  if (CurrentHand < hands_) {
    CurrentHand += 1;
    ShowPointer();
    CardPlace = 3;
  } else {
    HandsInPlay = false;
  }
}

void BlackJack::ShowPointer() const {
  switch (CurrentHand) {
    case 2:
      WriteAt(door_, {kPointerColumn, 14}, ink::kLightGreen, "-=>");
      break;
    case 3:
      WriteAt(door_, {kPointerColumn, 14}, ink::kLightGrey, "   ");
      WriteAt(door_, {kPointerColumn, 20}, ink::kYellow, "<=-");
      break;
    case 4:
      WriteAt(door_, {kPointerColumn, 20}, ink::kLightGreen, "-=>");
      break;
  }
}

void BlackJack::PlayHands() {
  ShowHitStandDoublePrompt(table_);
  WriteAt(door_, {kPointerColumn, 14}, ink::kYellow, "<=-");
  ParkCursor(door_);
  CurrentHand = 1;
  while (HandsInPlay) {
    switch (ReadKeyAmong(door_, "HSD")) {
      case 'H':
        Hit();
        break;
      case 'S':
        NextHand();
        break;
      case 'D':
        Double();
        break;
    }
  }
}

void BlackJack::Hit() { DealTo(CurrentHand, CardPlace); }

void BlackJack::Double() {
  if (!DoubleTheStakes(table_, StakesOf(CurrentHand), CurrentHand, kGame)) return;
  // A doubled hand takes exactly one more card.
  doubled_[CurrentHand] = true;
  Hit();
}

void BlackJack::ShowBankTotal() const {
  WriteAt(door_, kBankTotal, ink::kDarkGrey, std::to_string(Total(kBank)) + " ");
}

void BlackJack::BankPlays() {
  DrawCardFace(door_, kHandPlaces[kBank], bank_hidden_suit_, HandOf(kBank).ranks[1]);
  ShowBankTotal();
  bool hand_standing = false;
  for (int hand = 1; hand <= kMaxHands; ++hand) {
    if (Total(hand) >= 1 && Total(hand) <= kTwentyOne) hand_standing = true;
  }
  if (!hand_standing) return;
  // The bank draws to 16 and stands on every 17; its record holds five cards, at which it stands.
  while (Total(kBank) < kBankStandsFrom && Cards(kBank) < kMaxCards) {
    DealTo(kBank, Cards(kBank) + 1);
    ShowBankTotal();
  }
}

void BlackJack::Settle() {
  const int bank = Total(kBank);
  for (int hand = 1; hand <= CurrentHand; ++hand) {
    const std::string number = "Hand Number " + std::to_string(hand);
    const int total = Total(hand);
    const bool bust = total > kTwentyOne;
    if (total == kTwentyOne && Cards(hand) == 2) {
      PayWinnings(table_, number + " Wins And Gets 3 To 1  ", hand, 4, kGame);
    } else if (!bust && (bank < total || Cards(hand) == kMaxCards || bank > kTwentyOne)) {
      PayWinnings(table_, number + " Wins And Gets 1 To 1   ", hand, 2, kGame);
    } else {
      ShowMessage(door_, number + " Looses                      ");
    }
    DoorDelay(door_, kMessageWait);
  }
  HandsInPlay = false;
}

}  // namespace

CommandResult BlackJackGame(Visit& visit) {
  return RunCardGame<BlackJack>(visit, kGame, 'H', {kPromptColour, kTablePrompt});
}

}  // namespace vtr
