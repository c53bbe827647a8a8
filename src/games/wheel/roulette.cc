/*
 * Plays roulette turns: bets are gathered one at a time, then a number is drawn and the winning
 * stakes are paid. RouletteGame owns the RouletteTable and lends it to each turn; PlayTurn empties
 * it, PlaceOneBet adds to it and Spin reads the wins from it. A stake passes through slot 1 of the
 * table's BetTable on its way there, so it has to be taken before the bet is registered.
 */
#include "games/wheel/roulette.h"

#include <chrono>
#include <string>
#include <vector>

#include "door/output.h"
#include "games/wheel/roulette_bets.h"
#include "games/wheel/roulette_board.h"
#include "games/wheel/wheel_board.h"
#include "games/wheel/wheel_chips.h"
#include "games/wheel/wheel_prompt.h"
#include "games/wheel/wheel_table.h"
#include "screen/amount_entry.h"
#include "screen/key_prompt.h"
#include "screen/message_line.h"
#include "screen/screen_text.h"
#include "table/bets.h"
#include "table/table_keys.h"

namespace vtr {

namespace {

using std::chrono::milliseconds;

const std::string kPlayOrQuit =
    KeyPrompt({{'P', "Play"}, {'Q', "Quit"}}, {.gap = 3, .trailing_blanks = 17});
constexpr const char* kChooseChips =
    "\x1b[0;1;33;44mChoose Chips [\x1b[31mR\x1b[33m] \x1b[37mRed  \x1b[33m[\x1b[36mB\x1b[33m] "
    "\x1b[37mBlue  \x1b[33m[\x1b[32mG\x1b[33m] \x1b[37mGreen \x1b[33m[\x1b[32mA\x1b[33m] "
    "\x1b[37mAll   \x1b[40m";
constexpr const char* kSpinOrBet =
    "\x1b[0;1;33;44m[\x1b[35mS\x1b[33m] Spin  [\x1b[35mB\x1b[33m] Bet                             "
    "\x1b[40m";
constexpr const char* kSelectBet = "Please Make A Selection For Bet       ";
constexpr const char* kNumberIs = "The Number Is ";
constexpr const char* kYouHaveWon = "You Have Won Choice Number : ";
constexpr int kPromptBlanks = 31;
constexpr int kNumberIsBlanks = 23;

// PlaceOneBet dereferences the bet type found for the key, so each key listed here must have one.
constexpr const char* kBetKeys = "123456789OELH";
constexpr const char* kChipKeys = "RBGA";
constexpr char kBetAgainKey = 'B';

// Blanks after the chips in hand of each colour while its stake is asked.
constexpr int kChipsTrailingBlanks[kColours] = {12, 12, 11};

constexpr int kValueDigits = 2;

// "A" gives the three colours in the order Red, Blue, Green, which is also the order in which
// their stakes are asked.
std::vector<ChipColour> ColoursOfChipKey(char chip_key) {
  if (chip_key == 'A') return {kRed, kBlue, kGreen};
  return {ColourOfChipKey(chip_key)};
}

void TakeStake(Table& table, ChipColour colour) {
  const int column = kRouletteStakeColumns[colour];
  // Five blanks remove the figure of an earlier bet; a 16-bit stake has at most five digits
  // (65535).
  WriteAt(table.door, {column, kRouletteStakeRow}, ink::kBlack, "     ");
  TakeWheelStake(table, colour, {column, kRouletteStakeRow}, kRoulette,
                 kChipsTrailingBlanks[colour]);
}

// The bet's value on the message line, asked until the bet's rule accepts it.
uint32_t ReadBetValue(Door& door, const RouletteBetType& bet) {
  const std::string prompt = bet.prompt;
  WriteMessage(door, prompt + std::string(kPromptBlanks, ' '));
  // The entry field starts right behind the prompt, so the prompt must be plain text with one
  // character per column: colour codes would count in its size and push the field to the right.
  const int column = kMessageColumn + static_cast<int>(prompt.size());
  for (;;) {
    // An entry without an amount becomes 0, which no bet accepts, so the loop asks again.
    const uint32_t value = ReadAmount(door, {column, kMessageRow},
                                      Colour{kWhiteInk, kMessageColour.background, 0}, kValueDigits)
                               .value_or(0);
    if (RouletteValueAccepted(bet.type, value)) return value;
    // Two blanks, as many as kValueDigits, wipe the refused value before the next entry.
    WriteAt(door, {column, kMessageRow}, Colour{kBlackInk, kMessageColour.background, 0}, "  ");
  }
}

// One bet: its kind, its colours and stakes, its value; then it is on the table.
void PlaceOneBet(Table& table, RouletteTable& bets) {
  Door& door = table.door;
  ShowMessage(door, kSelectBet);
  const RouletteBetType& bet = *RouletteBetTypeOfKey(ReadKeyAmong(door, kBetKeys));
  WriteKeyBar(door, kChooseChips);
  ParkCursor(door);
  const std::vector<ChipColour> colours = ColoursOfChipKey(ReadKeyAmong(door, kChipKeys));
  // Each colour has its own slot 1, so all the stakes can be taken before the value is asked and
  // are still there when the bets are registered below.
  for (ChipColour colour : colours) TakeStake(table, colour);
  const uint32_t value = bet.prompt != nullptr ? ReadBetValue(door, bet) : 0;
  // The numbers are worked out once and shared by the colours. With "A" and stakes of 10, 20 and
  // 5, each covered number gets 10 red, 20 blue and 5 green.
  const RouletteCoverage covered = RouletteNumbersCovered(bet.type, value, table.visit.setup);
  for (ChipColour colour : colours) {
    RegisterRouletteBet(bets, colour, bet, covered, table.BetTable[colour][1]);
  }
}

void Spin(const Table& table, const RouletteTable& bets) {
  Visit& visit = table.visit;
  Door& door = table.door;
  const int number = SpinRouletteWheel(visit);
  ShowResult(door, kNumberIs + std::to_string(number) + std::string(kNumberIsBlanks, ' '));
  // A number can win several times, once for each colour and bet type with a stake on it. Repeated
  // bets of the same colour and type were summed when registered and come out as one win.
  for (const RouletteWin& win : RouletteWins(bets, number)) {
    AnnounceWin(door, kYouHaveWon, std::string(1, RouletteBetTypeOf(win.type).key));
    CreditChips(visit, win.colour, kRoulette, win.amount);
    ChipCap(visit);
  }
}

// Bets are placed until the gambler spins; a turn cannot be left before its spin.
void PlayTurn(Table& table, RouletteTable& bets) {
  // The table outlives the turn, so without this the stakes of the last turn would win again.
  bets = {};
  char key = 0;
  do {
    PlaceOneBet(table, bets);
    WriteKeyBar(table.door, kSpinOrBet);
    ParkCursor(table.door);
    key = ReadKeyAmong(table.door, "SB");
  } while (key == kBetAgainKey);
  Spin(table, bets);
}

}  // namespace

int SpinRouletteWheel(const Visit& visit) {
  visit.random.Reseed(visit.door.clock.Now());
  // Below(36) gives 0 to 35, and adding 1 gives 1 to 36, the range the bets are stored under.
  return 1 + static_cast<int>(visit.random.Below(kRouletteNumbers));
}

CommandResult RouletteGame(Visit& visit) {
  RouletteTable bets;
  // The lambda holds `bets` by reference, which works because RunWheelGame plays the turns before
  // this function returns.
  return RunWheelGame(visit, kRoulette, DrawRouletteBoard, kPlayOrQuit,
                      [&bets](Table& table) { PlayTurn(table, bets); });
}

}  // namespace vtr
