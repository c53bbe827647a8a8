#include "games/cards/hi_lo.h"

#include <array>
#include <string>

#include "common/one_based.h"
#include "common/text.h"
#include "door/door.h"
#include "door/output.h"
#include "games/cards/card_table.h"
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

constexpr GameIndex kGame = kHiLo;
constexpr StakePlaces kStakes{{7, 6}, {23, 6}, {39, 6}};

// Three spare cards, and card rows 1-3 from the bottom up.
constexpr int kSpares = 3;
constexpr int kRows = 3;
constexpr int kLongestRow = 5;
constexpr OneBased<int, kRows> kRowLength{5, 4, 3};

// Each row starts 7 columns further right than the one below and is one card shorter, so all three
// end in column 68: row 1 place 5 gives 7 + 35 + 26, row 3 place 3 gives 21 + 21 + 26.
Position CardPlaceOf(int row, int place) { return {7 * row + 7 * place + 26, 24 - 7 * row}; }
Position SparePlaceOf(int spare) { return {7 * spare - 2, 17}; }

const std::string kTablePrompt = KeyPrompt({{'P', "Play"}, {'Q', "Quit"}}, {.trailing_blanks = 19});
const std::string kGuessPrompt = KeyPrompt({{'H', "Higher"}, {'L', "Lower"}, {'C', "Change Card"}});
const std::string kGuessPromptWithoutChange =
    KeyPrompt({{'H', "Higher"}, {'L', "Lower"}}, {.trailing_blanks = 19, .ends_on_black = false});
constexpr const char* kLostMessage = "Sorry But You Loose                          ";

class HiLo final : public CardGame {
 public:
  using CardGame::CardGame;

  void DrawBoard() const;
  void PlayTurn();

 private:
  void TurnCardsDown() const;
  void DealAndPlay();
  void PlayRow(int row);
  void Guess(int row);
  void ChangeCard(int row);
  void SettleRow(int row);
  bool SpareLeft() const;
  void DrawFace(int row, int place) const {
    const Position at = CardPlaceOf(row, place);
    DrawCardFace(door_, at, cards_[row][place]);
  }

  // The card rows 1-3 by place 1-5, and the spares 1-3.
  OneBased<OneBased<Card, kLongestRow>, kRows> cards_{};
  OneBased<Card, kSpares> spares_{};
  // Per card row, the last place turned face up (0: never played).
  OneBased<int, kRows> row_reached_{};
  OneBased<bool, kSpares> spare_used_{};
  // Set by a wrong guess; it stops both the guesses of the row and the climb to the next row.
  bool lost_ = false;
  int place_ = 0;  // the place of the card guessed next
  // The guess prompt is written again only after a change of card or a paid row.
  bool write_prompt_ = true;
};

void HiLo::DrawBoard() const {
  constexpr std::array<int, 3> kChipBoxes{2, 18, 34};
  for (int left : kChipBoxes) {
    DrawBox(door_, kRaised, {left, 2, left + 14, 4});
    DrawBox(door_, kSunken, {left, 5, left + 14, 7});
  }
  WriteAt(door_, {5, 3}, ink::kRed, "Red Chips");
  WriteAt(door_, {20, 3}, ink::kBlue, "Blue  Chips");
  WriteAt(door_, {36, 3}, ink::kLightGreen, "Green Chips");
  DrawBox(door_, kSunken, {52, 2, 76, 8});
  WriteAt(door_, {78, 5}, ink::kYellow, "x3");
  DrawBox(door_, kSunken, {45, 9, 76, 15});
  WriteAt(door_, {78, 12}, ink::kYellow, "x2");
  DrawBox(door_, kSunken, {38, 16, 76, 22});
  WriteAt(door_, {78, 20}, ink::kYellow, "x1");
  for (int spare = 1; spare <= kSpares; ++spare) {
    DrawNumberedBox(door_, SparePlaceOf(spare).column + 1, 13, spare);
  }
  DrawBox(door_, kSunken, {3, 16, 27, 22});
  DrawStatusBar(table_.visit);
  for (int row = 1; row <= kRows; ++row) {
    for (int place = 1; place <= kRowLength[row]; ++place) {
      DrawCardBack(door_, CardPlaceOf(row, place));
    }
  }
  for (int spare = 1; spare <= kSpares; ++spare) {
    DrawCardBack(door_, SparePlaceOf(spare));
  }
}

void HiLo::PlayTurn() {
  StartTurn(kStakes, kGame, [this] { TurnCardsDown(); });
  DealAndPlay();
}

// The cards the last turn turned face up, and the spares it used, lie face down again.
void HiLo::TurnCardsDown() const {
  for (int row = 1; row <= kRows; ++row) {
    for (int place = 1; place <= row_reached_[row]; ++place) {
      DrawCardBack(door_, CardPlaceOf(row, place));
    }
  }
  for (int spare = 1; spare <= kSpares; ++spare) {
    if (spare_used_[spare]) {
      DrawCardBack(door_, SparePlaceOf(spare));
    }
  }
}

void HiLo::DealAndPlay() {
  lost_ = false;
  table_.DealFaceDown = true;
  row_reached_.fill(0);
  spare_used_.fill(false);
  for (int spare = 1; spare <= kSpares; ++spare) spares_[spare] = DealSecretCard(table_);
  table_.DealFaceDown = false;
  const Position first = CardPlaceOf(1, 1);
  cards_[1][1] = DrawCard(table_, first);
  write_prompt_ = true;
  for (int row = 1; row <= kRows && !lost_; ++row) {
    if (row > 1) {
      // The last card of the row below leaves its place and starts this row face up.
      const int below = row - 1;
      const Position last = CardPlaceOf(below, kRowLength[below]);
      DrawEmptyCardPlace(door_, last);
      cards_[row][1] = cards_[below][kRowLength[below]];
      DrawFace(row, 1);
    }
    place_ = 1;
    PlayRow(row);
  }
}

void HiLo::PlayRow(int row) {
  // The whole row is dealt before the first guess.
  table_.DealFaceDown = true;
  // Place 1 is already filled, by DealAndPlay, so the rows deal 4, 3 and 2 new cards.
  for (int place = 2; place <= kRowLength[row]; ++place)
    cards_[row][place] = DealSecretCard(table_);
  do {
    // Stepping first makes place 2 the first guess, compared with the open card at place 1.
    place_ += 1;
    Guess(row);
  } while (place_ != kRowLength[row] && !lost_);
  SettleRow(row);
}

bool HiLo::SpareLeft() const {
  for (int spare = 1; spare <= kSpares; ++spare) {
    if (!spare_used_[spare]) return true;
  }
  return false;
}

void HiLo::Guess(int row) {
  for (;;) {
    MoveCursor(door_, kMessagePlace);
    const bool spare_left = SpareLeft();
    if (write_prompt_) {
      DoorWrite(door_, kCodedTextColour, spare_left ? kGuessPrompt : kGuessPromptWithoutChange);
    }
    ParkCursor(door_);
    const char key = ReadKeyAmong(door_, spare_left ? "CHL" : "HL");
    write_prompt_ = key == 'C';
    if (key == 'C') {
      ChangeCard(row);
      continue;
    }
    DrawFace(row, place_);
    const CardRank before = cards_[row][place_ - 1].rank;
    const CardRank turned = cards_[row][place_].rank;
    // Equal ranks are wrong either way.
    const bool right = key == 'H' ? before < turned : turned < before;
    if (!right) lost_ = true;
    row_reached_[row] = place_;
    return;
  }
}

// A spare takes the place of the face-up card that the next guess is compared with.
void HiLo::ChangeCard(int row) {
  std::string text = "Please Choose Card :";
  std::string accepted;
  for (int spare = 1; spare <= kSpares; ++spare) {
    if (spare_used_[spare]) continue;
    text += " " + std::to_string(spare) + ",";
    accepted += static_cast<char>('0' + spare);
  }
  // Guess accepts C only while a spare is left, so there is a last comma to take off: with spare 2
  // used the text reads "Please Choose Card : 1, 3".
  text.pop_back();
  text += std::string(29, ' ');
  ShowMessage(door_, text);
  const int spare = LeadingNumber(std::string(1, ReadKeyAmong(door_, accepted)));
  spare_used_[spare] = true;
  cards_[row][place_ - 1] = spares_[spare];
  DrawFace(row, place_ - 1);
  DrawEmptyCardPlace(door_, SparePlaceOf(spare));
}

// Runs once per row played, so a full pyramid is paid three times, with multipliers 2, 2 and 3,
// and a loss higher up comes after the lower rows have been paid.
void HiLo::SettleRow(int row) {
  if (lost_) {
    ShowResult(door_, kLostMessage);
    return;
  }
  // No win message: only the chips change.
  PayWinnings(table_, "", 1, row == kRows ? 3 : 2, kGame);
  write_prompt_ = true;
}

}  // namespace

CommandResult HiLoGame(Visit& visit) {
  return RunCardGame<HiLo>(visit, kGame, 'P', {kBluePromptColour, kTablePrompt});
}

}  // namespace vtr
