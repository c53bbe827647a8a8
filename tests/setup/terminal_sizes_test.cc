// The setup program on terminals of other sizes than 80 x 24: the same 80-column picture in the
// top-left corner, the rest of the terminal blank, whatever the terminal's size and however often
// it changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/posix_file_system.h"
#include "setup_fixture.h"
#include "setup_program_fixture.h"
#include "support/fake_clock.h"
#include "support/sized_terminal_screen.h"
#include "support/temp_dir.h"

namespace vtr::testing {
namespace {

const std::filesystem::path kPinnedDir =
    std::filesystem::path(VANTORRA_SOURCE_DIR) / "tests/setup/pinned";

std::string ReadPinned(const std::string& name) {
  std::ifstream in(kPinnedDir / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every screen opened once and left, then X.
constexpr char kEveryScreen[] =
    "G\x1b"
    "B\x1b"
    "P\x1b"
    "E\x1b"
    "X";

class TerminalSizesTest : public SetupProgramFixture {
 protected:
  TerminalSizesTest() { WriteFileBytes(dir / "SETUP.VTR", BytesOf(PatternedSetup())); }

  int Run() { return RunOn(files, dir.path(), {}); }

  PosixFileSystem files;
  TempDir dir;
};

// On the terminal the screens were made for, what goes out stays byte for byte what it was when
// the program knew only that size (tests/setup/pinned holds those bytes).
TEST_F(TerminalSizesTest, AnEightyByTwentyFourTerminalGetsTheBytesItAlwaysGot) {
  console_size = [] { return TerminalSize{80, 24}; };
  terminal.Keys(kEveryScreen);
  ASSERT_EQ(Run(), 0) << err.str();
  const std::string pinned = ReadPinned("every_screen_80x24.bin");
  ASSERT_FALSE(pinned.empty());
  EXPECT_TRUE(terminal.output() == pinned)
      << "the bytes sent differ from the pinned ones (" << terminal.output().size() << " bytes, "
      << pinned.size() << " pinned)";
}

// A session that goes through every editor, edits a value on each and draws the main screen
// again with Ctrl-L: the keys, one at a time.
const std::vector<std::string> kSession = {
    "G", "M", "B", "1",  "2",    "\r", "\x1b", "B", "K",  "A",  "7",    "\r",   "\x1b",
    "P", "U", "u", "\r", "\x1b", "E",  "M",    "4", "\r", "\r", "\x1b", "\x0c", "X"};

// What the terminal showed each time the program waited for one of the session's keys, on a
// SETUP.VTR of its own.
class SessionRun {
 public:
  SessionRun() { WriteFileBytes(dir / "SETUP.VTR", BytesOf(PatternedSetup())); }

  // Runs the session on a terminal of `start`; `before_key(i)` adds what happens just before key
  // i is typed to the script (a resize, say).
  std::vector<SizedTerminalScreen> Pictures(
      TerminalSize start, const std::function<void(size_t)>& before_key = [](size_t) {}) {
    size = start;
    shown.emplace(start.columns, start.rows);
    std::vector<SizedTerminalScreen> pictures;
    for (size_t i = 0; i < kSession.size(); ++i) {
      before_key(i);
      terminal.Then([this, &pictures] {
        ShowWhatCame();
        pictures.push_back(*shown);
      });
      terminal.Keys(kSession[i]);
    }
    auto open_console = [this]() -> Result<ConsoleOpening> {
      ConsoleOpening opening;
      opening.terminal = std::make_unique<TerminalOfTheTest>(terminal);
      opening.size = [this] { return size; };
      return opening;
    };
    std::ostringstream out, err;
    EXPECT_EQ(RunSetupProgram({}, files, dir.path(), open_console, out, err), 0) << err.str();
    return pictures;
  }

  // The terminal is resized as a window is: it keeps what fits, and the program is told (its key
  // wait ends without a key).
  void Resize(TerminalSize to) {
    terminal
        .Then([this, to] {
          ShowWhatCame();
          size = to;
          shown->Resize(to.columns, to.rows);
        })
        .Pause(clock, std::chrono::milliseconds(1));
  }

 private:
  void ShowWhatCame() {
    shown->Feed(std::string_view(terminal.output()).substr(fed));
    fed = terminal.output().size();
  }

  PosixFileSystem files;
  TempDir dir;
  ScriptedTerminal terminal;
  FakeClock clock;
  TerminalSize size;
  std::optional<SizedTerminalScreen> shown;
  size_t fed = 0;
};

// The 80-column picture in the top-left corner, nothing but blanks in the terminal's own colour
// around it, and the cursor where the 80 x 24 terminal has it.
::testing::AssertionResult SamePictureInTheCorner(const SizedTerminalScreen& shown,
                                                  const SizedTerminalScreen& expected) {
  for (int row = 1; row <= shown.rows(); ++row) {
    for (int column = 1; column <= shown.columns(); ++column) {
      const Cell wanted = column <= 80 && row <= 24 ? expected.At({column, row}) : Cell{};
      if (shown.At({column, row}) != wanted) {
        return ::testing::AssertionFailure()
               << "(" << column << ", " << row << ") shows '" << shown.At({column, row}).character
               << "' in " << int(shown.At({column, row}).attribute) << ", not '" << wanted.character
               << "' in " << int(wanted.attribute);
      }
    }
  }
  if (shown.cursor() != expected.cursor()) {
    return ::testing::AssertionFailure()
           << "the cursor is at " << shown.cursor().column << ", " << shown.cursor().row;
  }
  return ::testing::AssertionSuccess();
}

struct SizeCase {
  const char* name;
  TerminalSize size;
};

class LargerTerminalTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(LargerTerminalTest, ShowsTheEightyColumnPictureAndBlanksTheRest) {
  const std::vector<SizedTerminalScreen> pictures = SessionRun().Pictures(GetParam().size);
  const std::vector<SizedTerminalScreen> expected = SessionRun().Pictures({80, 24});
  ASSERT_EQ(pictures.size(), expected.size());
  for (size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_TRUE(SamePictureInTheCorner(pictures[i], expected[i])) << "before key " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargerTerminalTest,
                         ::testing::Values(SizeCase{"EightyOneByTwentyFour", {81, 24}},
                                           SizeCase{"HundredByThirty", {100, 30}},
                                           SizeCase{"EightyByTwentyFive", {80, 25}}),
                         CaseName);

// Resized in the middle of the editors, larger and back: each time the whole picture is drawn
// again in the corner, and the picture goes on as on a terminal that never changed.
TEST(ResizedTerminal, ShowsTheSamePictureAgain) {
  SessionRun resized;
  const std::vector<SizedTerminalScreen> pictures = resized.Pictures({80, 24}, [&](size_t key) {
    if (key == 3) resized.Resize({100, 30});   // in the Games editor, in the middle of a number
    if (key == 14) resized.Resize({81, 24});   // on the Paths screen
    if (key == 20) resized.Resize({80, 24});   // in the Exchange editor
    if (key == 24) resized.Resize({120, 40});  // on the main screen, just before Ctrl-L
  });
  const std::vector<SizedTerminalScreen> expected = SessionRun().Pictures({80, 24});
  ASSERT_EQ(pictures.size(), expected.size());
  for (size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_TRUE(SamePictureInTheCorner(pictures[i], expected[i])) << "before key " << i;
  }
}

}  // namespace
}  // namespace vtr::testing
