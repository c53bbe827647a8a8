/*
 * Ranks five-card hands and decides between two of them. CompareHands sorts each hand, then
 * EvaluateHand finds its category, and only hands of equal category go on to the tie-break values.
 * Sorting must come first, because the run and group tests look at neighbouring positions only.
 * The marks set during evaluation carry the result onward: marked cards give a combination its
 * value, unmarked ones supply the high card.
 */
#include "games/poker/poker_hand.h"

#include <algorithm>
#include <utility>

namespace vtr {

namespace {

constexpr uint8_t kAce = 1;
constexpr uint8_t kAceHigh = 14;
constexpr uint8_t kTen = 10;

// Four of a kind is worth four times its rank, four Aces 56.
constexpr uint8_t kFourAces = 4 * kAceHigh;

uint8_t AceHigh(uint8_t rank) { return rank == kAce ? kAceHigh : rank; }

// Compares suits by position, so the answer does not depend on the sorting by rank.
bool SameSuit(const PokerHand& hand) {
  const auto& s = hand.Suits;
  return s[2] == s[1] && s[3] == s[2] && s[4] == s[3] && s[5] == s[4];
}

// Needs a sorted hand. The Ace stays 1 here, so 10, 11, 12, 13 and an Ace sort as 1, 10, 11, 12,
// 13 and fail at the first step; in mixed suits they are no Quinte.
bool ConsecutiveRanks(const PokerHand& hand) {
  for (int i = 1; i < kHandSize; ++i) {
    if (hand.Ranks[i + 1] != hand.Ranks[i] + 1) return false;
  }
  return true;
}

// The sorted Ace stands in position 1, ahead of the 10, hence the order 1, 10, 11, 12, 13.
bool IsRoyalFlush(const PokerHand& hand) {
  const auto& r = hand.Ranks;
  return r[1] == kAce && r[2] == kTen && r[3] == kTen + 1 && r[4] == kTen + 2 && r[5] == kTen + 3 &&
         SameSuit(hand);
}

// Positions first..last hold one rank.
bool SameRank(const PokerHand& hand, int first, int last) {
  for (int i = first; i < last; ++i) {
    if (hand.Ranks[i + 1] != hand.Ranks[i]) return false;
  }
  return true;
}

// Four equal ranks in a sorted hand can start only at position 1 or 2, the odd card lying at the
// other end.
HandCategory FindCarre(PokerHand& hand) {
  if (SameRank(hand, 1, 4)) {
    MarkCards(hand, 1, 4);
  } else if (SameRank(hand, 2, 5)) {
    MarkCards(hand, 2, 5);
  } else {
    return 0;
  }
  return kCarre;
}

// Only the three of a kind is marked.
HandCategory FindFull(PokerHand& hand) {
  // The three lie below or above the pair once sorted: 4 4 4 9 9 marks positions 1-3, 4 4 9 9 9
  // marks 3-5.
  if (SameRank(hand, 1, 3) && SameRank(hand, 4, 5)) {
    MarkCards(hand, 1, 3);
  } else if (SameRank(hand, 3, 5) && SameRank(hand, 1, 2)) {
    MarkCards(hand, 3, 5);
  } else {
    return 0;
  }
  return kFull;
}

// EvaluateHand calls this after the Carre and Full tests, which would otherwise be reported as a
// Brelan.
HandCategory FindBrelan(PokerHand& hand) {
  for (int first = 1; first <= 3; ++first) {
    if (SameRank(hand, first, first + 2)) {
      MarkCards(hand, first, first + 2);
      return kBrelan;
    }
  }
  return 0;
}

// The odd card of a sorted hand lies at position 5, 3 or 1, one branch for each. It stays unmarked
// and serves as the high card.
HandCategory FindTwoPairs(PokerHand& hand) {
  if (SameRank(hand, 1, 2) && SameRank(hand, 3, 4)) {
    MarkCards(hand, 1, 4);
  } else if (SameRank(hand, 1, 2) && SameRank(hand, 4, 5)) {
    MarkCards(hand, 1, 2);
    MarkCards(hand, 4, 5);
  } else if (SameRank(hand, 2, 3) && SameRank(hand, 4, 5)) {
    MarkCards(hand, 2, 5);
  } else {
    return 0;
  }
  return kTwoPairs;
}

// Takes the lowest pair found. EvaluateHand has ruled out two pairs by then, so it is the only
// one.
HandCategory FindPair(PokerHand& hand) {
  for (int i = 1; i < kHandSize; ++i) {
    if (SameRank(hand, i, i + 1)) {
      MarkCards(hand, i, i + 1);
      return kPair;
    }
  }
  return 0;
}

// With the Ace high, a pair of Aces gives 28 and beats the Kings' 26. Five cards of at most 14 sum
// to 70, so the narrowing cast loses nothing.
uint8_t SumOfMarkedRanks(const PokerHand& hand, bool ace_high) {
  unsigned sum = 0;
  for (int i = 1; i <= kHandSize; ++i) {
    if (hand.Marks[i] != 0) sum += ace_high ? AceHigh(hand.Ranks[i]) : hand.Ranks[i];
  }
  return static_cast<uint8_t>(sum);
}

// The Ace counts 14 here whatever the category. A Flush has no marks, so all five of its cards
// take part.
uint8_t HighestUnmarkedCard(const PokerHand& hand) {
  uint8_t highest = 0;
  for (int i = 1; i <= kHandSize; ++i) {
    if (hand.Marks[i] == 0) highest = std::max(highest, AceHigh(hand.Ranks[i]));
  }
  return highest;
}

}  // namespace

void ClearPokerHand(PokerHand& hand) { hand = PokerHand{}; }

void MarkCards(PokerHand& hand, int first, int last) {
  for (int i = first; i <= last; ++i) hand.Marks[i] = 1;
}

void SortHand(PokerHand& hand) {
  for (int i = 1; i < kHandSize; ++i) {
    for (int j = i + 1; j <= kHandSize; ++j) {
      if (hand.Ranks[j] < hand.Ranks[i]) {
        // Rank and suit move together to keep each card whole. Marks do not follow, so a hand is
        // sorted before it is evaluated.
        std::swap(hand.Ranks[i], hand.Ranks[j]);
        std::swap(hand.Suits[i], hand.Suits[j]);
      }
    }
  }
}

HandCategory EvaluateHand(PokerHand& hand) {
  // Marks left by an earlier evaluation would otherwise count in the sums and hide cards from the
  // high-card search.
  hand.Marks.fill(0);
  if (IsRoyalFlush(hand)) return kRoyalFlush;
  // A run starting with an Ace is kept out: 1, 2, 3, 4, 5 of one suit falls through to the Flush
  // test below.
  if (hand.Ranks[1] > kAce && ConsecutiveRanks(hand) && SameSuit(hand)) return kQuinteFlush;
  if (HandCategory found = FindCarre(hand)) return found;
  if (HandCategory found = FindFull(hand)) return found;
  if (SameSuit(hand)) return kFlush;
  if (ConsecutiveRanks(hand)) return kQuinte;
  if (HandCategory found = FindBrelan(hand)) return found;
  if (HandCategory found = FindTwoPairs(hand)) return found;
  if (HandCategory found = FindPair(hand)) return found;
  return kNoCombination;
}

uint8_t ValueOfHand(const PokerHand& hand, HandCategory category) {
  switch (category) {
    case kQuinteFlush:
    case kFlush:
    case kQuinte:
      return SumOfMarkedRanks(hand, false);
    case kCarre: {
      // A marked position 1 means the four are at 1-4; otherwise they are at 2-5.
      const uint8_t rank = hand.Marks[1] != 0 ? hand.Ranks[1] : hand.Ranks[2];
      return rank == kAce ? kFourAces : static_cast<uint8_t>(rank * 4);
    }
    case kFull:
    case kBrelan:
    case kPair:
      return SumOfMarkedRanks(hand, true);
    case kTwoPairs:
      // Positions 3 and 4 when both are marked, else 4 and 5; the Ace counts 1.
      if (hand.Marks[3] != 0 && hand.Marks[4] != 0) {
        return static_cast<uint8_t>(hand.Ranks[3] + hand.Ranks[4]);
      }
      return static_cast<uint8_t>(hand.Ranks[4] + hand.Ranks[5]);
    default:
      return 0;
  }
}

HandValues HighCardValues(const PokerHand& player, const PokerHand& bank, HandCategory category) {
  // A strict lead for the player, because PlayerHoldsBetterHand needs a bank value below the
  // player's.
  constexpr HandValues kPlayerAhead{1, 0};
  if (category == kRoyalFlush || category == kQuinteFlush || category == kQuinte) {
    return kPlayerAhead;
  }
  const HandValues values{HighestUnmarkedCard(player), HighestUnmarkedCard(bank)};
  return values.player == values.bank ? kPlayerAhead : values;
}

// Two pairs of Kings both give 26, so the high cards decide: a 9 against the bank's Ace returns
// (9, 14) and the bank wins.
HandValues TieBreakValues(const PokerHand& player, const PokerHand& bank, HandCategory category) {
  const HandValues values{ValueOfHand(player, category), ValueOfHand(bank, category)};
  return values.player == values.bank ? HighCardValues(player, bank, category) : values;
}

HandComparison CompareHands(PokerHand& player, PokerHand& bank) {
  HandComparison comparison;
  SortHand(bank);
  comparison.bank_category = EvaluateHand(bank);
  SortHand(player);
  comparison.player_category = EvaluateHand(player);
  // With different categories the values stay (0, 0) and the categories alone decide.
  if (comparison.player_category == comparison.bank_category) {
    comparison.values = TieBreakValues(player, bank, comparison.player_category);
  }
  return comparison;
}

}  // namespace vtr
