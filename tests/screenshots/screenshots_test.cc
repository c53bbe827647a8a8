// The pictures of docs/screens/: real screens of scripted visits on the demo installation. When
// VANTORRA_SCREENS_DIR names a folder, each picture is kept there as an ANSI file and as the text
// screen's memory, which `make screenshots` renders to PNG; without it the scripts still run as
// tests, so that a picture that no longer shows what its name promises fails here instead of
// drifting from the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "init/demo_bbs.h"
#include "init/shipped_setup.h"
#include "setup/main_menu.h"
#include "setup/setup_session.h"
#include "setup/terminal_console.h"
#include "support/ansi_picture.h"
#include "support/door_run.h"
#include "support/game_turns.h"
#include "support/scripted_cards.h"
#include "support/scripted_terminal.h"

namespace vtr::testing {
namespace {

constexpr char kEsc[] = "\x1b";

// Every picture the scripts below make, by file name (without ".png").
const std::set<std::string>& PictureNames() {
  static const std::set<std::string> names = {
      "menu",       "command-keys",     "bank-deposit", "bank-convert", "black-jack",
      "hi-lo",      "seven-and-a-half", "card-match",   "poker",        "draw-poker",
      "stud-poker", "scratch-lotto",    "slot-machine", "roulette",     "setup"};
  return names;
}

std::optional<std::filesystem::path> ScreensFolder() {
  const char* folder = std::getenv("VANTORRA_SCREENS_DIR");
  if (folder == nullptr || *folder == '\0') return std::nullopt;
  return std::filesystem::path(folder);
}

// The first cell where two screens differ fails the test.
void ExpectSameCells(const ShadowScreen& shown, const ShadowScreen& expected,
                     const std::string& what) {
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
      ASSERT_EQ(shown.At({column, row}), expected.At({column, row}))
          << what << ": cell (" << column << ", " << row << ")\n"
          << shown.Dump();
    }
  }
}

// Checks that the ANSI file shows the screen cell for cell on a terminal that scrolls as soon as
// its last cell is written, and keeps the picture's files when asked to.
void KeepPicture(const ShadowScreen& screen, const std::string& name) {
  ASSERT_TRUE(PictureNames().contains(name)) << name;
  ShadowScreen shown;
  shown.Feed(AnsiPicture(screen));
  EXPECT_EQ(shown.scrolls(), 0) << name;
  ExpectSameCells(shown, screen, name);
  if (auto folder = ScreensFolder()) {
    EXPECT_TRUE(WritePictureFiles(screen, *folder, name)) << *folder / name;
  }
}

bool Shows(const ShadowScreen& screen, const std::string& text) {
  return screen.Dump().find(text) != std::string::npos;
}

// The ANSI file itself: every rendition a screen can hold comes back cell for cell, the
// bottom-right cell too (a glyph there and a coloured blank), and nothing in the stream scrolls
// the screen or moves the cursor on its own.
TEST(AnsiPictureFile, ShowsEveryCellWithoutScrolling) {
  for (const Cell last : {Cell{'Z', 0x4F}, Cell{' ', 0x47}}) {
    ShadowScreen screen;
    screen.Put({1, 1}, Cell{'A', 0x1E});     // yellow on blue
    screen.Put({2, 1}, Cell{0x03, 0x74});    // a heart, red on grey
    screen.Put({3, 1}, Cell{'B', 0xCF});     // blinking white on red
    screen.Put({4, 1}, Cell{'C', 0x07});     // back to plain grey
    screen.Put({80, 12}, Cell{0xdb, 0x0A});  // a block at the right edge
    screen.Put({79, 25}, Cell{'Y', 0x1F});
    screen.Put({80, 25}, last);
    const std::string picture = AnsiPicture(screen);
    EXPECT_EQ(picture.find_first_of("\r\n\t\x1a"), std::string::npos);
    ShadowScreen shown;
    shown.Feed(picture);
    EXPECT_EQ(shown.scrolls(), 0) << "last cell " << last.character;
    EXPECT_EQ(VisibleScreen(shown), VisibleScreen(screen)) << "last cell " << last.character;
    EXPECT_EQ(shown.At({1, 1}), screen.At({1, 1}));
    EXPECT_EQ(shown.At({3, 1}), screen.At({3, 1})) << "blinking, bright";
    EXPECT_EQ(shown.At({79, 25}), screen.At({79, 25}));
    EXPECT_EQ(shown.At({80, 25}), last);
  }
}

// The memory image holds each cell's character and attribute, row by row.
TEST(ScreenMemoryFile, HoldsEveryCellAsTheTextScreenDoes) {
  ShadowScreen screen;
  screen.Put({1, 1}, Cell{'A', 0x1E});
  screen.Put({2, 1}, Cell{0x1a, 0x74});
  screen.Put({80, 25}, Cell{'Z', 0xCF});
  const std::string memory = ScreenMemory(screen);
  ASSERT_EQ(memory.size(), 4000u);
  EXPECT_EQ(memory.substr(0, 6), std::string("A\x1e\x1a\x74 \x07", 6));
  EXPECT_EQ(memory.substr(3998), "Z\xcf");
}

TEST(AnsiPictureFile, RefusesACellThatTheStreamCannotCarry) {
  ShadowScreen screen;
  screen.Put({10, 5}, Cell{0x1a, 0x07});  // SUB ends an ANSI file for its renderers
  EXPECT_THROW(AnsiPicture(screen), std::invalid_argument);
}

// A visit of the SysOp to the demo installation that `vantorra-init --demo` writes.
class ScreenshotVisit : public DoorRunFixture {
 protected:
  ScreenshotVisit() : DoorRunFixture(Storage::kMemory) {
    setup = ShippedSetup(1);  // today's list dated Monday, the fake clock's weekday
    WriteSetup();
    WriteUsers(DemoUsers());
    WriteConfig(DemoConfig());
  }

  // The screen as it stands at this point of the script, kept under `name` once it shows `text`.
  void Picture(const std::string& name, const std::string& text) {
    terminal.Then([this, name, text] {
      EXPECT_TRUE(Shows(screen(), text)) << name << " should show \"" << text << "\"\n"
                                         << screen().Dump();
      KeepPicture(screen(), name);
    });
  }

  // Into the casino, then 30 minutes into the bank and turned into 300 Red chips.
  void ArriveWithChips() { terminal.Keys("SYSOP\r").Keys("Q30\r730\r"); }

  // Esc on the menu bar, and the visit ends as a normal one.
  void LeaveTheCasino() {
    terminal.Keys(kEsc);
    EXPECT_EQ(RunDoor(), 0) << screen().Dump();
  }
};

TEST_F(ScreenshotVisit, MenuScreenWithTheGamesDropDownOpen) {
  terminal.Keys("SYSOP\r").Keys("2\r");
  Picture("menu", "Black Jack");
  terminal.Keys("\x1b\x1b");
  LeaveTheCasino();
}

TEST_F(ScreenshotVisit, CommandKeysScreen) {
  terminal.Keys("SYSOP\r").Keys("!");
  Picture("command-keys", "Command Keys");
  terminal.Keys(kEsc);
  LeaveTheCasino();
}

TEST_F(ScreenshotVisit, BankPromptsForADepositAndAConversion) {
  // Deposit Time and Convert Time chosen on the Bank menu; the box of entries stays open.
  terminal.Keys("SYSOP\r").Keys("B2\r\r");
  Picture("bank-deposit", "Please Enter Amount");
  terminal.Keys("30\r").Keys(
      "\x1b"
      "222\r\r");
  Picture("bank-convert", "Please Enter Amount To Convert");
  terminal.Keys("30\r").Keys("\x1b\x1b");
  LeaveTheCasino();
}

class GameBoardPicture : public ScreenshotVisit, public ::testing::WithParamInterface<GameTurn> {};

TEST_P(GameBoardPicture, ATurnInProgress) {
  const GameTurn& c = GetParam();
  c.draws(random);
  ArriveWithChips();
  terminal.Keys(std::string(1, c.key)).Keys(c.keys);
  Picture(c.name, c.text);
  terminal.Keys(c.after).Keys("Q");
  LeaveTheCasino();
  EXPECT_TRUE(random.done()) << c.name << ": the turn drew fewer values than scripted";
}

INSTANTIATE_TEST_SUITE_P(Games, GameBoardPicture, ::testing::ValuesIn(GameTurns()),
                         [](const auto& info) {
                           return std::regex_replace(std::string(info.param.name), std::regex("-"),
                                                     "_");
                         });

// The setup program's main screen, as the SysOp sees it on starting vantorra-setup.
TEST(SetupPicture, MainScreen) {
  SetupRecord setup = ShippedSetup(1);
  LocalScreen local;
  ScriptedTerminal terminal;
  TerminalConsole console{terminal, Charset::kCp437, local};
  SetupSession session{setup, local, console};
  terminal.Then([&] {
    // What the SysOp's terminal shows of the bytes the setup program sent it.
    ShadowScreen screen;
    screen.Feed(terminal.output());
    EXPECT_TRUE(Shows(screen, "Setup Program")) << screen.Dump();
    ShadowScreen held;
    for (int row = 1; row <= ShadowScreen::kRows; ++row) {
      for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
        held.Put({column, row}, local.At({column, row}));
      }
    }
    ExpectSameCells(screen, held, "the SysOp's terminal and the local screen");
    KeepPicture(screen, "setup");
  });
  terminal.Keys("X");
  RunMainMenu(session);
}

// Every picture the README shows or links is one that the scripts above make, and is in
// docs/screens/.
TEST(ReadmePictures, AreTheOnesTheScriptsMake) {
  const std::filesystem::path source = VANTORRA_SOURCE_DIR;
  std::ifstream readme(source / "README.md");
  ASSERT_TRUE(readme) << "README.md";
  std::stringstream text;
  text << readme.rdbuf();
  const std::string contents = text.str();
  std::set<std::string> linked;
  const std::regex picture("docs/screens/([a-z0-9-]+)\\.png");
  for (auto it = std::sregex_iterator(contents.begin(), contents.end(), picture);
       it != std::sregex_iterator(); ++it) {
    linked.insert((*it)[1]);
  }
  EXPECT_EQ(linked, PictureNames()) << "the README links every picture, and only those";
  for (const std::string& name : linked) {
    EXPECT_TRUE(std::filesystem::exists(source / "docs/screens" / (name + ".png"))) << name;
  }
}

}  // namespace
}  // namespace vtr::testing
