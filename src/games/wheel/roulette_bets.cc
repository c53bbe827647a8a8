/*
 * A bet passes through here in three steps: its key finds a RouletteBetType, its type and value
 * become a set of covered numbers, and its stake is written to each of those numbers in the
 * RouletteTable. After the spin, RouletteWins needs only the drawn number's cells to find what is
 * paid. The functions keep no state of their own; the caller owns the table.
 */
#include "games/wheel/roulette_bets.h"

#include <algorithm>

#include "table/bets.h"

namespace vtr {

namespace {

// Counts from 1 because these values also index the one-based arrays of RouletteTable.
enum BetTypeNumber {
  kStraight = 1,
  kSplit,
  kStreet,
  kSquare,
  kLineBet,
  kDozen,
  kColumn,
  kRedBet,
  kBlackBet,
  kOdd,
  kEven,
  kLow,
  kHigh,
};

constexpr const char* kOneNumber = "Please Enter One Number : ";
constexpr const char* kFirstNumber = "Please Enter First Number : ";

// Must stay in the order of BetTypeNumber, since RouletteBetTypeOf looks entries up by position.
// The factor is 36 divided by the count of numbers covered: a split covers 2 and pays 18, a dozen
// covers 12 and pays 3.
constexpr std::array<RouletteBetType, kRouletteBetTypes> kBetTypes{{
    {kStraight, '1', 36, kOneNumber},
    {kSplit, '2', 18, kFirstNumber},
    {kStreet, '3', 12, kFirstNumber},
    {kSquare, '4', 9, kFirstNumber},
    {kLineBet, '5', 6, kFirstNumber},
    {kDozen, '6', 3, "Please Enter Number Of Dozen : "},
    {kColumn, '7', 3, "Please Enter Number Of Column : "},
    {kRedBet, '8', 2, nullptr},
    {kBlackBet, '9', 2, nullptr},
    {kOdd, 'O', 2, nullptr},
    {kEven, 'E', 2, nullptr},
    {kLow, 'L', 2, nullptr},
    {kHigh, 'H', 2, nullptr},
}};

// The first number of a row of three: 1, 4, 7, ..., 34.
bool StartsARow(uint32_t n) { return n % 3 == 1; }
// Not in the right-hand column: a neighbour on the right exists in the same row.
bool HasRightNeighbour(uint32_t n) { return n % 3 != 0; }

// Stops at 36 even if `last` lies beyond it, because bitset::set throws for a position outside the
// set.
void CoverRange(RouletteCoverage& covered, uint32_t first, uint32_t last, uint32_t step = 1) {
  for (uint32_t k = first; k <= last && k <= kRouletteNumbers; k += step) covered.set(k);
}

void CoverListed(RouletteCoverage& covered, const std::array<uint8_t, 18>& numbers) {
  for (uint8_t k : numbers) {
    if (k >= 1 && k <= kRouletteNumbers) covered.set(k);
  }
}

}  // namespace

const RouletteBetType* RouletteBetTypeOfKey(char key) {
  auto found = std::find_if(kBetTypes.begin(), kBetTypes.end(),
                            [key](const RouletteBetType& bet) { return bet.key == key; });
  return found == kBetTypes.end() ? nullptr : &*found;
}

// A type outside 1-13 makes at() throw std::out_of_range.
const RouletteBetType& RouletteBetTypeOf(int type) { return kBetTypes.at(type - 1); }

bool RouletteValueAccepted(int type, uint32_t n) {
  if (n == 0 || n > kRouletteNumbers) return false;
  switch (type) {
    case kStraight:
      return true;
    // A split joins n with n + 1 in the same row: 35 gives 35 and 36, while 36 is refused because
    // 37 does not exist.
    case kSplit:
      return HasRightNeighbour(n);
    case kStreet:
      return StartsARow(n);
    case kSquare:  // the row below must exist
      return n <= 33 && HasRightNeighbour(n);
    case kLineBet:
      return n <= 33 && StartsARow(n);
    case kDozen:
    case kColumn:
      return n <= 3;
    // Types 8 to 13 take no value and end here, so RouletteNumbersCovered asks for acceptance only
    // up to kColumn.
    default:
      return false;
  }
}

RouletteCoverage RouletteNumbersCovered(int type, uint32_t n, const SetupRecord& setup) {
  RouletteCoverage covered;
  // A bet that needs a value covers nothing without an accepted one.
  if (type >= kStraight && type <= kColumn && !RouletteValueAccepted(type, n)) return covered;
  switch (type) {
    case kStraight:
      covered.set(n);
      break;
    case kSplit:
      CoverRange(covered, n, n + 1);
      break;
    case kStreet:
      CoverRange(covered, n, n + 2);
      break;
    // For n = 32 the two ranges give 32, 33 and 35, 36.
    case kSquare:
      CoverRange(covered, n, n + 1);
      CoverRange(covered, n + 3, n + 4);
      break;
    case kLineBet:
      CoverRange(covered, n, n + 5);
      break;
    case kDozen:
      // Dozen 2 runs from 12 * 1 + 1 = 13 to 24.
      CoverRange(covered, 12 * (n - 1) + 1, 12 * n);
      break;
    case kColumn:
      // Column 2 gives 2, 5, 8 and so on up to 35.
      CoverRange(covered, n, n + 33, 3);
      break;
    case kRedBet:
      CoverListed(covered, setup.RouletteRed);
      break;
    case kBlackBet:
      CoverListed(covered, setup.RouletteBlack);
      break;
    case kOdd:
      CoverRange(covered, 1, 35, 2);
      break;
    case kEven:
      CoverRange(covered, 2, 36, 2);
      break;
    case kLow:
      CoverRange(covered, 1, 18);
      break;
    case kHigh:
      CoverRange(covered, 19, 36);
      break;
  }
  return covered;
}

void RegisterRouletteBet(RouletteTable& table, ChipColour colour, const RouletteBetType& bet,
                         const RouletteCoverage& covered, uint16_t stake) {
  // The full stake goes on every covered number, not a share of it; only one number is drawn, so
  // it is paid once.
  for (int k = 1; k <= kRouletteNumbers; ++k) {
    if (!covered.test(k)) continue;
    int32_t& placed = table.Stake[colour][bet.type][k];
    placed = SaturatingAdd(placed, stake);
    // Repeating a bet adds to the stake but rewrites the same factor, which depends on the type
    // alone.
    table.Factor[colour][bet.type][k] = bet.factor;
  }
}

std::vector<RouletteWin> RouletteWins(const RouletteTable& table, int number) {
  std::vector<RouletteWin> wins;
  if (number < 1 || number > kRouletteNumbers) return wins;
  for (ChipColour colour : {kRed, kBlue, kGreen}) {
    for (int type = 1; type <= kRouletteBetTypes; ++type) {
      const int32_t stake = table.Stake[colour][type][number];
      if (stake > 0) {
        // Widened before multiplying: a stake of 100,000,000 at factor 36 would overflow 32 bits.
        wins.push_back({colour, type, int64_t{stake} * table.Factor[colour][type][number]});
      }
    }
  }
  return wins;
}

}  // namespace vtr
