#include "casino/command_keys_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/printers.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

CommandResult Runs(Visit&) { return CommandResult::MenuAsItWas(); }

// A command for every key the screen lists, each with something to run, and the two keys the
// screen accepts without a command of their own.
std::vector<Command> EveryKeyHasACommand() {
  std::vector<Command> commands;
  for (char key : std::string_view("CDEFJKLMOPQRSTUV135790@#%^><=WXYZ!?$")) {
    commands.push_back({key, {0, 0, 0}, "A command", Runs});
  }
  commands.push_back({'*', {0, 0, 0}, "", nullptr});
  commands.push_back({'N', {0, 0, 0}, "", nullptr});
  return commands;
}

struct KeyCase {
  const char* name;
  std::string keys;  // typed on the screen
  CommandResult result;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class CommandKeysScreenTest : public VisitFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CommandKeysScreenTest, AKeyLeadsBackToTheMenuOrStartsItsCommand) {
  const std::vector<Command> commands = EveryKeyHasACommand();
  terminal.Keys(GetParam().keys);
  EXPECT_EQ(ShowCommandKeys(visit, commands), GetParam().result);
  EXPECT_TRUE(terminal.script_done());
}

// The bank commands work on the menu screen: from here they only lead back to it, and are not
// run. Every other command of the screen is run from here.
const CommandResult kBackToTheMenu = CommandResult::RedrawMenu();

const KeyCase kKeyCases[] = {
    {.name = "LoanTime", .keys = "#", .result = kBackToTheMenu},
    {.name = "LoanFilepoints", .keys = "%", .result = kBackToTheMenu},
    {.name = "ConvertKilobytes", .keys = "0", .result = kBackToTheMenu},
    {.name = "GiveTime", .keys = "1", .result = kBackToTheMenu},
    {.name = "GiveFilepoints", .keys = "3", .result = kBackToTheMenu},
    {.name = "GiveKilobytes", .keys = "5", .result = kBackToTheMenu},
    {.name = "ConvertTime", .keys = "7", .result = kBackToTheMenu},
    {.name = "ConvertFilepoints", .keys = "9", .result = kBackToTheMenu},
    {.name = "ConvertChips", .keys = "@", .result = kBackToTheMenu},
    {.name = "DepositTime", .keys = "Q", .result = kBackToTheMenu},
    {.name = "DepositFilepoints", .keys = "R", .result = kBackToTheMenu},
    {.name = "DepositKilobytes", .keys = "S", .result = kBackToTheMenu},
    {.name = "WithdrawTime", .keys = "T", .result = kBackToTheMenu},
    {.name = "WithdrawFilepoints", .keys = "U", .result = kBackToTheMenu},
    {.name = "WithdrawKilobytes", .keys = "V", .result = kBackToTheMenu},
    {.name = "LoanKilobytes", .keys = "^", .result = kBackToTheMenu},
    {.name = "Game", .keys = "C", .result = CommandResult::RunKey('C')},
    {.name = "LowerCaseGame", .keys = "p", .result = CommandResult::RunKey('P')},
    {.name = "InfoScreen", .keys = "Z", .result = CommandResult::RunKey('Z')},
    {.name = "CommandKeysAgain", .keys = "!", .result = CommandResult::RunKey('!')},
    {.name = "About", .keys = "?", .result = CommandResult::RunKey('?')},
    {.name = "BankHelp", .keys = "$", .result = CommandResult::RunKey('$')},
    {.name = "Escape", .keys = "\x1b", .result = kBackToTheMenu},
    {.name = "KeyWithoutACommand", .keys = "*", .result = kBackToTheMenu},
    {.name = "LetterWithoutACommand", .keys = "n", .result = kBackToTheMenu},
    // The exchange keys and keys the screen does not list are ignored until one it accepts.
    {.name = "ExchangeKeysIgnored", .keys = "<>=A\rK", .result = CommandResult::RunKey('K')},
};

INSTANTIATE_TEST_SUITE_P(Keys, CommandKeysScreenTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

using CommandKeysListTest = VisitFixture;

TEST_F(CommandKeysListTest, ConvertChipsIsListedAmongTheBankKeys) {
  terminal.Keys("\x1b");
  ShowCommandKeys(visit, EveryKeyHasACommand());
  EXPECT_EQ(Text({25, 17}, 1), "@");
}

}  // namespace
}  // namespace vtr::testing
