/*
 * Moves chips between the player's hand, the stakes in BetTable and the day's winnings tally.
 * MakeBets and DoubleBets take a stake from both the chips and the tally, and the payout functions
 * add a multiple of it to both, so the tally is a net figure. The tally and the count of plays
 * then decide through TableOpen whether the game may go on. A payout leaves the stakes in
 * BetTable, where EraseBets still needs them to know how much to blank.
 */
#include "table/bets.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/clamp.h"
#include "door/door.h"
#include "door/input.h"
#include "door/output.h"
#include "screen/amount_entry.h"
#include "screen/message_line.h"
#include "screen/screen_text.h"
#include "table/box_line.h"

namespace vtr {

namespace {

// The most a 16-bit stake in BetTable can hold; the casts to uint16_t below rely on amounts being
// kept to it.
constexpr int32_t kMaxStake = 65535;
constexpr int32_t kMaxChips = 65535;
constexpr uint8_t kTableCloth = ink::kCloth;  // grey background of the board
constexpr uint8_t kMessageBackground = kMessageColour.background;
constexpr const char* kPleaseMakeYourBets = "Please Make Your Bets  ";
constexpr const char* kMaximumPlaysMessage = "You Have Reached The Maximum Plays Allowed";
constexpr const char* kMaximumWinsMessage = "You Have Reached The Maximum Wins Allowed";
constexpr const char* kWaitingForCommand = "Waiting For Your Command                  ";

// What tells the three colours apart when a stake is entered and a win is capped.
struct ColourConstants {
  const char* label;           // at column 40 of row 24
  Colour label_colour;         // label and chips, on blue
  Colour stake_ink;            // the stake figure, on grey
  const char* capped_message;  // the tally reached its cap
};

// Indexed by ChipColour, so the rows must stay in the order of that enum's values.
constexpr std::array<ColourConstants, kColours> kColourConstants{{
    {"Red Chips = ",
     {pc_colour::kRed, kMessageBackground, 0},
     ink::kRed,
     "\x1b[0;1;31;44mRed Chips \x1b[33mExceeds Maximum Winnings ... Adjusting"},
    {"Blue Chips = ",
     {pc_colour::kLightBlue, kMessageBackground, 0},
     ink::kBlue,
     "\x1b[0;36;44mBlue Chips \x1b[1;33mExceeds Maximum Winnings ... Adjusting"},
    {"Green Chips = ",
     {pc_colour::kLightGreen, kMessageBackground, 0},
     ink::kLightGreen,
     "\x1b[0;1;32;44mGreen Chips \x1b[33mExceeds Maximum Winnings ... Adjusting"},
}};

constexpr std::array<ChipColour, kColours> kAllColours{kRed, kBlue, kGreen};

// Blanks as wide as a figure's decimal form, one at a time, at a place.
void BlankFigure(Door& door, Position at, int32_t figure, Colour colour) {
  // The width comes from the number, so the caller must pass the figure now on the screen: 1250
  // blanks four columns, 0 blanks one.
  MoveCursor(door, at);
  DoorWrite(door, colour, std::string(std::to_string(figure).size(), ' '));
}

Position StakePlace(const StakePlaces& places, ChipColour colour) {
  switch (colour) {
    case kRed:
      return places.red;
    case kBlue:
      return places.blue;
    case kGreen:
      break;
  }
  return places.green;
}

bool WinningsCapReached(const Visit& visit, ChipColour colour, GameIndex game) {
  // The two tables are indexed the opposite way round: the tally by colour and then game, the
  // limit by game and then colour.
  return visit.gambler.WinningsToday[colour][game] >=
         static_cast<int32_t>(visit.setup.MaxWinnings[game][colour]);
}

bool AllWinningsCapsReached(const Visit& visit, GameIndex game) {
  // One or two colours at their cap do not close the table; all three must be there.
  return std::all_of(kAllColours.begin(), kAllColours.end(),
                     [&](ChipColour colour) { return WinningsCapReached(visit, colour, game); });
}

bool PlaysLimitReached(const Visit& visit, GameIndex game) {
  return visit.gambler.PlaysToday[game] >= visit.setup.MaxPlays[game];
}

}  // namespace

// The sum is made in 64 bits so that it can pass the 32-bit range before it is clamped: 2147483647
// plus 5 gives 2147483647 and does not wrap round to a negative number.
int32_t SaturatingAdd(int32_t value, int64_t amount) { return ClampToI32(int64_t{value} + amount); }

// The old stake of the slot is overwritten and not paid back, so this is for a fresh bet. With 500
// chips, 600 is refused and asked again, while 500 is taken and leaves 0.
void EnterBet(Table& table, Position at, ChipColour colour, Colour ink, int slot, int32_t& chips) {
  Door& door = table.door;
  uint16_t& stake = table.BetTable[colour][slot];
  for (;;) {
    // Without chips there is nothing to ask. The stake is still set to 0, or the slot would keep
    // the figure of an earlier hand.
    if (chips <= 0) {
      WriteAt(door, at, ink, "0");
      stake = 0;
      break;
    }
    // No amount counts as 0, which is a valid stake. The limit is applied while the value is still
    // unsigned, so 70000 becomes 65535 before the casts.
    const int32_t amount = static_cast<int32_t>(
        std::min<uint32_t>(ReadAmount(door, at, ink, 5).value_or(0), kMaxStake));
    if (amount <= chips) {
      stake = static_cast<uint16_t>(amount);
      WriteAt(door, at, ink, std::to_string(amount));
      break;
    }
    // More than the chips in hand: the figure is blanked and the same colour asked again.
    BlankFigure(door, at, amount, Colour{pc_colour::kBlue, kTableCloth, 0});
  }
  chips -= stake;
}

void EnterColourBet(Table& table, ChipColour colour, Position at, int slot, GameIndex game,
                    int chips_trailing_blanks) {
  const ColourConstants& constants = kColourConstants[colour];
  Visit& visit = table.visit;
  Door& door = table.door;
  WriteAt(door, {40, kMessageRow}, constants.label_colour, constants.label);
  // The blanks wipe the end of the previous colour's longer text: "Red Chips = 65535" takes 17
  // columns and "Blue Chips = 5" only 14, which four blanks bring to 18.
  DoorWrite(door, constants.label_colour,
            std::to_string(visit.ChipsInHand[colour]) +
                std::string(static_cast<size_t>(std::max(chips_trailing_blanks, 0)), ' '));
  EnterBet(table, at, colour, constants.stake_ink, slot, visit.ChipsInHand[colour]);
  int32_t& tally = visit.gambler.WinningsToday[colour][game];
  // The stake counts as lost as soon as it is placed. A stake of 100 paid with multiplier 2 moves
  // the tally by -100 and then +200, a net win of 100.
  tally = SaturatingAdd(tally, -int64_t{table.BetTable[colour][slot]});
}

void MakeBets(Table& table, const StakePlaces& places, int slot, GameIndex game) {
  WriteMessage(table.door, kPleaseMakeYourBets);
  for (ChipColour colour : kAllColours) {
    EnterColourBet(table, colour, StakePlace(places, colour), slot, game);
  }
}

void EraseBets(const Table& table, const StakePlaces& places, int slot) {
  for (ChipColour colour : kAllColours) {
    // The width is read from BetTable, so this has to run before the slot's stakes are changed.
    BlankFigure(table.door, StakePlace(places, colour), table.BetTable[colour][slot],
                Colour{pc_colour::kBlack, kTableCloth, 0});
  }
}

bool DoubleBets(Table& table, const StakePlaces& places, int slot, GameIndex game) {
  Visit& visit = table.visit;
  // Reads BetTable anew at each call, so the chips and the tally must be charged before the
  // doubled stake is stored; afterwards the same call would give twice the amount.
  const auto stake = [&](ChipColour colour) { return int32_t{table.BetTable[colour][slot]}; };
  // A doubled stake must still fit the stake's 16 bits.
  const bool affordable = std::all_of(kAllColours.begin(), kAllColours.end(), [&](ChipColour c) {
    // All colours are checked before one is charged, so a refusal cannot leave a hand half
    // doubled. A stake of 32767 can become 65534, but 32768 would need 65536 and is refused.
    return visit.ChipsInHand[c] >= stake(c) && 2 * stake(c) <= kMaxStake;
  });
  if (!affordable) return false;
  for (ChipColour colour : kAllColours) {
    visit.ChipsInHand[colour] -= stake(colour);
    int32_t& tally = visit.gambler.WinningsToday[colour][game];
    tally = SaturatingAdd(tally, -int64_t{stake(colour)});
  }
  for (ChipColour colour : kAllColours) {
    const int32_t doubled = 2 * stake(colour);
    table.BetTable[colour][slot] = static_cast<uint16_t>(doubled);
    WriteAt(table.door, StakePlace(places, colour), kColourConstants[colour].stake_ink,
            std::to_string(doubled));
  }
  return true;
}

void AddToWinnings(Visit& visit, ChipColour colour, GameIndex game, int32_t amount,
                   std::string_view message) {
  // A tally already at or above its cap is left alone and no message is shown. Usually the stake
  // has just lowered it: with a cap of 1000, a tally of 1000 falls to 900 on a stake of 100, and a
  // win of 200 takes it to 1100, which is cut to 1000 with the message.
  if (WinningsCapReached(visit, colour, game)) return;
  int32_t& tally = visit.gambler.WinningsToday[colour][game];
  const int32_t cap = visit.setup.MaxWinnings[game][colour];
  tally = SaturatingAdd(tally, amount);
  // Landing exactly on the cap is not cut and shows no message.
  if (tally <= cap) return;
  // Only the tally stops at the cap; the chips keep the whole payout.
  tally = cap;
  WriteMessage(visit.door, message);
  DoorDelay(visit.door, kMessageWait);
  // Fifty blanks cover the longest of the three capped messages, the green one, which shows
  // exactly 50 characters without its colour codes.
  WriteMessage(visit.door, std::string(50, ' '));
}

void PayWinnings(const Table& table, std::string_view message, int slot, uint8_t multiplier,
                 GameIndex game) {
  ShowMessage(table.door, message);
  for (ChipColour colour : kAllColours) PayColourWinnings(table, colour, slot, multiplier, game);
  // Done once after all three colours. A caller that uses PayColourWinnings directly has to call
  // ChipCap itself.
  ChipCap(table.visit);
}

void PayColourWinnings(const Table& table, ChipColour colour, int slot, uint8_t multiplier,
                       GameIndex game) {
  Visit& visit = table.visit;
  // The multiplier includes the stake itself: 1 gives it back, 2 adds as much again. The largest
  // product, 255 x 65535 = 16711425, fits in 32 bits.
  const int32_t win = int32_t{multiplier} * table.BetTable[colour][slot];
  int32_t& chips = visit.ChipsInHand[colour];
  chips = SaturatingAdd(chips, win);
  AddToWinnings(visit, colour, game, win, kColourConstants[colour].capped_message);
}

void ChipCap(Visit& visit) {
  for (int32_t& chips : visit.ChipsInHand) chips = std::min(chips, kMaxChips);
}

bool TableOpen(const Visit& visit, GameIndex game) {
  return !PlaysLimitReached(visit, game) && !AllWinningsCapsReached(visit, game);
}

CommandResult ShowLimitMessage(const Visit& visit, GameIndex game) {
  Door& door = visit.door;
  // Limits are compared "at or above", not "equal": a limit the SysOp lowered during the day
  // still names the reason the table is closed.
  if (PlaysLimitReached(visit, game)) {
    // The plays limit is named first when both limits are reached.
    WriteMessage(door, kMaximumPlaysMessage);
  } else if (std::any_of(kAllColours.begin(), kAllColours.end(), [&](ChipColour colour) {
               return WinningsCapReached(visit, colour, game);
             })) {
    WriteMessage(door, kMaximumWinsMessage);
  }
  DoorDelay(door, kMessageWait);
  // The menu is not drawn again after this result, so the waiting prompt has to be put back here.
  ShowMessage(door, kWaitingForCommand);
  return CommandResult::MenuAsItWas();
}

CommandResult LeaveTable() { return CommandResult::RedrawMenu(); }

}  // namespace vtr
