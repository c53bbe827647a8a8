#include "table/cards.h"

#include <gtest/gtest.h>

#include "support/table_fixture.h"

namespace vtr::testing {
namespace {

using CardsTest = TableFixture;

TEST_F(CardsTest, ClearTablePutsEveryCardBackAndEmptiesHandsAndStakes) {
  for (auto& suit : table.CardUsed) suit.fill(true);
  for (auto& hand : table.HandTable) hand.fill(9);
  for (auto& colour : table.BetTable) colour.fill(500);
  ClearTable(table);
  for (int suit = 1; suit <= 4; ++suit) {
    for (int rank = 1; rank <= 13; ++rank) EXPECT_FALSE(table.CardUsed[suit][rank]);
  }
  for (int hand = 1; hand <= 5; ++hand) {
    for (int entry = 1; entry <= 7; ++entry) EXPECT_EQ(table.HandTable[hand][entry], 0);
  }
  for (int colour = 0; colour < kColours; ++colour) {
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(table.BetTable[colour][slot], 0);
  }
}

}  // namespace
}  // namespace vtr::testing
