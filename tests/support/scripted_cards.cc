#include "support/scripted_cards.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace vtr::testing {

namespace {

// A deal value is 1 + the draw below 9999; these bases are multiples of the low byte's cycle
// plus multiples of 4 and 13.
constexpr uint32_t kSuitBase = 7 * 256 + 40;  // low byte 40 + suit: mod 4 gives the suit
constexpr uint32_t kRankBase = 9 * 256 + 26;  // low byte 26 + rank: mod 13 gives the rank

CardSuit SuitOfLetter(char letter) {
  switch (letter) {
    case 'H':
      return kHearts;
    case 'D':
      return kDiamonds;
    case 'C':
      return kClubs;
    case 'S':
      return kSpades;
  }
  ADD_FAILURE() << "no suit " << letter;
  return kHearts;
}

CardRank RankOfText(std::string_view text) {
  if (text == "A") return kAce;
  if (text == "J") return kJack;
  if (text == "Q") return kQueen;
  if (text == "K") return kKing;
  const int rank = std::stoi(std::string(text));
  if (rank < 2 || rank > 10) ADD_FAILURE() << "no rank " << text;
  return static_cast<CardRank>(rank);
}

}  // namespace

Card CardOf(std::string_view text) {
  if (text.size() < 2) {
    ADD_FAILURE() << "no card " << text;
    return {};
  }
  return {SuitOfLetter(text.back()), RankOfText(text.substr(0, text.size() - 1))};
}

std::vector<Card> CardsOf(std::string_view text) {
  std::istringstream words{std::string(text)};
  std::vector<Card> cards;
  for (std::string word; words >> word;) cards.push_back(CardOf(word));
  return cards;
}

std::vector<uint32_t> DrawValuesFor(Card card) {
  return {kSuitBase + card.suit - 1, kRankBase + card.rank - 1};
}

void ScriptCards(ScriptedRandom& random, std::string_view cards) {
  ScriptCards(random, CardsOf(cards));
}

void ScriptCards(ScriptedRandom& random, const std::vector<Card>& cards) {
  for (const Card& card : cards) random.Values(DrawValuesFor(card));
}

}  // namespace vtr::testing
