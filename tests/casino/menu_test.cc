#include "casino/menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "casino/command_table.h"
#include "platform/terminal/keys.h"
#include "store/data_files.h"
#include "support/door_run.h"
#include "support/information_screens.h"
#include "support/test_names.h"

namespace vtr::testing {
namespace {

constexpr char kEsc[] = "\x1b";

std::string WithoutEscapes(const std::string& text) {
  return std::regex_replace(text, std::regex("\x1b\\[[0-9;]*[A-Za-z]"), "");
}

class MenuScreenTest : public DoorRunFixture {
 protected:
  void SetUp() override { InstallBoard(); }

  std::string Row(int row) const { return screen().RowText(row); }
  std::string Picture() const { return VisibleScreen(screen()); }
  uint8_t InkAt(Position at) const { return screen().At(at).attribute; }
  const std::string& ItemText(int m, int i, int e) const { return setup.MenuText[m - 1][i][e]; }
  // The visible text of a menu element as the screen shows it at its place.
  std::string ShownText(int m, int i, int e) const {
    std::string text = WithoutEscapes(ItemText(m, i, e));
    const MenuPlace& place = setup.MenuPos[m - 1][i][e];
    return Text({place.column, place.row}, int(text.size()));
  }
  bool ShowsElement(int m, int i, int e) const {
    return ShownText(m, i, e) == WithoutEscapes(ItemText(m, i, e));
  }
};

TEST_F(MenuScreenTest, ArrivalSelectsGamesAndWaitsForACommand) {
  terminal.Keys("SYSOP\r").Then([&] {
    EXPECT_EQ(Text({1, 2}, 80),
              "     Games       $$ Bank $$      Info World       Help                          ");
    EXPECT_EQ(Text({5, 2}, 7), " Games ");
    EXPECT_EQ(InkAt({6, 2}), Ink(15, 4)) << "the selected title is white on red";
    EXPECT_EQ(InkAt({21, 2}), Ink(4, 7)) << "the other titles keep the bar's colours";
    EXPECT_EQ(Text({5, 24}, 12), "Status Bar :");
    EXPECT_EQ(Text({18, 24}, 24), "Waiting For Your Command");
    EXPECT_EQ(InkAt({18, 24}), Ink(14, 1));
    EXPECT_EQ(Text({5, 25}, 23), "Current Gambler : Sysop");
    EXPECT_EQ(Text({70, 25}, 8), "Node : 1");
    for (int row = 3; row <= 23; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
  });
  terminal.Keys(kEsc);
  EXPECT_EQ(RunDoor(), 0);
  EXPECT_NE(Row(1).find("Returning to The Bulletin Board System"), std::string::npos);
}

// Every drop-down and every box of entries, opened and closed again, leaves the screen as it was.
class MenuBoxesTest : public MenuScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(MenuBoxesTest, OpenAndCloseLeaveTheScreenAsItWas) {
  int m = GetParam();
  int items = setup.MenuCount[m - 1][1][0];
  std::string before_drop_down, before_box;
  terminal.Keys("SYSOP\r").Keys(std::string(1, "GBIH"[m - 1]));
  terminal.Then([&] { before_drop_down = Picture(); }).Keys("2");
  terminal.Then([&, m, items] {
    for (int i = 1; i <= items; ++i) EXPECT_TRUE(ShowsElement(m, i, 0) || i == 1) << i;
  });
  for (int i = 1; i <= items; ++i) {
    if (i > 1) terminal.Keys("2");
    int entries = setup.MenuCount[m - 1][i][1];
    if (entries == 0) continue;
    terminal.Then([&] { before_box = Picture(); }).Keys("\r");
    terminal.Then([&, m, i, entries] {
      for (int e = 2; e <= entries; ++e) EXPECT_TRUE(ShowsElement(m, i, e)) << i << "," << e;
      EXPECT_NE(Picture(), before_box);
    });
    terminal.Keys(kEsc).Then([&, i] { EXPECT_EQ(Picture(), before_box) << "item " << i; });
  }
  terminal.Keys(kEsc).Then([&] { EXPECT_EQ(Picture(), before_drop_down); });
  terminal.Keys(kEsc);
  EXPECT_EQ(RunDoor(), 0);
}

std::string MenuName(const ::testing::TestParamInfo<int>& info) {
  constexpr std::string_view kMenus[] = {"Games", "Bank", "InfoWorld", "Help"};
  return std::string(kMenus[info.param - 1]);
}

INSTANTIATE_TEST_SUITE_P(EachMenu, MenuBoxesTest, ::testing::Values(1, 2, 3, 4), MenuName);

TEST_F(MenuScreenTest, SixOnTheLastMenuWrapsToGamesKeepingTheDropDownOpen) {
  terminal.Keys("SYSOP\rH2").Then([&] { EXPECT_TRUE(ShowsElement(4, 2, 0)); });
  terminal.Keys("6").Then([&] {
    EXPECT_EQ(InkAt({6, 2}), Ink(15, 4)) << "Games selected";
    EXPECT_EQ(InkAt({51, 2}), Ink(4, 7)) << "Help back to normal";
    EXPECT_EQ(Text({49, 4}, 18), std::string(18, ' ')) << "the Help drop-down is erased";
    EXPECT_EQ(InkAt({6, 4}), Ink(15, 1)) << "item 1 of Games is selected";
    EXPECT_TRUE(ShowsElement(1, 4, 0));
  });
  terminal.Keys("\x1b\x1b");
  EXPECT_EQ(RunDoor(), 0);
}

TEST_F(MenuScreenTest, EightOnTheFirstItemSelectsTheLast) {
  const MenuPlace& last = setup.MenuPos[0][4][0];
  terminal.Keys("SYSOP\r28").Then([&] {
    EXPECT_EQ(InkAt({last.column + 1, last.row}), Ink(15, 1)) << "Machines selected";
    EXPECT_TRUE(ShowsElement(1, 1, 0)) << "Card Games drawn normal again";
  });
  terminal.Keys("\x1b\x1b");
  EXPECT_EQ(RunDoor(), 0);
}

// A SETUP.VTR whose Games menu counts no items: moving up or down in it does nothing (and does
// not end the program).
TEST_F(MenuScreenTest, MovingInAMenuWithoutItemsDoesNothing) {
  for (auto& item : setup.MenuCount[0]) item[0] = 0;
  WriteSetup();
  std::string opened;
  terminal.Keys("SYSOP\r2").Then([&] { opened = Picture(); });
  terminal.Keys("2").Then([&] { EXPECT_EQ(Picture(), opened); });
  terminal.Keys("8").Then([&] { EXPECT_EQ(Picture(), opened); });
  terminal.Keys("2828").Then([&] { EXPECT_EQ(Picture(), opened); });
  terminal.Keys("\x1b\x1b");
  EXPECT_EQ(RunDoor(), 0);
}

TEST_F(MenuScreenTest, WithABoxOpenSidewaysKeysAndMenuLettersAreDropped) {
  std::string with_box;
  terminal.Keys("SYSOP\r2\r").Then([&] { with_box = Picture(); });
  terminal.Keys("46GBIH").Then([&] { EXPECT_EQ(Picture(), with_box); });
  terminal.Keys("\x1b\x1b\x1b");
  EXPECT_EQ(RunDoor(), 0);
}

// The arrow keys of the caller's terminal move as the keypad digits do: in the menu bar, in a
// drop-down and in a box of entries, each arrow leaves the very screen its digit leaves.
struct ArrowCase {
  const char* what;
  const char* keys_before;  // after the name: where the selection stands
  uint8_t arrow;            // the scan code the key decoder gives the arrow
  const char* digit;
  bool moves = true;  // the digit changes the screen there
};

void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.what; }

const ArrowCase kArrowCases[] = {
    {"bar right", "", scan_code::kRight, "6"},
    {"bar left", "", scan_code::kLeft, "4"},
    {"bar down", "", scan_code::kDown, "2"},
    {"bar up does nothing", "", scan_code::kUp, "8", false},
    {"drop down down", "B2", scan_code::kDown, "2"},
    {"drop down up", "B2", scan_code::kUp, "8"},
    {"drop down right", "B2", scan_code::kRight, "6"},
    {"drop down left", "B2", scan_code::kLeft, "4"},
    {"box down", "2\r", scan_code::kDown, "2"},
    {"box up", "2\r", scan_code::kUp, "8"},
    {"box right does nothing", "2\r", scan_code::kRight, "6", false},
    {"box left does nothing", "2\r", scan_code::kLeft, "4", false},
};

// One whole visit: the screen after the keys and the move.
class MenuMoveVisit : public MenuScreenTest {
 public:
  void TestBody() override {}
  std::string ScreenAfter(const std::string& keys_before,
                          const std::function<void(ScriptedTerminal&)>& move) {
    SetUp();
    std::string picture;
    terminal.Keys("SYSOP\r" + keys_before);
    move(terminal);
    terminal.Then([&] { picture = Picture(); }).Keys("\x1b\x1b\x1b\x1b");
    EXPECT_EQ(RunDoor(), 0);
    return picture;
  }
};

class ArrowKeyTest : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowKeyTest, MovesExactlyAsItsDigit) {
  const ArrowCase& c = GetParam();
  MenuMoveVisit with_digit, with_arrow, without_move;
  std::string after_digit =
      with_digit.ScreenAfter(c.keys_before, [&](ScriptedTerminal& keys) { keys.Keys(c.digit); });
  std::string after_arrow = with_arrow.ScreenAfter(
      c.keys_before, [&](ScriptedTerminal& keys) { keys.Extended(c.arrow); });
  std::string unmoved = without_move.ScreenAfter(c.keys_before, [](ScriptedTerminal&) {});
  EXPECT_TRUE(after_arrow == after_digit) << "with the arrow:\n"
                                          << after_arrow << "with the digit:\n"
                                          << after_digit;
  EXPECT_EQ(after_arrow != unmoved, c.moves);
}

INSTANTIATE_TEST_SUITE_P(EachPlace, ArrowKeyTest, ::testing::ValuesIn(kArrowCases),
                         [](const auto& info) { return TestName(info.param.what); });

// Outside the menus an arrow is still no key: the name prompt takes none.
TEST_F(MenuScreenTest, AnArrowAtTheNamePromptIsIgnored) {
  terminal.Extended(scan_code::kUp).Extended(scan_code::kRight).Keys("SYSOP\r");
  terminal.Then([&] { EXPECT_EQ(Text({5, 25}, 23), "Current Gambler : Sysop"); });
  terminal.Keys(kEsc);
  EXPECT_EQ(RunDoor(), 0);
}

TEST_F(MenuScreenTest, CommandKeysScreenListsTheKeysAndQGoesBackWithoutADeposit) {
  std::string menu_screen;
  terminal.Keys("SYSOP\r").Then([&] { menu_screen = Picture(); });
  terminal.Keys("!").Then([&] {
    EXPECT_EQ(Text({3, 3}, 4), "Bank");
    EXPECT_EQ(Text({3, 5}, 12), "Deposit Time");
    EXPECT_EQ(Text({25, 5}, 1), "Q");
    EXPECT_EQ(Text({34, 7}, 2), "7\xab");
    EXPECT_EQ(Text({58, 8}, 11), "High Socres");
    EXPECT_EQ(Text({58, 17}, 4), "Bank");
    EXPECT_EQ(InkAt({3, 5}), Ink(14, 4)) << "names in yellow on red";
    EXPECT_EQ(InkAt({25, 5}), Ink(13, 4)) << "keys in magenta";
    EXPECT_EQ(Text({1, 24}, 1), "\xc0");
    EXPECT_NE(Row(21).find("Please Press Corresponding Command Key"), std::string::npos);
  });
  // "<" is not a key of this screen; "!" shows the screen again; Q leads back to the menu.
  terminal.Keys("<").Then([&] { EXPECT_EQ(Text({3, 3}, 4), "Bank"); });
  terminal.Keys("!Q").Then([&] {
    EXPECT_EQ(InkAt({6, 2}), Ink(15, 4)) << "Games selected again";
    EXPECT_EQ(Text({18, 24}, 24), "Waiting For Your Command");
  });
  terminal.Keys("!\x1b").Then([&] { EXPECT_EQ(InkAt({6, 2}), Ink(15, 4)); });
  terminal.Keys(kEsc);
  EXPECT_EQ(RunDoor(), 0);
  ASSERT_EQ(ReadGamblers().size(), 1u);
  EXPECT_EQ(ReadGamblers()[0].Account[kRed], 0) << "Q on the Command Keys screen deposits nothing";
  EXPECT_EQ(ReadUsers()[0].TimeLeft, 120);
}

// The keys a command reads before it is done, on a visit with nothing in the bank: the gift asks
// for a name (none is typed), the bank help shows two pages.
std::string KeysThatFinish(char key) {
  if (key == '1' || key == '3' || key == '5') return "\r";
  if (key == '$') return "\r\r";
  return "";
}

// A picture of the screen (as VisibleScreen draws it) without row 24, the message line's row.
std::string WithoutMessageLine(const std::string& picture) {
  constexpr size_t kRowLength = 3 * 80 + 1;
  return picture.substr(0, 23 * kRowLength) + picture.substr(24 * kRowLength);
}

// Every command with a place in the menus, at that place: the keypad keys and Enter reach it, and
// Enter there runs the command of its key.
struct MenuPathCase {
  const char* name;
  char key;
  MenuSelection path;
};

void PrintTo(const MenuPathCase& c, std::ostream* out) { *out << c.name; }

const MenuPathCase kMenuPaths[] = {
    {.name = "BlackJack", .key = 'C', .path = {1, 1, 1}},
    {.name = "HiLo", .key = 'D', .path = {1, 1, 2}},
    {.name = "SevenAndAHalf", .key = 'E', .path = {1, 1, 3}},
    {.name = "CardMatch", .key = 'F', .path = {1, 1, 4}},
    {.name = "Poker", .key = 'J', .path = {1, 2, 1}},
    {.name = "DrawPoker", .key = 'K', .path = {1, 2, 2}},
    {.name = "StudPoker", .key = 'L', .path = {1, 2, 3}},
    {.name = "ScratchLotto", .key = 'M', .path = {1, 3, 0}},
    {.name = "SlotMachine", .key = 'O', .path = {1, 4, 1}},
    {.name = "Roulette", .key = 'P', .path = {1, 4, 2}},
    {.name = "DepositTime", .key = 'Q', .path = {2, 1, 1}},
    {.name = "DepositFilepoints", .key = 'R', .path = {2, 1, 2}},
    {.name = "DepositKilobytes", .key = 'S', .path = {2, 1, 3}},
    {.name = "WithdrawTime", .key = 'T', .path = {2, 2, 1}},
    {.name = "WithdrawFilepoints", .key = 'U', .path = {2, 2, 2}},
    {.name = "WithdrawKilobytes", .key = 'V', .path = {2, 2, 3}},
    {.name = "GiveTime", .key = '1', .path = {2, 3, 1}},
    {.name = "GiveFilepoints", .key = '3', .path = {2, 3, 2}},
    {.name = "GiveKilobytes", .key = '5', .path = {2, 3, 3}},
    {.name = "ConvertTime", .key = '7', .path = {2, 4, 1}},
    {.name = "ConvertFilepoints", .key = '9', .path = {2, 4, 2}},
    {.name = "ConvertKilobytes", .key = '0', .path = {2, 4, 3}},
    {.name = "ConvertChips", .key = '@', .path = {2, 4, 4}},
    {.name = "LoanTime", .key = '#', .path = {2, 5, 1}},
    {.name = "LoanFilepoints", .key = '%', .path = {2, 5, 2}},
    {.name = "LoanKilobytes", .key = '^', .path = {2, 5, 3}},
    {.name = "ExchangeTime", .key = '>', .path = {2, 6, 1}},
    {.name = "ExchangeFilePoints", .key = '<', .path = {2, 6, 2}},
    {.name = "ExchangeKilobytes", .key = '=', .path = {2, 6, 3}},
    {.name = "GamesStatistics", .key = 'W', .path = {3, 1, 0}},
    {.name = "BankStatistics", .key = 'X', .path = {3, 2, 0}},
    {.name = "TodaysPlayers", .key = 'Y', .path = {3, 3, 0}},
    {.name = "HighScores", .key = 'Z', .path = {3, 4, 0}},
    {.name = "CommandKeys", .key = '!', .path = {4, 1, 0}},
    {.name = "About", .key = '?', .path = {4, 2, 0}},
    {.name = "BankHelp", .key = '$', .path = {4, 3, 0}},
};

class MenuPathTest : public MenuScreenTest, public ::testing::WithParamInterface<MenuPathCase> {
 protected:
  void SetUp() override {
    MenuScreenTest::SetUp();
    visit.setup = setup;
    OpenCasinoFiles(visit);
  }
};

TEST_P(MenuPathTest, KeypadAndEnterReachTheCommandOfTheKey) {
  const MenuPathCase& c = GetParam();
  const Command* command = CommandOfKey(c.key);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->path, c.path) << "the command table's place of " << command->name;
  const MenuSelection path = c.path;
  terminal.Keys(std::string(1, "GBIH"[path.menu - 1])).Keys("2");
  terminal.Keys(std::string(size_t(path.item - 1), '2'));
  if (path.entry > 0) terminal.Keys("\r").Keys(std::string(size_t(path.entry - 1), '2'));
  terminal.Then([&] { EXPECT_EQ(visit.MenuPosition, path); });
  ASSERT_NE(command->run, nullptr) << c.name << " has no command";
  // The script's steps run in the command loop below: what they share lives until then.
  std::string menu_screen;
  {
    visit.ChipsInHand = {100, 0, 0};
    terminal.Then([&] { menu_screen = Picture(); });
    terminal.Keys("\r").Keys(KeysThatFinish(c.key)).Then([&] {
      if (c.key == '@') {
        EXPECT_EQ(visit.ChipsInHand[kRed], 0);
        EXPECT_EQ(visit.user.TimeLeft, 10) << "100 Red chips at rate 10";
      } else if (path.menu == 1) {
        EXPECT_NE(Row(24).find("[Q] - Quit"), std::string::npos) << "the table of " << c.name;
        EXPECT_EQ(InkAt({1, 12}) >> 4, 7) << c.name << ": the game's grey table cloth";
      } else if (const ScreenMark* mark = InformationScreenMark(c.key)) {
        EXPECT_EQ(Text({mark->column, mark->row}, int(mark->text.size())), mark->text);
      } else if (c.key == '!') {
        EXPECT_EQ(Text({3, 3}, 4), "Bank") << "the Command Keys screen";
      } else if (c.key == '$') {
        EXPECT_EQ(visit.MenuPosition, (MenuSelection{1, 0, 0})) << "the menu screen drawn again";
        EXPECT_EQ(Text({18, 24}, 24), "Waiting For Your Command");
      } else {
        // A bank command: with nothing in the bank it is refused on the message line, and the
        // menu screen with its open box stays as it was.
        EXPECT_EQ(visit.MenuPosition, path) << c.name;
        EXPECT_EQ(WithoutMessageLine(Picture()), WithoutMessageLine(menu_screen)) << c.name;
        EXPECT_EQ(Text({18, 24}, 24), "Waiting For Your Command") << c.name;
        EXPECT_NE(Output().find("Sorry"), std::string::npos) << c.name;
      }
    });
    // A game is left with Q at its table, an information screen with Enter.
    if (path.menu == 1) terminal.Keys("Q");
    if (InformationScreenMark(c.key) != nullptr) terminal.Keys("\r");
  }
  terminal.Keys("\x1b\x1b\x1b\x1b");
  DrawMainMenu(visit);
  // The loop returns only when Esc on the menu bar leaves the casino.
  RunCommandLoop(visit);
}

INSTANTIATE_TEST_SUITE_P(EachCommand, MenuPathTest, ::testing::ValuesIn(kMenuPaths),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vtr::testing
