// The compact stream over whole visits: at every moment the door waits, the caller's screen is the
// one the door's own bytes draw, cell for cell, and the cursor stands where it would.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "casino/driver.h"
#include "platform/screen/console.h"
#include "support/fake_clock.h"
#include "support/game_turns.h"
#include "support/printers.h"
#include "support/scripted_random.h"
#include "support/scripted_terminal.h"
#include "support/test_folder.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

// What the caller saw of one visit: the screen at each wait, and the bytes sent.
struct SeenVisit {
  std::vector<ShadowScreen> screens;
  std::string bytes;
  int exit_code = -1;
};

// One visit of the SysOp to a fresh demo installation, with the keys and draws given.
SeenVisit RunVisit(bool compact, const std::string& keys,
                   const std::function<void(ScriptedRandom&)>& draws) {
  TestFolder dir(Storage::kMemory);
  WriteDemoBoard(dir);
  ScriptedTerminal terminal;
  FakeClock clock;
  ScriptedRandom random;
  if (draws) draws(random);
  std::ostringstream errors;
  std::vector<std::string> arguments = {"vantorra", "1"};
  if (compact) arguments.push_back("--compact");
  Platform platform{terminal,
                    clock,
                    random,
                    dir.files(),
                    [](std::string_view) { return std::optional<std::string>(); },
                    dir.path(),
                    arguments,
                    errors};
  Console console(terminal, Charset::kCp437);
  terminal.KeepScreensAtWaits();
  terminal.Keys(keys);
  SeenVisit seen;
  seen.exit_code = RunVantorra(platform, console);
  seen.screens = terminal.screens_at_waits();
  seen.screens.push_back(terminal.screen());  // and the screen the visit ends on
  seen.bytes = terminal.output();
  return seen;
}

void ExpectSameScreens(const SeenVisit& exact, const SeenVisit& compact) {
  EXPECT_EQ(compact.exit_code, exact.exit_code);
  ASSERT_EQ(compact.screens.size(), exact.screens.size()) << "the door waits as often";
  for (size_t wait = 0; wait < exact.screens.size(); ++wait) {
    const ShadowScreen& want = exact.screens[wait];
    const ShadowScreen& got = compact.screens[wait];
    for (int row = 1; row <= ShadowScreen::kRows; ++row) {
      for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
        ASSERT_EQ(got.At({column, row}), want.At({column, row}))
            << "wait " << wait << ", cell (" << column << ", " << row << ")\nexact:\n"
            << want.Dump() << "\ncompact:\n"
            << got.Dump();
      }
    }
    ASSERT_EQ(got.cursor(), want.cursor()) << "wait " << wait;
  }
  EXPECT_EQ(compact.screens.back().scrolls(), 0) << "the compact stream never scrolls";
}

class CompactGameVisitTest : public ::testing::TestWithParam<GameTurn> {};

TEST_P(CompactGameVisitTest, DrawsEveryScreenTheExactStreamDraws) {
  const GameTurn& turn = GetParam();
  const std::string keys =
      std::string("SYSOP\rQ30\r730\r") + turn.key + turn.keys + turn.after + "Q" + "\x1b";
  const SeenVisit exact = RunVisit(false, keys, turn.draws);
  const SeenVisit compact = RunVisit(true, keys, turn.draws);
  ASSERT_EQ(exact.exit_code, 0);
  ExpectSameScreens(exact, compact);
  EXPECT_LT(compact.bytes.size(), exact.bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Games, CompactGameVisitTest, ::testing::ValuesIn(GameTurns()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

// Visits away from the tables: the menus and their drop-downs, the bank's prompts and the
// information screens, each a full screen drawn over another.
struct MenuVisit {
  const char* name;
  const char* keys;
};

void PrintTo(const MenuVisit& visit, std::ostream* os) { *os << visit.name; }

class CompactMenuVisitTest : public ::testing::TestWithParam<MenuVisit> {};

TEST_P(CompactMenuVisitTest, DrawsEveryScreenTheExactStreamDraws) {
  const std::string keys = std::string("SYSOP\r") + GetParam().keys + "\x1b";
  ExpectSameScreens(RunVisit(false, keys, nullptr), RunVisit(true, keys, nullptr));
}

INSTANTIATE_TEST_SUITE_P(Screens, CompactMenuVisitTest,
                         ::testing::Values(MenuVisit{"MenuMovesAndDropDowns",
                                                     "6666\r2222\x1b"
                                                     "4444\r88\x1b"},
                                           MenuVisit{"BankDepositAndConversion",
                                                     "B2\r\r30\r\x1b"
                                                     "222\r\r30\r\x1b\x1b"},
                                           MenuVisit{"InformationScreens", "W\rX\rY\rZ\r?\r"},
                                           MenuVisit{"CommandKeysScreen", "!\x1b"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A key past the end of the name rings the caller's bell: the compact stream rings it as often.
TEST(CompactStreamVisitTest, RingsTheBellAsOftenAsTheExactStream) {
  const std::string keys = std::string(60, 'X') + std::string(80, '\b') + "SYSOP\r" + "\x1b";
  const SeenVisit exact = RunVisit(false, keys, nullptr);
  const SeenVisit compact = RunVisit(true, keys, nullptr);
  ExpectSameScreens(exact, compact);
  const auto bells = [](const std::string& bytes) {
    return std::count(bytes.begin(), bytes.end(), '\a');
  };
  ASSERT_GT(bells(exact.bytes), 0);
  EXPECT_EQ(bells(compact.bytes), bells(exact.bytes));
}

}  // namespace
}  // namespace vtr::testing
