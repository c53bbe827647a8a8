/*
 * Checks the fixed rules of a ticket: which symbols win and what they pay, how a drawn number
 * becomes a symbol, and where cells and stakes stand on the screen. The first and the last are
 * tables of cases, each run as its own test through GetParam(); ScratchSymbolOf is checked by
 * single values and a plain count.
 */
#include "games/wheel/scratch_tickets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtr::testing {
namespace {

// Each win lists the symbol, the multiplier of the stake and whether all eight cells were equal.
struct TicketCase {
  const char* name;
  ScratchTicket ticket;
  std::vector<TicketWin> wins;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const TicketCase& c, std::ostream* out) { *out << c.name; }

class TicketWinsTest : public ::testing::TestWithParam<TicketCase> {};

TEST_P(TicketWinsTest, FourToSevenEqualPayOneMoreThanTheSymbolEightTwiceAsMuch) {
  // Wins are compared in order, lowest symbol first: the ticket 3 1 3 1 3 1 3 1 yields x1 before
  // x3. Seven x4 pay 4 + 1 = 5, eight pay 10.
  EXPECT_EQ(ScratchTicketWins(GetParam().ticket), GetParam().wins);
}

INSTANTIATE_TEST_SUITE_P(
    Tickets, TicketWinsTest,
    ::testing::Values(
        TicketCase{.name = "FourX3AndFourX1",
                   .ticket = {3, 1, 3, 1, 3, 1, 3, 1},
                   .wins = {{1, 2, false}, {3, 4, false}}},
        TicketCase{.name = "EightX2", .ticket = {2, 2, 2, 2, 2, 2, 2, 2}, .wins = {{2, 6, true}}},
        TicketCase{.name = "EightX1", .ticket = {1, 1, 1, 1, 1, 1, 1, 1}, .wins = {{1, 4, true}}},
        TicketCase{.name = "EightX4", .ticket = {4, 4, 4, 4, 4, 4, 4, 4}, .wins = {{4, 10, true}}},
        TicketCase{.name = "SevenX4", .ticket = {4, 4, 4, 1, 4, 4, 4, 4}, .wins = {{4, 5, false}}},
        TicketCase{.name = "FiveX4", .ticket = {4, 1, 4, 2, 4, 3, 4, 4}, .wins = {{4, 5, false}}},
        TicketCase{.name = "FourX2", .ticket = {2, 2, 1, 1, 2, 3, 2, 4}, .wins = {{2, 3, false}}},
        TicketCase{.name = "AtMostThreeEqual", .ticket = {1, 1, 1, 2, 2, 2, 3, 4}, .wins = {}},
        TicketCase{.name = "TwoOfEach", .ticket = {1, 2, 3, 4, 4, 3, 2, 1}, .wins = {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScratchSymbols, TheDrawnNumberMod4WithZeroReadAs4) {
  EXPECT_EQ(ScratchSymbolOf(1), 1);
  EXPECT_EQ(ScratchSymbolOf(2), 2);
  EXPECT_EQ(ScratchSymbolOf(3), 3);
  EXPECT_EQ(ScratchSymbolOf(4), 4);
  EXPECT_EQ(ScratchSymbolOf(5), 1);
  EXPECT_EQ(ScratchSymbolOf(1000), 4);
  int count[5] = {};
  // 1000 is a multiple of 4, so a full run of draws gives each symbol exactly 250; a wrong
  // treatment of remainder 0 would show up in count[0].
  for (uint32_t drawn = 1; drawn <= 1000; ++drawn) ++count[ScratchSymbolOf(drawn)];
  EXPECT_EQ(count[0], 0);
  for (int symbol = 1; symbol <= 4; ++symbol) EXPECT_EQ(count[symbol], 250) << symbol;
}

struct PlaceCase {
  const char* name;
  ChipColour colour;
  std::vector<Position> cells;
  Position stake;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class TicketPlacesTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(TicketPlacesTest, CellsRunLeftToRightThenAlongTheSecondLine) {
  const PlaceCase& c = GetParam();
  for (int cell = 0; cell < kTicketCells; ++cell) {
    // Cells lie 8 columns apart, four to a line, and the second line is two rows down: Red's cell
    // 5 is at 5 + 8 = 13 in row 10.
    const Position place = ScratchCellPlace(c.colour, cell);
    EXPECT_EQ(place.column, c.cells[cell].column) << cell;
    EXPECT_EQ(place.row, c.cells[cell].row) << cell;
  }
  EXPECT_EQ(ScratchStakePlace(c.colour).column, c.stake.column);
  EXPECT_EQ(ScratchStakePlace(c.colour).row, c.stake.row);
}

INSTANTIATE_TEST_SUITE_P(
    Tickets, TicketPlacesTest,
    ::testing::Values(
        PlaceCase{
            .name = "Red",
            .colour = kRed,
            .cells = {{5, 8}, {13, 8}, {21, 8}, {29, 8}, {5, 10}, {13, 10}, {21, 10}, {29, 10}},
            .stake = {17, 6}},
        PlaceCase{
            .name = "Blue",
            .colour = kBlue,
            .cells = {{47, 8}, {55, 8}, {63, 8}, {71, 8}, {47, 10}, {55, 10}, {63, 10}, {71, 10}},
            .stake = {60, 6}},
        PlaceCase{
            .name = "Green",
            .colour = kGreen,
            .cells =
                {{26, 16}, {34, 16}, {42, 16}, {50, 16}, {26, 18}, {34, 18}, {42, 18}, {50, 18}},
            .stake = {40, 14}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vtr::testing
