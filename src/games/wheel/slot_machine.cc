/*
 * Runs the turns of a slot game with stakes on up to eight lines, each in its own chip colour.
 * SlotMachineGame owns the state and passes PlayTurn to RunWheelGame. A turn clears the old lines,
 * takes stakes until the lever is pulled, draws nine windows and pays the lines. Stakes are
 * charged when they are placed, so a losing line needs no further booking and a winning one is
 * credited with its stake included.
 */
#include "games/wheel/slot_machine.h"

#include <chrono>
#include <string>
#include <string_view>

#include "common/one_based.h"
#include "common/text.h"
#include "door/output.h"
#include "games/wheel/slot_board.h"
#include "games/wheel/slot_lines.h"
#include "games/wheel/wheel_board.h"
#include "games/wheel/wheel_chips.h"
#include "games/wheel/wheel_prompt.h"
#include "games/wheel/wheel_table.h"
#include "screen/key_prompt.h"
#include "screen/screen_text.h"
#include "table/bets.h"
#include "table/cards.h"
#include "table/table_keys.h"

namespace vtr {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kWindowWait{100};
constexpr uint32_t kDrawRange = 65534;  // b in 1-65534

const std::string kPlayOrQuit = KeyPrompt({{'P', "Play"}, {'Q', "Quit"}}, {.trailing_blanks = 33});
constexpr const char* kChooseChips =
    "\x1b[0;1;33;44mChoose Chips [\x1b[31mR\x1b[33m] \x1b[37mRed  \x1b[33m[\x1b[36mB\x1b[33m] "
    "\x1b[37mBlue  \x1b[33m[\x1b[32mG\x1b[33m] \x1b[37mGreen           \x1b[40m";
constexpr const char* kChooseLine =
    "\x1b[0;1;44mChoose \x1b[33m[\x1b[35m1 \x1b[37m.. \x1b[35m8\x1b[33m]   [\x1b[35mC\x1b[33m] "
    "\x1b[37mChange Chips   \x1b[33m[\x1b[35mP\x1b[33m] \x1b[37mPull Lever\x1b[40m";
constexpr const char* kYouHaveWon = "You Have Won Combination Number : ";
constexpr int kYouHaveWonBlanks = 17;

constexpr char kChangeChipsKey = 'C';
constexpr char kPullKey = 'P';

// Blanks after the chips in hand of each colour while a line's stake is asked.
constexpr int kChipsTrailingBlanks[kColours] = {16, 17, 16};

// The game's state: the current chip colour stays from turn to turn, the windows show the last
// pull, the lines' stakes live for one turn (lines 1-8).
struct SlotMachine {
  // False only until the first turn has asked for a colour; after that the colour changes only
  // through the C key.
  bool colour_chosen = false;
  ChipColour colour = kRed;
  OneBased<uint16_t, kSlotLines> LineStake{};
  // Kept per line, because the current colour may change between two stakes of the same turn.
  OneBased<ChipColour, kSlotLines> LineColour{};
  SlotWindows windows{};
};

void ChooseColour(Door& door, SlotMachine& machine) {
  WriteKeyBar(door, kChooseChips);
  ParkCursor(door);
  machine.colour = ColourOfChipKey(ReadKeyAmong(door, "RBG"));
}

// One blank per digit: 250 gives three blanks, and 0 still gives one.
std::string BlanksOf(uint16_t figure) { return std::string(std::to_string(figure).size(), ' '); }

void BlankStakeField(Door& door, int line, uint16_t old_stake) {
  const Position field = SlotStakeField(line);
  WriteAt(door, field, ink::kBlue, BlanksOf(old_stake));
}

void WriteLineLabel(Door& door, int line, uint8_t ink) {
  const Position label = SlotLineLabel(line);
  WriteAt(door, label, Colour{ink, kClothGrey, 0}, std::to_string(line));
}

// From the second turn on: the labels back in blue, the previous stakes blanked.
void ClearPreviousLines(Door& door, const SlotMachine& machine) {
  for (int line = 1; line <= kSlotLines; ++line) {
    WriteLineLabel(door, line, kBlueInk);
    BlankStakeField(door, line, machine.LineStake[line]);
  }
}

// A stake on a line; a stake already on it goes back to the chips first.
void BetLine(Table& table, SlotMachine& machine, int line) {
  Visit& visit = table.visit;
  uint16_t& stake = machine.LineStake[line];
  if (stake > 0) CreditChips(visit, machine.LineColour[line], kSlotMachine, stake);
  machine.LineColour[line] = machine.colour;
  // `stake` still holds the old amount here, which gives the width to blank.
  BlankStakeField(table.door, line, stake);
  WriteLineLabel(table.door, line, kYellowInk);
  const Position field = SlotStakeField(line);
  TakeWheelStake(table, machine.colour, field, kSlotMachine, kChipsTrailingBlanks[machine.colour]);
  // Copied to the line at once, because the next line staked in this colour uses the same slot of
  // the table.
  stake = table.BetTable[machine.colour][1];
}

void TakeBets(Table& table, SlotMachine& machine) {
  for (;;) {
    WriteKeyBar(table.door, kChooseLine);
    ParkCursor(table.door);
    const char key = ReadKeyAmong(table.door, "12345678CP");
    if (key == kPullKey) return;
    if (key == kChangeChipsKey) {
      ChooseColour(table.door, machine);
    } else {
      // Only the digits 1-8 get this far, so the number is a valid line.
      BetLine(table, machine, LeadingNumber(std::string_view(&key, 1)));
    }
  }
}

void AnnounceWinningLine(Door& door, int line) {
  AnnounceWin(door, kYouHaveWon, std::to_string(line) + std::string(kYouHaveWonBlanks, ' '));
}

void PullLever(const Table& table, SlotMachine& machine) {
  Visit& visit = table.visit;
  // All nine windows are drawn before any is shown, which takes about 0.9 s.
  for (int n = 1; n <= 9; ++n) {
    machine.windows[n] = SlotSymbolOfValue(DrawSlotWindowValue(visit));
  }
  ShowSlotWindows(table.door, machine.windows);
  // Every winning line is announced, whether or not it carries a stake.
  for (int line : kSlotEvaluationOrder) {
    const uint8_t multiplier = SlotLineMultiplier(machine.windows, line);
    if (multiplier > 0) AnnounceWinningLine(table.door, line);
    // A line without a stake or without a win credits 0, so its default red colour has no effect
    // on the chips.
    CreditChips(visit, machine.LineColour[line], kSlotMachine,
                int64_t{multiplier} * machine.LineStake[line]);
    ChipCap(visit);
  }
}

void PlayTurn(Table& table, SlotMachine& machine) {
  if (!machine.colour_chosen) {
    ChooseColour(table.door, machine);
    machine.colour_chosen = true;
  } else {
    // Must run before the stakes are reset below, since the old amounts tell how many digits to
    // blank on the screen.
    ClearPreviousLines(table.door, machine);
  }
  machine.LineStake.fill(0);
  machine.LineColour.fill(kRed);
  ClearTable(table);
  TakeBets(table, machine);
  PullLever(table, machine);
}

}  // namespace

uint8_t DrawSlotWindowValue(const Visit& visit) {
  DoorDelay(visit.door, kWindowWait);
  visit.random.Reseed(visit.door.clock.Now());
  // Of the 65534 numbers, 3855 lead to each of the values 1-16 and 3854 to 17; for example, 34
  // leaves rest 0 and is read as 17.
  return SlotDrawValue(1 + visit.random.Below(kDrawRange));
}

CommandResult SlotMachineGame(Visit& visit) {
  // Built anew on each entry to the game, so the colour is asked again; it outlives the lambda
  // that refers to it.
  SlotMachine machine;
  return RunWheelGame(visit, kSlotMachine, DrawSlotBoard, kPlayOrQuit,
                      [&machine](Table& table) { PlayTurn(table, machine); });
}

}  // namespace vtr
