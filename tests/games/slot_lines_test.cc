#include "games/wheel/slot_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace vtr::testing {
namespace {

// --- Draw values and symbols ----------------------------------------------------------------

TEST(SlotDrawValues, EachValueBelongsToTheSymbolOfThePayTable) {
  const std::map<SlotSymbol, std::vector<int>> values{{kVtr, {1}},
                                                      {kBar, {2, 7}},
                                                      {kSeven, {3, 8}},
                                                      {kCherry, {4, 9, 12, 15, 17}},
                                                      {kOrange, {5, 10, 13}},
                                                      {kApple, {6, 11, 14, 16}}};
  for (const auto& [symbol, of_symbol] : values) {
    for (int v : of_symbol) EXPECT_EQ(SlotSymbolOfValue(uint8_t(v)), symbol) << v;
  }
}

TEST(SlotDrawValues, BReducedMod17ReadsZeroAs17) {
  EXPECT_EQ(SlotDrawValue(1), 1);
  EXPECT_EQ(SlotDrawValue(16), 16);
  EXPECT_EQ(SlotDrawValue(17), 17);
  EXPECT_EQ(SlotDrawValue(18), 1);
  EXPECT_EQ(SlotDrawValue(34), 17);
  EXPECT_EQ(SlotDrawValue(65534), 16);
}

TEST(SlotDrawValues, OverAllValuesOfBSeventeenIsOneShort) {
  std::array<int, 18> count{};
  for (uint32_t b = 1; b <= 65534; ++b) ++count[SlotDrawValue(b)];
  EXPECT_EQ(count[0], 0);
  for (int v = 1; v <= 16; ++v) EXPECT_EQ(count[v], 3855) << v;
  EXPECT_EQ(count[17], 3854);
}

TEST(SlotSymbols, NamesAndThreeOfAKindMultipliers) {
  struct Expected {
    SlotSymbol symbol;
    const char* name;
    int pays;
  };
  for (const Expected& e : {Expected{kVtr, "V.T.R ", 16}, Expected{kBar, "BAR   ", 11},
                            Expected{kSeven, "SEVEN ", 8}, Expected{kCherry, "CHERRY", 6},
                            Expected{kOrange, "ORANGE", 4}, Expected{kApple, "APPLE ", 1}}) {
    EXPECT_EQ(SlotSymbolDataOf(e.symbol).name, e.name);
    EXPECT_EQ(SlotSymbolDataOf(e.symbol).three_of_a_kind, e.pays) << e.name;
  }
}

// --- Lines ----------------------------------------------------------------------------------

TEST(SlotLines, TheWindowsOfEachLineInTheOrderTheyAreCompared) {
  const std::array<std::array<int, 3>, 9> expected{{{0, 0, 0},
                                                    {1, 4, 7},
                                                    {2, 5, 8},
                                                    {3, 6, 9},
                                                    {1, 2, 3},
                                                    {4, 5, 6},
                                                    {7, 8, 9},
                                                    {1, 5, 9},
                                                    {7, 5, 3}}};
  EXPECT_EQ(kSlotLineWindows, expected);
  EXPECT_EQ(kSlotEvaluationOrder, (std::array<int, 8>{4, 1, 7, 2, 3, 5, 6, 8}));
}

struct LineCase {
  const char* name;
  int line;
  std::array<SlotSymbol, 3> symbols;  // the line's windows, first compared first
  int multiplier;
};

class SlotLineTest : public ::testing::TestWithParam<LineCase> {};

// Every window that is not on the line shows something that matches nothing around it.
SlotWindows WindowsWith(int line, const std::array<SlotSymbol, 3>& symbols) {
  SlotWindows windows{};
  windows.fill(kOrange);
  for (int i = 0; i < 3; ++i) windows[kSlotLineWindows[line][i]] = symbols[i];
  return windows;
}

TEST_P(SlotLineTest, PaysItsCombination) {
  const LineCase& c = GetParam();
  EXPECT_EQ(SlotLineMultiplier(WindowsWith(c.line, c.symbols), c.line), c.multiplier);
}

INSTANTIATE_TEST_SUITE_P(
    Combinations, SlotLineTest,
    ::testing::Values(LineCase{"CherrySevenSeven", 4, {kCherry, kSeven, kSeven}, 1},
                      LineCase{"CherryAppleApple", 1, {kCherry, kApple, kApple}, 1},
                      LineCase{"CherryCherrySeven", 4, {kCherry, kCherry, kSeven}, 0},
                      LineCase{"CherrySevenBar", 4, {kCherry, kSeven, kBar}, 0},
                      LineCase{"SevenSevenCherry", 4, {kSeven, kSeven, kCherry}, 0},
                      LineCase{"SevenCherryCherry", 4, {kSeven, kCherry, kCherry}, 0},
                      LineCase{"ThreeCherries", 2, {kCherry, kCherry, kCherry}, 6},
                      LineCase{"ThreeVtr", 5, {kVtr, kVtr, kVtr}, 16},
                      LineCase{"ThreeBars", 6, {kBar, kBar, kBar}, 11},
                      LineCase{"ThreeSevens", 3, {kSeven, kSeven, kSeven}, 8},
                      LineCase{"ThreeApples", 7, {kApple, kApple, kApple}, 1},
                      LineCase{"TwoEqualAndOther", 7, {kApple, kApple, kBar}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SlotLines, LineEightIsComparedFromWindowSeven) {
  SlotWindows windows{};
  windows.fill(kApple);
  windows[7] = kCherry;
  windows[5] = kBar;
  windows[3] = kBar;
  EXPECT_EQ(SlotLineMultiplier(windows, 8), 1);

  windows[7] = kBar;
  windows[3] = kCherry;
  EXPECT_EQ(SlotLineMultiplier(windows, 8), 0) << "CHERRY in window 3 comes last on line 8";
}

TEST(SlotLines, WindowsBeforeTheFirstPullWinNothing) {
  SlotWindows windows{};
  for (int line = 1; line <= kSlotLines; ++line) EXPECT_EQ(SlotLineMultiplier(windows, line), 0);
}

}  // namespace
}  // namespace vtr::testing
