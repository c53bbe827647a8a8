/*
 * Checks the deck and the drawing of cards by scripting the random source, so that the card a deal
 * finds is known beforehand. A deal picks a suit and a rank, tries again while that card is marked
 * in CardUsed, and leaves its result in DrawnSuit and DrawnRank as well as in what it returns. The
 * marks last from one deal to the next, so a test starts from ClearTable or sets them itself.
 * Re-seeds and waits are counted on fakes, and no real time passes for them.
 */
#include "table/cards.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/process/errors.h"
#include "support/scripted_cards.h"
#include "support/table_fixture.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using std::chrono::milliseconds;

using CardsTest = TableFixture;

TEST_F(CardsTest, ClearTablePutsEveryCardBackAndEmptiesHandsAndStakes) {
  // The table is made dirty first, so a zero or false found later was put there by ClearTable.
  for (auto& suit : table.CardUsed) suit.fill(true);
  for (Hand& hand : table.HandTable) {
    hand.ranks.fill(9);
    hand.total = 9;
    hand.card_count = 9;
  }
  for (auto& colour : table.BetTable) colour.fill(500);
  ClearTable(table);
  for (int suit = 1; suit <= 4; ++suit) {
    for (int rank = 1; rank <= 13; ++rank) EXPECT_FALSE(table.CardUsed[suit][rank]);
  }
  for (int hand = 1; hand <= 5; ++hand) {
    for (int card = 1; card <= 5; ++card) EXPECT_EQ(table.HandTable[hand].ranks[card], 0);
    EXPECT_EQ(table.HandTable[hand].total, 0);
    EXPECT_EQ(table.HandTable[hand].card_count, 0);
  }
  for (int colour = 0; colour < kColours; ++colour) {
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(table.BetTable[colour][slot], 0);
  }
}

std::vector<Card> WholeDeck() {
  std::vector<Card> deck;
  for (CardSuit suit = kHearts; suit <= kSpades; ++suit) {
    for (CardRank rank = kAce; rank <= kKing; ++rank) deck.push_back({suit, rank});
  }
  return deck;
}

TEST_F(CardsTest, FiftyTwoDealsGiveEveryCardOnceAndADrawnCardIsDrawnAgain) {
  ClearTable(table);
  table.DealFaceDown = true;
  const std::vector<Card> deck = WholeDeck();
  // Every deal after the first tries the Ace of Hearts again before it finds its card.
  int attempts = 0;
  for (const Card& card : deck) {
    if (attempts > 0) {
      ScriptCards(random, {deck.front()});
      ++attempts;
    }
    ScriptCards(random, {card});
    ++attempts;
  }
  std::set<std::pair<int, int>> dealt;
  for (const Card& wanted : deck) {
    const Card card = DealSecretCard(table);
    EXPECT_EQ(card, wanted);
    EXPECT_EQ(table.DrawnSuit, wanted.suit);
    EXPECT_EQ(table.DrawnRank, wanted.rank);
    dealt.insert({card.suit, card.rank});
  }
  EXPECT_EQ(dealt.size(), 52u);
  EXPECT_TRUE(random.done());
  for (int suit = 1; suit <= 4; ++suit) {
    for (int rank = 1; rank <= 13; ++rank) EXPECT_TRUE(table.CardUsed[suit][rank]);
  }
  // Two re-seeds and two waits of 100 ms per attempt.
  EXPECT_EQ(random.reseeds(), 2 * attempts);
  // The first deal takes one attempt and the other 51 take two, 103 in all: 206 re-seeds and
  // 20,600 ms.
  EXPECT_EQ(clock.slept(), milliseconds(200 * attempts));
}

TEST_F(CardsTest, ADealFromAnEmptyDeckIsARunTimeErrorNotAnEndlessWait) {
  for (auto& suit : table.CardUsed) suit.fill(true);
  // A full deck has to be noticed before the first draw, because repeated tries would never find a
  // free card. The count of no re-seeds shows that no try was begun.
  EXPECT_EQ(RunTimeErrorOf([&] { DealSecretCard(table); }), dos_error::kRangeCheck);
  EXPECT_EQ(random.reseeds(), 0);
}

TEST_F(CardsTest, TheLastCardOfTheDeckIsStillFound) {
  for (auto& suit : table.CardUsed) suit.fill(true);
  table.CardUsed[kSpades][kKing] = false;
  table.DealFaceDown = true;
  ScriptCards(random, "KH KS");
  EXPECT_EQ(DealSecretCard(table), CardOf("KS"));
}

TEST_F(CardsTest, ACardDealtInSecretChangesNothingOnTheScreen) {
  FillWithJunk(console);
  ClearTable(table);
  table.DealFaceDown = true;
  ScriptCards(random, "QD");
  // Filling the screen made output of its own; it is dropped here so that whatever the flush below
  // brings out comes from the deal.
  terminal.ClearOutput();
  DealSecretCard(table);
  EXPECT_EQ(table.DrawnSuit, kDiamonds);
  EXPECT_EQ(table.DrawnRank, kQueen);
  EXPECT_TRUE(table.CardUsed[kDiamonds][kQueen]);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(CellAt({column, row}), kJunk) << "column " << column << ", row " << row;
    }
  }
  console.Flush();
  EXPECT_EQ(terminal.output(), "");
}

TEST_F(CardsTest, AFaceDownCardWithAPlaceShowsItsBack) {
  ClearTable(table);
  table.DealFaceDown = true;
  ScriptCards(random, "QD");
  DrawCard(table, {30, 4});
  EXPECT_EQ(Text({30, 5}, 7), "\xb3V    \xb3");
  EXPECT_EQ(Text({30, 6}, 7), "\xb3  T  \xb3");
}

TEST_F(CardsTest, AFaceUpCardShowsItsFace) {
  ClearTable(table);
  ScriptCards(random, "10C");
  DrawCard(table, {10, 3});
  // The literal is split because a hex escape takes in every hex digit after it and would swallow
  // the 1 and the 0.
  EXPECT_EQ(Text({10, 4}, 7),
            "\xb3"
            "10   \xb3");
  EXPECT_EQ(Text({10, 5}, 7), "\xb3  \x05  \xb3");
}

TEST_F(CardsTest, TheDrawValuesComeFromOneToNineThousandNineHundredNinetyNine) {
  ClearTable(table);
  table.DealFaceDown = true;
  // The lowest draw is the value 1: suit 1 and rank 1; the highest, 9999, has the low byte 15.
  random.Values({0, 0});
  EXPECT_EQ(DealSecretCard(table), (Card{kHearts, kAce}));
  random.Values({9998, 9998});
  EXPECT_EQ(DealSecretCard(table), (Card{kClubs, 2}));
}

// The deal's biases through the real deal: over one cycle of the low byte ranks 9 to 12 come 19
// times and the others 20; over every value 1-9999 suit 4 comes once less than the others.
TEST_F(CardsTest, SuitAndRankFrequenciesFollowTheLowByte) {
  table.DealFaceDown = true;
  std::map<int, int> ranks;
  for (uint32_t value = 0; value < 256; ++value) {
    // 256 deals from 52 cards need a fresh deck each time: a used card would be drawn again and
    // ask for more than the two scripted values.
    ClearTable(table);
    random.Values({value, value});
    ranks[DealSecretCard(table).rank] += 1;
  }
  for (int rank = 1; rank <= 13; ++rank) {
    // 256 = 19 x 13 + 9, so nine ranks come a twentieth time and four do not.
    EXPECT_EQ(ranks[rank], rank >= 9 && rank <= 12 ? 19 : 20) << "rank " << rank;
  }
  std::map<int, int> suits;
  for (uint32_t value = 1; value <= kDrawValues; ++value) suits[SuitOfDrawValue(value)] += 1;
  // 9999 = 4 x 2499 + 3, which gives three suits one more value than the fourth.
  EXPECT_EQ(suits, (std::map<int, int>{{1, 2500}, {2, 2500}, {3, 2500}, {4, 2499}}));
}

}  // namespace
}  // namespace vtr::testing
