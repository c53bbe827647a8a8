// The setup program on terminals of other sizes than 80 x 24: the same 80-column picture in the
// top-left corner, the rest of the terminal blank, whatever the terminal's size and however often
// it changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/posix_file_system.h"
#include "setup_fixture.h"
#include "setup_program_fixture.h"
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
}  // namespace
}  // namespace vtr::testing
