/*
 * Connects each command's key and menu position to the function that runs it, in one constant
 * table. A key press goes through CommandOfKey to its entry, while a menu choice is compared with
 * the positions entry by entry; both then call the entry's function with the visit and hand back
 * its CommandResult. An empty optional means that nothing ran, which keeps it apart from any
 * result a command gives.
 */
#include "casino/command_table.h"

#include "bank/bank_help.h"
#include "bank/convert.h"
#include "bank/deposit_withdraw.h"
#include "bank/exchange.h"
#include "bank/gifts.h"
#include "bank/loans.h"
#include "casino/command_keys_screen.h"
#include "casino/leaving.h"
#include "common/chips.h"
#include "games/cards/black_jack.h"
#include "games/cards/card_match.h"
#include "games/cards/hi_lo.h"
#include "games/cards/seven_and_a_half.h"
#include "games/poker/draw_poker.h"
#include "games/poker/poker.h"
#include "games/poker/stud_poker.h"
#include "games/wheel/roulette.h"
#include "games/wheel/scratch_lotto.h"
#include "games/wheel/slot_machine.h"
#include "info/about_screen.h"
#include "info/account_statistics.h"
#include "info/game_statistics.h"
#include "info/high_scores.h"
#include "info/todays_players.h"

namespace vtr {
namespace {

// Table entries are called with the visit alone, so this wrapper adds the table that the screen
// needs. It goes through CommandTable(), declared in the header, because kCommands is defined only
// further down.
CommandResult CommandKeys(Visit& visit) { return ShowCommandKeys(visit, CommandTable()); }

// Every command of the casino is connected here and nowhere else.
const Command kCommands[] = {
    {'C', {1, 1, 1}, kGameNames[kBlackJack], AtTable<BlackJackGame>},
    {'D', {1, 1, 2}, kGameNames[kHiLo], AtTable<HiLoGame>},
    {'E', {1, 1, 3}, kGameNames[kSevenAndAHalf], AtTable<SevenAndAHalfGame>},
    {'F', {1, 1, 4}, kGameNames[kCardMatch], AtTable<CardMatchGame>},
    {'J', {1, 2, 1}, kGameNames[kPoker], AtTable<PokerGame>},
    {'K', {1, 2, 2}, kGameNames[kDrawPoker], AtTable<DrawPokerGame>},
    {'L', {1, 2, 3}, kGameNames[kStudPoker], AtTable<StudPokerGame>},
    {'M', {1, 3, 0}, kGameNames[kScratchLotto], AtTable<ScratchLottoGame>},
    {'O', {1, 4, 1}, kGameNames[kSlotMachine], AtTable<SlotMachineGame>},
    {'P', {1, 4, 2}, kGameNames[kRoulette], AtTable<RouletteGame>},
    {'Q', {2, 1, 1}, "Deposit Time", ForColour<BankDeposit, kRed>},
    {'R', {2, 1, 2}, "Deposit Filepoints", ForColour<BankDeposit, kBlue>},
    {'S', {2, 1, 3}, "Deposit Kilobytes", ForColour<BankDeposit, kGreen>},
    {'T', {2, 2, 1}, "Withdraw Time", ForColour<BankWithdraw, kRed>},
    {'U', {2, 2, 2}, "Withdraw Filepoints", ForColour<BankWithdraw, kBlue>},
    {'V', {2, 2, 3}, "Withdraw Kilobytes", ForColour<BankWithdraw, kGreen>},
    {'1', {2, 3, 1}, "Give Time", ForColour<BankGive, kRed>},
    {'3', {2, 3, 2}, "Give Filepoints", ForColour<BankGive, kBlue>},
    {'5', {2, 3, 3}, "Give Kilobytes", ForColour<BankGive, kGreen>},
    {'7', {2, 4, 1}, "Convert Time", ForColour<BankConvert, kRed>},
    {'9', {2, 4, 2}, "Convert Filepoints", ForColour<BankConvert, kBlue>},
    {'0', {2, 4, 3}, "Convert Kilobytes", ForColour<BankConvert, kGreen>},
    {'@', {2, 4, 4}, "Convert Chips", ConvertChips},
    {'#', {2, 5, 1}, "Loan Time", ForColour<BankLoan, kRed>},
    {'%', {2, 5, 2}, "Loan Filepoints", ForColour<BankLoan, kBlue>},
    {'^', {2, 5, 3}, "Loan Kilobytes", ForColour<BankLoan, kGreen>},
    {'>', {2, 6, 1}, "Exchange Time", ForColour<BankExchange, kRed>},
    {'<', {2, 6, 2}, "Exchange File Points", ForColour<BankExchange, kBlue>},
    {'=', {2, 6, 3}, "Exchange Kilobytes", ForColour<BankExchange, kGreen>},
    {'W', {3, 1, 0}, "Games", ShowGameStatistics},
    {'X', {3, 2, 0}, "Bank", ShowAccountStatistics},
    {'Y', {3, 3, 0}, "Today's Players", ShowTodaysPlayers},
    {'Z', {3, 4, 0}, "High Socres", ShowHighScores},
    {'!', {4, 1, 0}, "Command Keys", CommandKeys},
    {'?', {4, 2, 0}, "About V.T.R.", ShowAbout},
    {'$', {4, 3, 0}, "Bank", ShowBankHelp},
    // Keys that the Command Keys screen accepts but that have no command of their own.
    {'*', {0, 0, 0}, "", nullptr},
    {'N', {0, 0, 0}, "", nullptr},
};

}  // namespace

// The span views a constant array that lasts as long as the program. The Command Keys screen uses
// the entry it finds for each key it lists without testing for null, so a key listed there must
// keep its entry here.
std::span<const Command> CommandTable() { return kCommands; }

// A found entry is not yet a command that can run: '*' and 'N' have entries whose `run` is null,
// so callers must test both.
const Command* CommandOfKey(char key) { return FindCommand(kCommands, key); }

std::optional<CommandResult> RunKeyCommand(Visit& visit, char key) {
  const Command* command = CommandOfKey(key);
  // An unknown key and a key with a null `run`, such as 'N', end alike: calling through the null
  // pointer would be undefined.
  if (command == nullptr || command->run == nullptr) return std::nullopt;
  return command->run(visit);
}

std::optional<CommandResult> RunMenuCommand(Visit& visit, const MenuSelection& position) {
  // The first entry with the position wins, so two commands must not share one. Position {2, 4,
  // 4}, for example, reaches ConvertChips.
  for (const Command& command : kCommands) {
    // Menu 0 marks an entry without a menu position. The test keeps a selection of {0, 0, 0} from
    // matching '*' or 'N', and would also keep it from starting a command that had only a key.
    if (command.path.menu != 0 && command.path == position) {
      if (command.run == nullptr) return std::nullopt;
      return command.run(visit);
    }
  }
  return std::nullopt;
}

}  // namespace vtr
