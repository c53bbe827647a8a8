#include "support/game_turns.h"

#include <string>

#include "support/scripted_cards.h"

namespace vtr::testing {
namespace {

std::function<void(ScriptedRandom&)> Cards(std::string cards) {
  return [cards](ScriptedRandom& random) { ScriptCards(random, cards); };
}
// Cards dealt in turn to two rows of the table, one card to each row at a time.
std::function<void(ScriptedRandom&)> AlternateCards(std::string first, std::string second,
                                                    std::string then = "") {
  return [=](ScriptedRandom& random) {
    const std::vector<Card> a = CardsOf(first);
    const std::vector<Card> b = CardsOf(second);
    for (size_t i = 0; i < a.size(); ++i) ScriptCards(random, {a[i], b[i]});
    if (!then.empty()) ScriptCards(random, then);
  };
}

// The draws of the wheel games: values as the draws take them.
std::function<void(ScriptedRandom&)> Values(std::vector<uint32_t> values) {
  return [values](ScriptedRandom& random) { random.Values(values); };
}
// Scratch Lotto's three tickets of eight cells: each symbol 1-4 as a draw that leaves it mod 4.
std::vector<uint32_t> TicketDraws(const std::string& symbols) {
  std::vector<uint32_t> draws;
  for (size_t i = 0; i < symbols.size(); ++i) draws.push_back(100 * (i % 10) + (symbols[i] - '1'));
  return draws;
}
// The Slot Machine's nine windows, each a symbol 1-6 as the draw whose value mod 17 gives it.
std::vector<uint32_t> WindowDraws(const std::string& symbols) {
  std::vector<uint32_t> draws;
  for (size_t n = 1; n <= symbols.size(); ++n) draws.push_back((symbols[n - 1] - '0') + 17 * n - 1);
  return draws;
}

}  // namespace

const std::vector<GameTurn>& GameTurns() {
  static const std::vector<GameTurn> turns = {
      GameTurn{"black-jack", 'C',
               "H1"
               "10\r",
               "[H] - Hit", "S", Cards("10H AS 8H 6S")},
      GameTurn{"hi-lo", 'D',
               "P"
               "10\r"
               "HHHH",
               "Green Chips", "HLHHL", Cards("2S 3S 4S AH 3C 5C 7C 9C JC 2D 8D KD 3H")},
      GameTurn{"seven-and-a-half", 'E',
               "P"
               "10\r",
               "SysOp Total :", "S", Cards("JH 3C")},
      GameTurn{"card-match", 'F',
               "M"
               "10\r",
               "Card To Match", "3",
               [](ScriptedRandom& random) {
                 ScriptCards(random, "QH");
                 random.Values({40 + 3});  // its copy under the third card
                 ScriptCards(random, "2C 3C 4C 5C 6C 7C 8C 9C");
               }},
      GameTurn{"poker", 'J', "P", "[R] Raise", "S",
               AlternateCards("2H 5D 9C JS KH", "AH AD 4C 7S 8D", "3C 6S 10D")},
      GameTurn{"draw-poker", 'K',
               "P"
               "100\r",
               "Royal Flush", "S", Cards("KH KD 3C 6S 9H")},
      GameTurn{"stud-poker", 'L',
               "P"
               "100\r",
               "[R] Raise Bet", "D", AlternateCards("9S 3D", "KH 2C")},
      GameTurn{"scratch-lotto", 'M',
               "S"
               "12\r",
               "x1", "", Values(TicketDraws("123412341234123412341234"))},
      GameTurn{"slot-machine", 'O',
               "PR4"
               "10\r"
               "P",
               "[Q] - Quit", "", Values(WindowDraws("123456123"))},
      GameTurn{"roulette", 'P',
               "P1R"
               "10\r"
               "36\r"
               "S",
               "Straight", "", Values({35})}};
  return turns;
}

}  // namespace vtr::testing
