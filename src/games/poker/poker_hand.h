#pragma once

#include <cstdint>

#include "common/one_based.h"

namespace vtr {

inline constexpr int kHandSize = 5;

// A five-card poker hand, positions 1-5. A position without a card yet holds rank 0 and suit 0.
// Ranks run from 1 (Ace) to 13 (King), suits from 1 (Hearts) to 4 (Spades).
struct PokerHand {
  OneBased<uint8_t, kHandSize> Ranks{};
  OneBased<uint8_t, kHandSize> Suits{};
  // 1 for the cards that make up the hand's combination, set by EvaluateHand.
  OneBased<uint8_t, kHandSize> Marks{};
};

// What a hand holds, 1 (best) to 10 (nothing); a lower number is a better hand.
using HandCategory = uint8_t;
inline constexpr HandCategory kRoyalFlush = 1;
inline constexpr HandCategory kQuinteFlush = 2;  // a run of one suit, lowest card not an Ace
inline constexpr HandCategory kCarre = 3;        // four of a kind
inline constexpr HandCategory kFull = 4;         // three of one rank and two of another
inline constexpr HandCategory kFlush = 5;
inline constexpr HandCategory kQuinte = 6;  // five consecutive ranks, the Ace counting 1 only
inline constexpr HandCategory kBrelan = 7;  // three of a kind
inline constexpr HandCategory kTwoPairs = 8;
inline constexpr HandCategory kPair = 9;
inline constexpr HandCategory kNoCombination = 10;

// Every rank, suit and mark of the hand := 0.
void ClearPokerHand(PokerHand& hand);
// Marks of positions first..last := 1.
void MarkCards(PokerHand& hand, int first, int last);
// Sorts by rank, lowest first, by exchanging position i with every later position j of lower rank
// (i = 1..4, j = i+1..5); cards of equal rank are never exchanged, so their order is fixed.
// Marks stay where they are.
void SortHand(PokerHand& hand);
// The category of a sorted hand, its combination's cards marked. The tests run from the best
// category down and the first that holds wins; an empty position takes part as rank 0, suit 0: it
// can start a run (0, 1, 2, 3, 4 is a Quinte) but never matches a suit.
HandCategory EvaluateHand(PokerHand& hand);
// The tie-break value of an evaluated hand's combination.
uint8_t ValueOfHand(const PokerHand& hand, HandCategory category);

// The two tie-break values of a comparison.
struct HandValues {
  uint8_t player = 0;
  uint8_t bank = 0;
  friend bool operator==(const HandValues&, const HandValues&) = default;
};

// When the combinations tie: the highest card outside each side's combination (an Ace 14); a
// Royal Flush, a Quinte Flush, a Quinte or an equal high card goes to the player as (1, 0).
HandValues HighCardValues(const PokerHand& player, const PokerHand& bank, HandCategory category);
// Two evaluated hands of the same category: the values of their combinations, or the high cards
// when those are equal.
HandValues TieBreakValues(const PokerHand& player, const PokerHand& bank, HandCategory category);

// The outcome of sorting, evaluating and comparing both hands.
struct HandComparison {
  HandCategory player_category = kNoCombination;
  HandCategory bank_category = kNoCombination;
  HandValues values;  // both 0 when the categories differ

  // Equal hands go to the player: a full tie has already become (1, 0).
  bool PlayerHoldsBetterHand() const {
    return player_category < bank_category ||
           (player_category == bank_category && values.bank < values.player);
  }
};

// Sorts and evaluates the bank's hand, then the player's, and breaks a tie of categories.
HandComparison CompareHands(PokerHand& player, PokerHand& bank);

}  // namespace vtr
