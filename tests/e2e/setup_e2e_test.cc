// The real vantorra-setup under a pseudo-terminal, on a SETUP.VTR in a temporary folder.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/records.h"
#include "init/shipped_setup.h"
#include "support/pty_runner.h"
#include "support/sized_terminal_screen.h"
#include "support/temp_dir.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

// Runs the setup program in a terminal session and judges it by its screen output, its exit code
// and the bytes left in SETUP.VTR. The fixture writes a known file before each test and keeps a
// copy in original, which is the baseline for what may change. An editing test opens a screen by
// its menu key, types into one field, goes back with Esc and leaves with X, which saves. The
// expected bytes are set by offset, not by encoding a changed record.
const std::string kSetup = std::string(VANTORRA_BIN_DIR) + "/vantorra-setup";

// Offsets of SETUP.VTR's fields.
constexpr size_t kMaxWinningsOffset = 13608;
constexpr size_t kFirstReserved = 13668;  // 30 bytes
// The path is stored as a length byte followed by its characters, so the text itself begins one
// byte further on.
constexpr size_t kBbsUserPathOffset = 13966;
constexpr size_t kSecondReserved = 14020;  // 9 bytes
constexpr size_t kExchangeRateOffset = 14029;
constexpr size_t kMaxAccountOffset = 14065;

class SetupEndToEnd : public ::testing::Test {
 protected:
  SetupEndToEnd() {
    auto shipped = Encode(ShippedSetup(5));
    original.assign(shipped.begin(), shipped.end());
    // The reserved bytes get rising values that are not zero (A0 to BD here, 50 to 58 below), so a
    // save that clears, shifts or drops them shows up in the comparison.
    for (size_t i = 0; i < 30; ++i) original[kFirstReserved + i] = uint8_t(0xA0 + i);
    for (size_t i = 0; i < 9; ++i) original[kSecondReserved + i] = uint8_t(0x50 + i);
    WriteFileBytes(dir / "SETUP.VTR", original);
  }

  // Presses a main menu key and waits for the editor's title.
  void Open(PtySession& setup, const std::string& key, const std::string& title) {
    ASSERT_TRUE(setup.Send(key));
    ASSERT_TRUE(setup.WaitForOutput(title, 10s)) << setup.output();
  }

  // Esc alone (so that it is not read as the start of a key sequence), then the main menu.
  void BackToTheMenu(PtySession& setup) {
    ASSERT_TRUE(setup.Send("\x1b"));
    ASSERT_TRUE(setup.WaitForOutput("Setup Program", 10s)) << setup.output();
  }

  TempDir dir;
  std::vector<uint8_t> original;
};

TEST_F(SetupEndToEnd, OneValueOfEachScreenIsEditedAndSavedAlone) {
  PtySession setup = PtySession::Start(kSetup, {}, dir.path());
  ASSERT_TRUE(setup.WaitForOutput("Setup Program", 10s)) << setup.output();
  Open(setup, "G", "Maximum Winnings");
  // The letters pick the field, the digits give its new value and Enter takes it.
  ASSERT_TRUE(setup.Send("MB12345\r"));
  BackToTheMenu(setup);
  Open(setup, "b", "Bank  Setup");
  ASSERT_TRUE(setup.Send("KA777\r"));
  BackToTheMenu(setup);
  Open(setup, "P", "Files Paths");
  ASSERT_TRUE(setup.Send("U/srv/bbs/Users.dat\r"));
  BackToTheMenu(setup);
  Open(setup, "E", "Current Exchange Rate");
  ASSERT_TRUE(setup.Send("M42\r\r"));
  BackToTheMenu(setup);
  ASSERT_TRUE(setup.Send("X"));
  EXPECT_EQ(setup.Wait(10s), 0) << setup.output();

  // Starting from the original bytes means that a change to any field not edited above fails the
  // test.
  std::vector<uint8_t> expected = original;
  // Numbers are stored low byte first: 12345 is 0x3039, so 0x39 comes before 0x30.
  expected[kMaxWinningsOffset] = 12345 & 0xFF;  // Black Jack, minutes
  expected[kMaxWinningsOffset + 1] = 12345 >> 8;
  expected[kMaxAccountOffset + 4] = 777 & 0xFF;  // kilobytes
  expected[kMaxAccountOffset + 5] = 777 >> 8;
  std::string path = "/srv/bbs/Users.dat";
  // The path has 18 characters, so the length byte is 18 and the bytes after the text are expected
  // to stay as they were.
  expected[kBbsUserPathOffset] = uint8_t(path.size());
  std::copy(path.begin(), path.end(), expected.begin() + kBbsUserPathOffset + 1);
  expected[kExchangeRateOffset] = 42;  // minutes to file points, a LongInt
  expected[kExchangeRateOffset + 1] = 0;
  expected[kExchangeRateOffset + 2] = 0;
  expected[kExchangeRateOffset + 3] = 0;
  std::vector<uint8_t> written = ReadFileBytes(dir / "SETUP.VTR");
  // The loop below indexes both vectors, so a different size has to stop the test here.
  ASSERT_EQ(written.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(int(written[i]), int(expected[i])) << "offset " << i;
  }
}

TEST_F(SetupEndToEnd, AUtf8LocaleSeesUnicodeGlyphs) {
  PtySession setup = PtySession::Start(kSetup, {}, dir.path(), {"LANG=C.UTF-8"});
  ASSERT_TRUE(setup.WaitForOutput("░░░", 10s)) << setup.output();
  ASSERT_TRUE(setup.Send("x"));
  EXPECT_EQ(setup.Wait(10s), 0);
  // The shade is B0 in code page 437 but E2 96 91 in UTF-8. The search covers the whole output, so
  // a glyph with B0 inside its UTF-8 form would fail it too.
  EXPECT_EQ(setup.output().find('\xb0'), std::string::npos) << "no code page 437 byte";
  EXPECT_EQ(ReadFileBytes(dir / "SETUP.VTR"), original);
}

TEST_F(SetupEndToEnd, AMissingSetupFileIsReportedWithoutTouchingTheTerminal) {
  std::filesystem::remove(dir / "SETUP.VTR");
  PtySession setup = PtySession::Start(kSetup, {}, dir.path());
  EXPECT_EQ(setup.Wait(10s), 2);
  EXPECT_NE(setup.output().find("SETUP.VTR: No such file or directory"), std::string::npos)
      << setup.output();
  // An error found before the screen is set up must print plain text, without a single escape
  // sequence.
  EXPECT_EQ(setup.output().find("\x1b["), std::string::npos) << "the screen is left alone";
  EXPECT_FALSE(std::filesystem::exists(dir / "SETUP.VTR"));
}

// Leaving with Ctrl-C: the terminal is cleared, given back in its own modes, and the message
// starts at column 1 of the first row (the terminal turns its line end into CR LF again).
TEST_F(SetupEndToEnd, TheMessageAfterLeavingStartsAtColumnOne) {
  PtySession setup = PtySession::Start(kSetup, {}, dir.path());
  ASSERT_TRUE(setup.WaitForOutput("Ctrl-C leaves without saving", 10s)) << setup.output();
  ASSERT_TRUE(setup.Send("\x03"));
  // 130 is 128 plus 2, the number of SIGINT, as shells report an interrupted program.
  EXPECT_EQ(setup.Wait(10s), 130);
  const std::string& shown = setup.output();
  const std::string message =
      "vantorra-setup: interrupted; " + (dir / "SETUP.VTR").string() + " was not changed\r\n";
  // Without this check a shorter output would make the subtraction below wrap round.
  ASSERT_GE(shown.size(), message.size());
  EXPECT_EQ(shown.substr(shown.size() - message.size()), message) << shown;
  const std::string before = shown.substr(0, shown.size() - message.size());
  // Both endings clear the screen and put the cursor home; which one is sent depends on the
  // terminal description.
  EXPECT_TRUE(before.ends_with("\x1b[2J\x1b[1;1H") || before.ends_with("\x1b[2J\x1b[H"))
      << "cleared, the cursor home: " << before.substr(before.size() > 40 ? before.size() - 40 : 0);
  EXPECT_EQ(ReadFileBytes(dir / "SETUP.VTR"), original);
}

// Everything the program sends until it has sent nothing for a while (it waits for a key).
void Settle(PtySession& setup) { (void)setup.WaitForOutput("\x01 never sent", 500ms); }

// The main screen in the top-left 80 x 24 corner of a terminal of any size, and blanks in the
// terminal's own colour everywhere else.
::testing::AssertionResult ShowsTheMainScreenInTheCorner(const PtySession& setup, int columns,
                                                         int rows, size_t from = 0) {
  SizedTerminalScreen shown(columns, rows);
  shown.Feed(std::string_view(setup.output()).substr(from));
  const Cell shade{0xb0, 0x1f};  // white on blue
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const bool corner = column <= 80 && row <= 24;
      const bool shaded = corner && (row == 1 || row == 24 || column == 1 || column == 80);
      const Cell cell = shown.At({column, row});
      if ((shaded && cell != shade) || (!corner && cell != Cell{})) {
        return ::testing::AssertionFailure()
               << "(" << column << ", " << row << ") shows " << int(cell.character) << " in "
               << int(cell.attribute);
      }
    }
  }
  std::string title;
  for (int column = 34; column < 47; ++column) title += char(shown.At({column, 3}).character);
  if (title != "Setup Program") return ::testing::AssertionFailure() << "row 3 shows " << title;
  return ::testing::AssertionSuccess();
}

// A terminal larger than the screens shows them in its top-left corner, and a resized window is
// drawn again at once.
TEST_F(SetupEndToEnd, ALargerTerminalShowsTheScreensInItsCornerAcrossAResize) {
  PtySession setup = PtySession::StartSized(kSetup, {}, dir.path(), {}, 100, 30);
  ASSERT_TRUE(setup.WaitForOutput("Setup Program", 10s)) << setup.output();
  Settle(setup);
  EXPECT_TRUE(ShowsTheMainScreenInTheCorner(setup, 100, 30));
  const size_t before_resize = setup.output().size();
  setup.Resize(120, 40);
  ASSERT_TRUE(setup.WaitForOutput("Setup Program", 10s)) << "not drawn again after the resize";
  Settle(setup);
  // Drawn again from a cleared terminal: what came after the resize shows the whole screen.
  EXPECT_TRUE(ShowsTheMainScreenInTheCorner(setup, 120, 40, before_resize));
  ASSERT_TRUE(setup.Send("x"));
  EXPECT_EQ(setup.Wait(10s), 0) << setup.output();
  EXPECT_EQ(ReadFileBytes(dir / "SETUP.VTR"), original);
}

TEST_F(SetupEndToEnd, VersionAndHelp) {
  PtySession version = PtySession::Start(kSetup, {"--version"}, dir.path());
  EXPECT_EQ(version.Wait(10s), 0);
  EXPECT_NE(version.output().find("vantorra-setup 1.00"), std::string::npos) << version.output();
  PtySession help = PtySession::Start(kSetup, {"--help"}, dir.path());
  EXPECT_EQ(help.Wait(10s), 0);
  EXPECT_NE(help.output().find("Usage: vantorra-setup"), std::string::npos) << help.output();
}

}  // namespace
}  // namespace vtr::testing
