#include "games/wheel/scratch_tickets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtr::testing {
namespace {

struct TicketCase {
  const char* name;
  ScratchTicket ticket;
  std::vector<TicketWin> wins;
};

class TicketWinsTest : public ::testing::TestWithParam<TicketCase> {};

TEST_P(TicketWinsTest, FourToSevenEqualPayOneMoreThanTheSymbolEightTwiceAsMuch) {
  EXPECT_EQ(ScratchTicketWins(GetParam().ticket), GetParam().wins);
}

INSTANTIATE_TEST_SUITE_P(
    Tickets, TicketWinsTest,
    ::testing::Values(
        TicketCase{"FourX3AndFourX1", {3, 1, 3, 1, 3, 1, 3, 1}, {{1, 2, false}, {3, 4, false}}},
        TicketCase{"EightX2", {2, 2, 2, 2, 2, 2, 2, 2}, {{2, 6, true}}},
        TicketCase{"EightX1", {1, 1, 1, 1, 1, 1, 1, 1}, {{1, 4, true}}},
        TicketCase{"EightX4", {4, 4, 4, 4, 4, 4, 4, 4}, {{4, 10, true}}},
        TicketCase{"SevenX4", {4, 4, 4, 1, 4, 4, 4, 4}, {{4, 5, false}}},
        TicketCase{"FiveX4", {4, 1, 4, 2, 4, 3, 4, 4}, {{4, 5, false}}},
        TicketCase{"FourX2", {2, 2, 1, 1, 2, 3, 2, 4}, {{2, 3, false}}},
        TicketCase{"AtMostThreeEqual", {1, 1, 1, 2, 2, 2, 3, 4}, {}},
        TicketCase{"TwoOfEach", {1, 2, 3, 4, 4, 3, 2, 1}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScratchSymbols, TheDrawnNumberMod4WithZeroReadAs4) {
  EXPECT_EQ(ScratchSymbolOf(1), 1);
  EXPECT_EQ(ScratchSymbolOf(2), 2);
  EXPECT_EQ(ScratchSymbolOf(3), 3);
  EXPECT_EQ(ScratchSymbolOf(4), 4);
  EXPECT_EQ(ScratchSymbolOf(5), 1);
  EXPECT_EQ(ScratchSymbolOf(1000), 4);
  int count[5] = {};
  for (uint32_t drawn = 1; drawn <= 1000; ++drawn) ++count[ScratchSymbolOf(drawn)];
  EXPECT_EQ(count[0], 0);
  for (int symbol = 1; symbol <= 4; ++symbol) EXPECT_EQ(count[symbol], 250) << symbol;
}

struct PlaceCase {
  const char* name;
  ChipColour colour;
  std::vector<TicketPlace> cells;
  TicketPlace stake;
};

class TicketPlacesTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(TicketPlacesTest, CellsRunLeftToRightThenAlongTheSecondLine) {
  const PlaceCase& c = GetParam();
  for (int cell = 0; cell < kTicketCells; ++cell) {
    const TicketPlace place = ScratchCellPlace(c.colour, cell);
    EXPECT_EQ(place.column, c.cells[cell].column) << cell;
    EXPECT_EQ(place.row, c.cells[cell].row) << cell;
  }
  EXPECT_EQ(ScratchStakePlace(c.colour).column, c.stake.column);
  EXPECT_EQ(ScratchStakePlace(c.colour).row, c.stake.row);
}

INSTANTIATE_TEST_SUITE_P(
    Tickets, TicketPlacesTest,
    ::testing::Values(
        PlaceCase{"Red",
                  kRed,
                  {{5, 8}, {13, 8}, {21, 8}, {29, 8}, {5, 10}, {13, 10}, {21, 10}, {29, 10}},
                  {17, 6}},
        PlaceCase{"Blue",
                  kBlue,
                  {{47, 8}, {55, 8}, {63, 8}, {71, 8}, {47, 10}, {55, 10}, {63, 10}, {71, 10}},
                  {60, 6}},
        PlaceCase{"Green",
                  kGreen,
                  {{26, 16}, {34, 16}, {42, 16}, {50, 16}, {26, 18}, {34, 18}, {42, 18}, {50, 18}},
                  {40, 14}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vtr::testing
