/*
 * Plays a guessing game for stakes: one card is dealt open, the same card is hidden at one of
 * eight places, and the gambler has two picks to find it. CardMatchGame passes CardMatch to
 * RunCardGame; PlayTurn calls StartTurn with TurnCardsDown as its callback and then DealAndPlay,
 * which loops over Pick. The pick numbers outlast the turn, so that the next one knows which
 * places to turn back.
 */
#include "games/cards/card_match.h"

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
#include "table/game_screen.h"
#include "table/table_keys.h"

namespace vtr {

namespace {

constexpr GameIndex kGame = kCardMatch;
constexpr StakePlaces kStakes{{25, 17}, {45, 17}, {67, 17}};
constexpr int kPlaces = 8;
constexpr int kCardRow = 7;
constexpr int kCardToMatchColumn = 6;

// Places 1 to 8 start at columns 20, 27 and so on up to 69.
int PlaceColumn(int place) { return 7 * place + 13; }

const std::string kTablePrompt =
    KeyPrompt({{'M', "Match"}, {'Q', "Quit"}}, {.trailing_blanks = 17});
constexpr const char* kPickPrompt = "Please Choose A card                              ";
constexpr const char* kFoundMessage = "Congratulations, You have Succeeded     ";
constexpr const char* kLostMessage = "Sorry, You Loose                 ";

class CardMatch final : public CardGame {
 public:
  using CardGame::CardGame;

  void DrawBoard() const;
  void PlayTurn();

 private:
  void TurnCardsDown() const;
  void DealAndPlay();
  // One pick; the result tells whether it was the target.
  bool Pick();

  Card card_to_match_;
  OneBased<Card, kPlaces> places_{};
  int target_ = 0;
  int first_pick_ = 0;  // 0: not made yet
  int second_pick_ = 0;
};

void CardMatch::DrawBoard() const {
  DrawBox(door_, kSunken, {4, 6, 14, 12});
  DrawBox(door_, kSunken, {18, 6, 77, 15});
  for (int place = 1; place <= kPlaces; ++place) {
    DrawNumberedBox(door_, PlaceColumn(place) + 1, 12, place);
  }
  DrawBox(door_, kRaised, {2, 13, 16, 15});
  WriteAt(door_, {3, 14}, ink::kYellow, "Card To Match");
  MoveCursor(door_, {1, 16});
  DrawChipsBar(door_);
  DrawStatusBar(table_.visit);
  DrawCardBack(door_, {kCardToMatchColumn, kCardRow});
  for (int place = 1; place <= kPlaces; ++place) {
    DrawCardBack(door_, {PlaceColumn(place), kCardRow});
  }
}

void CardMatch::PlayTurn() {
  StartTurn(kStakes, kGame, [this] { TurnCardsDown(); });
  DealAndPlay();
}

void CardMatch::TurnCardsDown() const {
  DrawCardBack(door_, {kCardToMatchColumn, kCardRow});
  // These are still the previous turn's picks, since DealAndPlay resets them only afterwards;
  // before the first turn both are 0 and no place is redrawn.
  for (int pick : {first_pick_, second_pick_}) {
    if (pick != 0) DrawCardBack(door_, {PlaceColumn(pick), kCardRow});
  }
}

void CardMatch::DealAndPlay() {
  // The last turn left this true, and the card to match has to lie open.
  table_.DealFaceDown = false;
  first_pick_ = 0;
  second_pick_ = 0;
  card_to_match_ = DrawCard(table_, {kCardToMatchColumn, kCardRow});
  table_.DealFaceDown = true;
  target_ = TargetPlaceOfDraw(ReseededDraw(table_, kTargetDraws));
  // The card dealt for the target place stays out of the deck: the other seven all differ from
  // the card to match.
  for (int place = 1; place <= kPlaces; ++place) {
    const Card dealt = DealSecretCard(table_);
    places_[place] = place == target_ ? card_to_match_ : dealt;
  }
  // Ends on a hit or after the second pick; a miss on the first pick or a repeated place leaves
  // second_pick_ at 0, and Pick asks again.
  while (!Pick() && second_pick_ == 0) {
  }
  DoorDelay(door_, kMessageWait);
}

bool CardMatch::Pick() {
  ShowMessage(door_, kPickPrompt);
  const int place = LeadingNumber(std::string(1, ReadKeyAmong(door_, "12345678")));
  // The card picked first cannot be picked again.
  if (place == first_pick_) return false;
  DrawCardFace(door_, {PlaceColumn(place), kCardRow}, places_[place]);
  if (first_pick_ == 0) {
    first_pick_ = place;
  } else {
    second_pick_ = place;
  }
  const bool found = place == target_;
  if (found) {
    PayWinnings(table_, kFoundMessage, 1, 2, kGame);
  } else if (second_pick_ != 0) {
    // A first miss gets no message, as another pick follows.
    WriteMessage(door_, kLostMessage);
  }
  ParkCursor(door_);
  return found;
}

}  // namespace

int TargetPlaceOfDraw(uint32_t draw) {
  // The low three bits give 0 to 7, and 0 stands for place 8: a draw of 13 gives 5, a draw of 16
  // gives 8.
  const int place = static_cast<int>(draw & 7);
  return place == 0 ? kPlaces : place;
}

CommandResult CardMatchGame(Visit& visit) {
  return RunCardGame<CardMatch>(visit, kGame, 'M', {kBluePromptColour, kTablePrompt});
}

}  // namespace vtr
