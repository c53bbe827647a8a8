#include "odds/odds_bets.h"

#include <string>

#include "games/cards/black_jack.h"
#include "games/cards/card_match.h"
#include "games/cards/hi_lo.h"
#include "games/cards/seven_and_a_half.h"
#include "games/poker/draw_poker.h"
#include "games/poker/poker.h"
#include "games/poker/stud_poker.h"
#include "games/wheel/roulette.h"
#include "games/wheel/roulette_bets.h"
#include "games/wheel/scratch_lotto.h"
#include "games/wheel/slot_machine.h"

namespace vtr {

namespace {

// Every round stakes ten Red chips, except Poker, which takes its minimum of five itself.
constexpr int32_t kStake = 10;
constexpr const char* kStakeKeys = "10\r";

// The values a Roulette bet accepts, taken in turn from round to round.
std::vector<int> AcceptedValues(int type) {
  std::vector<int> values;
  for (int n = 1; n <= kRouletteNumbers; ++n) {
    if (RouletteValueAccepted(type, static_cast<uint32_t>(n))) values.push_back(n);
  }
  return values;
}

// Play, the bet's key, Red chips, the stake, its value when it asks for one, Spin, Quit.
OddsBet RouletteBet(const char* name, char key) {
  const RouletteBetType& type = *RouletteBetTypeOfKey(key);
  const std::vector<int> values =
      type.prompt != nullptr ? AcceptedValues(type.type) : std::vector<int>{};
  return OddsBet{"Roulette", name, RouletteGame, kStake, [key, values](int64_t round) {
                   std::string keys = std::string("P") + key + "R" + kStakeKeys;
                   if (!values.empty()) {
                     keys += std::to_string(values[round % values.size()]) + "\r";
                   }
                   return keys + "SQ";
                 }};
}

// More guesses than any Hi-Lo turn asks for; those left over are ignored at the table's prompt.
const std::string kHigherEveryTime(64, 'H');

std::vector<OddsBet> AllBets() {
  std::vector<OddsBet> bets{
      RouletteBet("straight up (1)", '1'), RouletteBet("split (2)", '2'),
      RouletteBet("street (3)", '3'),      RouletteBet("square (4)", '4'),
      RouletteBet("line (5)", '5'),        RouletteBet("dozen (6)", '6'),
      RouletteBet("column (7)", '7'),      RouletteBet("red (8)", '8'),
      RouletteBet("black (9)", '9'),       RouletteBet("odd (O)", 'O'),
      RouletteBet("even (E)", 'E'),        RouletteBet("low (L)", 'L'),
      RouletteBet("high (H)", 'H'),
  };
  // The card games, each played one fixed way that needs no look at the cards. A hand decided
  // before its last key leaves that key over; the table's prompt ignores it.
  // Black Jack: Play, one hand, the stake, Stand on the two cards dealt, Quit.
  bets.push_back(OddsBet{"Black Jack", "standing at once", BlackJackGame, kStake,
                         [](int64_t) { return std::string("H1") + kStakeKeys + "SQ"; }});
  bets.push_back(OddsBet{"Seven and a half", "standing at once", SevenAndAHalfGame, kStake,
                         [](int64_t) { return std::string("P") + kStakeKeys + "SQ"; }});
  // Hi-Lo: every guess "higher", no spare card used.
  bets.push_back(OddsBet{"Hi-Lo", "always higher", HiLoGame, kStake, [](int64_t) {
                           return "P" + std::string(kStakeKeys) + kHigherEveryTime + "Q";
                         }});
  // Card Match: the first place, then the second.
  bets.push_back(OddsBet{"Card Match", "places 1 and 2", CardMatchGame, kStake,
                         [](int64_t) { return std::string("M") + kStakeKeys + "12Q"; }});
  // Play, Red chips, a stake on one line (lines 1-8 in turn), Pull, Quit.
  bets.push_back(OddsBet{"Slot Machine", "one line", SlotMachineGame, kStake, [](int64_t round) {
                           return std::string("PR") + static_cast<char>('1' + round % 8) +
                                  kStakeKeys + "PQ";
                         }});
  // Scratch, the Red ticket's stake (the other colours hold no chips and are not asked), Quit.
  bets.push_back(OddsBet{"Scratch Lotto", "one ticket", ScratchLottoGame, kStake,
                         [](int64_t) { return std::string("S") + kStakeKeys + "Q"; }});
  // Poker, the stake, Stay with the five cards dealt, Quit.
  bets.push_back(OddsBet{"Draw Poker", "standing pat", DrawPokerGame, kStake,
                         [](int64_t) { return std::string("P") + kStakeKeys + "SQ"; }});
  // Play (the minimum of 5 Red chips is taken), Stay at once, Quit.
  bets.push_back(OddsBet{"Poker", "staying at once", PokerGame, 5,
                         [](int64_t) { return std::string("PSQ"); }});
  // Play, the stake, then Raise by nothing on each of the four open cards, Quit. A hand the bank
  // drops early leaves raise keys over, which the game's prompt ignores.
  bets.push_back(OddsBet{"Stud Poker", "never dropping", StudPokerGame, kStake,
                         [](int64_t) { return std::string("P") + kStakeKeys + "R0R0R0R0Q"; }});
  return bets;
}

}  // namespace

const std::vector<OddsBet>& OddsBets() {
  static const std::vector<OddsBet> bets = AllBets();
  return bets;
}

}  // namespace vtr
