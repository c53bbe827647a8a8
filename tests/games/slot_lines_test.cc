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
  // 65534 = 17 * 3854 + 16, so the highest b falls one short of another 17.
  EXPECT_EQ(SlotDrawValue(65534), 16);
}

TEST(SlotDrawValues, OverAllValuesOfBSeventeenIsOneShort) {
  std::array<int, 18> count{};
  // The 65534 values make 3854 full rounds of 17 and 16 more draws, which give 1 to 16 one extra
  // each.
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
  // Names are padded to six characters, so a shorter one overwrites a longer one completely. The
  // multipliers include the stake, so three APPLEs at 1 merely return it.
  for (const Expected& e : {Expected{kVtr, "V.T.R ", 16}, Expected{kBar, "BAR   ", 11},
                            Expected{kSeven, "SEVEN ", 8}, Expected{kCherry, "CHERRY", 6},
                            Expected{kOrange, "ORANGE", 4}, Expected{kApple, "APPLE ", 1}}) {
    EXPECT_EQ(SlotSymbolDataOf(e.symbol).name, e.name);
    EXPECT_EQ(SlotSymbolDataOf(e.symbol).three_of_a_kind, e.pays) << e.name;
  }
}

// --- Lines ----------------------------------------------------------------------------------

TEST(SlotLines, TheWindowsOfEachLineInTheOrderTheyAreCompared) {
  const OneBased<std::array<int, 3>, 8> expected{
      {{{1, 4, 7}, {2, 5, 8}, {3, 6, 9}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 5, 9}, {7, 5, 3}}}};
  EXPECT_EQ(kSlotLineWindows, expected);
  EXPECT_EQ(kSlotEvaluationOrder, (std::array<int, 8>{4, 1, 7, 2, 3, 5, 6, 8}));
}

struct LineCase {
  const char* name;
  int line;
  std::array<SlotSymbol, 3> symbols;  // the line's windows, first compared first
  int multiplier;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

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

// A CHERRY in first place followed by two equal other symbols pays 1; the pair elsewhere or a
// CHERRY further back pays nothing. Three CHERRYs count as three of a kind and pay 6, not 1.
INSTANTIATE_TEST_SUITE_P(
    Combinations, SlotLineTest,
    ::testing::Values(
        LineCase{.name = "CherrySevenSeven",
                 .line = 4,
                 .symbols = {kCherry, kSeven, kSeven},
                 .multiplier = 1},
        LineCase{.name = "CherryAppleApple",
                 .line = 1,
                 .symbols = {kCherry, kApple, kApple},
                 .multiplier = 1},
        LineCase{.name = "CherryCherrySeven",
                 .line = 4,
                 .symbols = {kCherry, kCherry, kSeven},
                 .multiplier = 0},
        LineCase{.name = "CherrySevenBar",
                 .line = 4,
                 .symbols = {kCherry, kSeven, kBar},
                 .multiplier = 0},
        LineCase{.name = "SevenSevenCherry",
                 .line = 4,
                 .symbols = {kSeven, kSeven, kCherry},
                 .multiplier = 0},
        LineCase{.name = "SevenCherryCherry",
                 .line = 4,
                 .symbols = {kSeven, kCherry, kCherry},
                 .multiplier = 0},
        LineCase{.name = "ThreeCherries",
                 .line = 2,
                 .symbols = {kCherry, kCherry, kCherry},
                 .multiplier = 6},
        LineCase{.name = "ThreeVtr", .line = 5, .symbols = {kVtr, kVtr, kVtr}, .multiplier = 16},
        LineCase{.name = "ThreeBars", .line = 6, .symbols = {kBar, kBar, kBar}, .multiplier = 11},
        LineCase{
            .name = "ThreeSevens", .line = 3, .symbols = {kSeven, kSeven, kSeven}, .multiplier = 8},
        LineCase{
            .name = "ThreeApples", .line = 7, .symbols = {kApple, kApple, kApple}, .multiplier = 1},
        LineCase{.name = "TwoEqualAndOther",
                 .line = 7,
                 .symbols = {kApple, kApple, kBar},
                 .multiplier = 0}),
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
  // Value-initialised windows hold 0, which is no symbol; three equal zeros must not pass for
  // three of a kind.
  SlotWindows windows{};
  for (int line = 1; line <= kSlotLines; ++line) EXPECT_EQ(SlotLineMultiplier(windows, line), 0);
}

TEST(SlotLines, ANumberThatIsNoLinePaysNothing) {
  SlotWindows windows{};
  windows.fill(kBar);
  // With nine bars each real line pays 11, so a 0 below can only come from the line number.
  ASSERT_EQ(SlotLineMultiplier(windows, 1), 11) << "every line of nine bars wins";
  for (int line : {0, kSlotLines + 1, -1}) EXPECT_EQ(SlotLineMultiplier(windows, line), 0) << line;
}

}  // namespace
}  // namespace vtr::testing
