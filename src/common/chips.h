#pragma once

#include <array>

namespace vtr {

// The three chip colours and the BBS credit behind each; every per-colour array is in this order.
enum ChipColour { kRed = 0, kBlue = 1, kGreen = 2 };
inline constexpr int kColours = 3;

// Every per-game array is in this order.
enum GameIndex {
  kBlackJack = 0,
  kHiLo = 1,
  kSevenAndAHalf = 2,
  kCardMatch = 3,
  kPoker = 4,
  kDrawPoker = 5,
  kStudPoker = 6,
  kScratchLotto = 7,
  kSlotMachine = 8,
  kRoulette = 9,
};
// The number of games: the enumeration's last game is the last one.
inline constexpr int kGames = kRoulette + 1;

// The games' names, as the menus and the boards show them ("7\xab" is Seven and a half).
inline constexpr auto kGameNames =
    std::to_array<const char*>({"Black Jack", "Hi-Lo", "7\xab", "Card Match", "Poker", "Draw Poker",
                                "Stud Poker", "Scratch Lotto", "Slot Machine", "Roulette"});
static_assert(kGameNames.size() == kGames, "one name for each game");

}  // namespace vtr
