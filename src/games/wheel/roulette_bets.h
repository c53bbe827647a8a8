#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "common/chips.h"
#include "common/one_based.h"
#include "common/records.h"

namespace vtr {

// The roulette table has the numbers 1 to 36 and no zero, in rows of three (1 2 3, 4 5 6, ...).
inline constexpr int kRouletteNumbers = 36;
inline constexpr int kRouletteBetTypes = 13;

// A kind of bet: its number 1-13, the key that chooses it (also the label of its win), its payout
// factor (the stake included: 2 returns twice the stake) and the prompt for its value (none for
// the bets that need no value).
struct RouletteBetType {
  int type;
  char key;
  uint8_t factor;
  const char* prompt;
};

// The bet type of a key in upper case; nothing when the key chooses no bet.
const RouletteBetType* RouletteBetTypeOfKey(char key);
const RouletteBetType& RouletteBetTypeOf(int type);

// Whether a typed value n (first number, dozen or column) is accepted for a bet of the type: 0 and
// values above 36 never are; then each type has its own rule.
bool RouletteValueAccepted(int type, uint32_t n);

// The numbers a bet covers: bit k for number k (bit 0 unused). Red and Black cover the numbers
// SETUP.VTR lists for them, each once; entries outside 1-36 cover nothing.
using RouletteCoverage = std::bitset<kRouletteNumbers + 1>;
RouletteCoverage RouletteNumbersCovered(int type, uint32_t n, const SetupRecord& setup);

// What was bet on each number this turn, by colour, bet type 1-13 and number 1-36: the summed
// stakes and the factor they are paid with (0 where nothing was bet).
struct RouletteTable {
  template <typename T>
  using ByBetAndNumber = OneBased<OneBased<T, kRouletteNumbers>, kRouletteBetTypes>;
  ByColour<ByBetAndNumber<int32_t>> Stake{};
  ByColour<ByBetAndNumber<uint8_t>> Factor{};
};

// A stake of one colour on every number a bet covers.
void RegisterRouletteBet(RouletteTable& table, ChipColour colour, const RouletteBetType& bet,
                         const RouletteCoverage& covered, uint16_t stake);

struct RouletteWin {
  ChipColour colour;
  int type;
  int64_t amount;  // stake x factor
  friend bool operator==(const RouletteWin&, const RouletteWin&) = default;
};

// The wins of a drawn number in the order they are paid: Red, Blue, Green, and within a colour
// bet type 1 to 13. Only stakes above 0 win.
std::vector<RouletteWin> RouletteWins(const RouletteTable& table, int number);

}  // namespace vtr
