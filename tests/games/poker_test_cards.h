#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "games/poker/poker_hand.h"
#include "support/scripted_cards.h"

namespace vtr::testing {

// Five cards in positions 1-5, written as for the scripted deal ("QS" the Queen of Spades), "--"
// a place without a card.
inline PokerHand ParseHand(std::string_view text) {
  PokerHand hand;
  std::istringstream words{std::string(text)};
  std::string word;
  for (int position = 1; position <= kHandSize && words >> word; ++position) {
    if (word == "--") continue;
    const Card card = CardOf(word);
    hand.Ranks[position] = card.rank;
    hand.Suits[position] = card.suit;
  }
  return hand;
}

// The hand written the same way.
inline std::string HandText(const PokerHand& hand) {
  static const char* const kRanks[] = {"",  "A", "2", "3",  "4", "5", "6",
                                       "7", "8", "9", "10", "J", "Q", "K"};
  std::string text;
  for (int position = 1; position <= kHandSize; ++position) {
    if (position > 1) text += ' ';
    const uint8_t rank = hand.Ranks[position];
    const uint8_t suit = hand.Suits[position];
    text += rank == 0 ? std::string("--") : std::string(kRanks[rank]) + "HDCS"[suit - 1];
  }
  return text;
}

// The marks of positions 1-5 as five digits.
inline std::string MarksText(const PokerHand& hand) {
  std::string text;
  for (int position = 1; position <= kHandSize; ++position)
    text += char('0' + hand.Marks[position]);
  return text;
}

}  // namespace vtr::testing
