#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "games/poker/poker_hand.h"

namespace vtr::testing {

// A card written as on a table card: rank "A", "2".."10", "J", "Q", "K" and suit "H", "D", "C",
// "S" ("QS" is the Queen of Spades); "--" is a place without a card.
struct TestCard {
  uint8_t suit = 0;
  uint8_t rank = 0;
};

inline TestCard ParseCard(std::string_view text) {
  if (text == "--") return {};
  const std::string_view rank = text.substr(0, text.size() - 1);
  const char suit = text.back();
  TestCard card;
  card.suit = static_cast<uint8_t>(std::string_view("HDCS").find(suit) + 1);
  if (rank == "A") {
    card.rank = 1;
  } else if (rank == "J") {
    card.rank = 11;
  } else if (rank == "Q") {
    card.rank = 12;
  } else if (rank == "K") {
    card.rank = 13;
  } else {
    card.rank = static_cast<uint8_t>(std::stoi(std::string(rank)));
  }
  return card;
}

inline std::string CardName(uint8_t suit, uint8_t rank) {
  if (rank == 0) return "--";
  static const char* const kRanks[] = {"",  "A", "2", "3",  "4", "5", "6",
                                       "7", "8", "9", "10", "J", "Q", "K"};
  return std::string(kRanks[rank]) + "HDCS"[suit - 1];
}

// Five cards separated by blanks, in positions 1-5.
inline PokerHand ParseHand(std::string_view text) {
  PokerHand hand;
  std::istringstream words{std::string(text)};
  std::string word;
  for (int position = 1; position <= kHandSize && words >> word; ++position) {
    const TestCard card = ParseCard(word);
    hand.Ranks[position] = card.rank;
    hand.Suits[position] = card.suit;
  }
  return hand;
}

inline std::string HandText(const PokerHand& hand) {
  std::string text;
  for (int position = 1; position <= kHandSize; ++position) {
    if (position > 1) text += ' ';
    text += CardName(hand.Suits[position], hand.Ranks[position]);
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
