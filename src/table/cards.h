#pragma once

#include <cstdint>

#include "table/table.h"

namespace vtr {

// A card: its suit 1 Hearts, 2 Diamonds, 3 Clubs, 4 Spades, and its rank 1 Ace, 2-10, 11 Jack,
// 12 Queen, 13 King. Ranks compare by this number: the Ace lowest, the King highest.
using CardSuit = uint8_t;
using CardRank = uint8_t;

inline constexpr CardSuit kHearts = 1;
inline constexpr CardSuit kDiamonds = 2;
inline constexpr CardSuit kClubs = 3;
inline constexpr CardSuit kSpades = 4;
inline constexpr int kSuits = 4;

inline constexpr CardRank kAce = 1;
inline constexpr CardRank kJack = 11;
inline constexpr CardRank kQueen = 12;
inline constexpr CardRank kKing = 13;
inline constexpr int kRanks = 13;

struct Card {
  CardSuit suit = 0;
  CardRank rank = 0;
  friend bool operator==(const Card&, const Card&) = default;
};

// The deal draws its suit and its rank each from a value 1-9999 through the value's low byte:
// the suit is that byte mod 4 (0 read as 4), the rank that byte mod 13 (0 read as 13). The
// small biases are the deal's own: ranks 9-12 come from 19 of the 256 low bytes, the others
// from 20, and suit 4 comes slightly less often than the other three.
inline constexpr uint32_t kDrawValues = 9999;
CardSuit SuitOfDrawValue(uint32_t value);
CardRank RankOfDrawValue(uint32_t value);

// One random draw of the table: the generator is re-seeded, 100 ms pass, and a value in
// [0, range) is taken.
uint32_t ReseededDraw(const Table& table, uint32_t range);

// Deals a card not dealt yet this turn into DrawnSuit and DrawnRank and shows nothing (a card
// dealt in secret). Every attempt takes two draws; a card already dealt is drawn again. No game
// deals a whole deck: a deal from an empty deck is a run-time error, never an endless wait.
Card DealSecretCard(Table& table);
// Deals a card as DealSecretCard does and shows it at `at`: its face, or with DealFaceDown set
// its back.
Card DrawCard(Table& table, Position at);

// A new turn: every card back in the deck, the hand table and the stakes cleared.
void ClearTable(Table& table);

}  // namespace vtr
