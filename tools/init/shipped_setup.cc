#include "init/shipped_setup.h"

#include <algorithm>

#include "init/shipped_menus.h"

namespace vtr {

namespace {

// The numbers coloured red on the roulette table; the other eighteen of 1-36 are black.
constexpr std::array<uint8_t, 18> kRouletteRed = {1,  3,  5,  7,  9,  12, 14, 16, 18,
                                                  19, 21, 23, 25, 27, 30, 32, 34, 36};

std::array<uint8_t, 18> RouletteBlack() {
  std::array<uint8_t, 18> black{};
  size_t next = 0;
  for (uint8_t number = 1; number <= 36; ++number) {
    if (std::find(kRouletteRed.begin(), kRouletteRed.end(), number) == kRouletteRed.end()) {
      black[next++] = number;
    }
  }
  return black;
}

// Daily winnings caps per game in Red, Blue and Green chips: the quick games a little lower.
void SetGameLimits(SetupRecord& setup) {
  for (int game = 0; game < kGames; ++game) {
    setup.MaxPlays[game] = 20;
    setup.MaxWinnings[game] = {600, 800, 1000};
  }
  for (int game : {kScratchLotto, kSlotMachine}) setup.MaxWinnings[game] = {300, 400, 500};
}

// Bank limits per colour: minutes, file points, kilobytes.
void SetBankLimits(SetupRecord& setup) {
  setup.ChipRate = {10, 10, 10};
  setup.InterestRate = {0, 0, 0};
  setup.MaxAccount = {300, 500, 2000};
  setup.MaxDepositPerDay = {60, 100, 500};
  setup.MaxWithdrawPerDay = {60, 100, 500};
  setup.MaxLoan = {30, 50, 200};
  setup.LoanRatio = {4, 4, 4};
  setup.BirthdayGift = {15, 25, 100};
  setup.MaxExchange = {30, 50, 200};
  // One unit for one unit: whole-number rates that no round of exchanges can turn into a profit.
  setup.ExchangeRate = {1, 1, 1, 1, 1, 1};
}

}  // namespace

SetupRecord ShippedSetup(uint8_t weekday) {
  SetupRecord setup;
  FillShippedMenus(setup);
  SetGameLimits(setup);
  SetBankLimits(setup);
  setup.DropFilePath = {"", "", "", ""};
  setup.BbsUserPath = kShippedUserPath;
  setup.BbsConfigPath = kShippedConfigPath;
  setup.ListWeekday = weekday;
  setup.RouletteRed = kRouletteRed;
  setup.RouletteBlack = RouletteBlack();
  return setup;
}

}  // namespace vtr
