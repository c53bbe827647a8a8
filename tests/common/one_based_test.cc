/*
 * Checks the one-based array both at compile time and at run time. Number k must reach the k-th
 * element given, iteration must run over the elements in order, and comparison must go element by
 * element. One shared constant row supplies the expected values, and tests that write do so on
 * their own copies or on fresh arrays. The range tests use the same case type as the numbering
 * tests but leave its value unset, since an index outside the range has no element to compare.
 */
#include "common/one_based.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <numeric>
#include <vector>

namespace vtr {
namespace {

constexpr OneBased<int, 4> kRow{10, 20, 30, 40};

// Compiled only if the numbering holds where constants are made.
static_assert(kRow[1] == 10 && kRow[4] == 40);
static_assert(OneBased<int, 4>::size() == 4);

struct NumberCase {
  const char* name;
  std::size_t number;
  int value;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints its name
// instead of a dump of its bytes.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name; }

class OneBasedNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(OneBasedNumberTest, NumberKIsTheKthElementGiven) {
  EXPECT_EQ(kRow[GetParam().number], GetParam().value);
  // The constant row cannot be written, so the write goes to a copy. Reading it back through the
  // raw elements proves the shift by one: number 4 must land in elements[3].
  OneBased<int, 4> row = kRow;
  row[GetParam().number] = -1;
  EXPECT_EQ(row.elements[GetParam().number - 1], -1);
}

INSTANTIATE_TEST_SUITE_P(Numbers, OneBasedNumberTest,
                         ::testing::Values(NumberCase{.name = "First", .number = 1, .value = 10},
                                           NumberCase{.name = "Second", .number = 2, .value = 20},
                                           NumberCase{.name = "Last", .number = 4, .value = 40}),
                         [](const auto& info) { return info.param.name; });

TEST(OneBasedTest, RunsOverTheNElementsOnlyNumberOneFirst) {
  const std::vector<int> seen(kRow.begin(), kRow.end());
  EXPECT_EQ(seen, (std::vector<int>{10, 20, 30, 40}));
  OneBased<int, 3> counts{};
  // Three elements that start at 0 and gain 7 each give 21; an element too many or too few would
  // change the sum.
  for (int& count : counts) count += 7;
  EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 21);
}

TEST(OneBasedTest, StartsValueInitialisedAndFillsEveryElement) {
  OneBased<OneBased<bool, 13>, 4> used{};
  for (const auto& suit : used) {
    for (bool flag : suit) EXPECT_FALSE(flag);
  }
  used[4][13] = true;
  EXPECT_TRUE(used[4][13]);
  EXPECT_FALSE(used[4][12]);
  // Only the second inner array is filled, so its neighbours 1 and 3 must stay false.
  used[2].fill(true);
  EXPECT_TRUE(used[2][1] && used[2][13]);
  EXPECT_FALSE(used[1][1] || used[3][13]);
}

TEST(OneBasedTest, ComparesElementByElement) {
  OneBased<int, 4> row = kRow;
  EXPECT_EQ(row, kRow);
  row[3] = 31;
  EXPECT_NE(row, kRow);
}

class OneBasedDeathTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(OneBasedDeathTest, ACheckedBuildStopsAtANumberOutsideTheRange) {
  if (!kOneBasedIndexChecked) GTEST_SKIP() << "indices are checked only in checked builds";
  OneBased<int, 4> row{};
  // Writing uses the non-const access and the next line the const one, so both need the check.
  // Each statement runs in a child process, which leaves this test alive.
  EXPECT_DEATH(row[GetParam().number] = 1, "");
  EXPECT_DEATH((void)kRow[GetParam().number], "");
}

// An int of -1 passed as the number arrives as the largest size_t.
INSTANTIATE_TEST_SUITE_P(OutsideOneToN, OneBasedDeathTest,
                         ::testing::Values(NumberCase{.name = "Zero", .number = 0},
                                           NumberCase{.name = "OneAboveTheLast", .number = 5},
                                           NumberCase{.name = "MinusOne",
                                                      .number = static_cast<std::size_t>(-1)}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vtr
