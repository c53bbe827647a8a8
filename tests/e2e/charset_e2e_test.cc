// Both programs under a pseudo-terminal: the character set the flags, VANTORRA_UTF8 and (for the
// setup program) the locale choose.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/records.h"
#include "init/shipped_setup.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"
#include "support/test_names.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

const std::string kBin = VANTORRA_BIN_DIR;

// One start of a program and the character set it must end up with. The rows fix the precedence: a
// flag beats VANTORRA_UTF8, and the variable beats the locale. The door ignores the locale, so
// LANG=C.UTF-8 alone still gives it CP437.
struct CharsetRun {
  const char* what;
  const char* program;
  std::vector<std::string> args;
  std::vector<std::string> env;
  bool utf8;
};

// Makes gtest print the short description in place of the struct's raw bytes.
void PrintTo(const CharsetRun& c, std::ostream* os) { *os << c.what; }

// The door's banner starts with the glyph 0xFE (a small square); the setup program's main screen
// is framed with 0xB0 (light shade).
const CharsetRun kRuns[] = {
    {"door cp437 by default", "vantorra", {"1"}, {"LANG=C.UTF-8"}, false},
    {"door utf8 flag", "vantorra", {"--utf8", "1"}, {}, true},
    {"door variable", "vantorra", {"1"}, {"VANTORRA_UTF8=1"}, true},
    {"door cp437 flag over variable", "vantorra", {"1", "--cp437"}, {"VANTORRA_UTF8=1"}, false},
    {"setup follows a C locale", "vantorra-setup", {}, {"LANG=C"}, false},
    {"setup utf8 flag over the locale", "vantorra-setup", {"--utf8"}, {"LANG=C"}, true},
    {"setup variable over the locale", "vantorra-setup", {}, {"LANG=C", "VANTORRA_UTF8=yes"}, true},
    {"setup cp437 flag over a utf8 locale", "vantorra-setup", {"--cp437"}, {"LANG=C.UTF-8"}, false},
    {"setup variable off", "vantorra-setup", {}, {"LANG=C.UTF-8", "VANTORRA_UTF8=0"}, false},
};

class CharsetEndToEnd : public ::testing::TestWithParam<CharsetRun> {};

TEST_P(CharsetEndToEnd, ShowsTheChosenCharacterSet) {
  const CharsetRun& c = GetParam();
  TempDir dir;
  auto setup = Encode(ShippedSetup(5));
  WriteFileBytes(dir / "SETUP.VTR", {setup.begin(), setup.end()});
  const bool door = std::string(c.program) == "vantorra";
  // The same glyphs in both encodings: 0xFE is U+25A0 and 0xB0 is U+2591, each three bytes in
  // UTF-8. Neither form can occur inside the other, so finding one and missing the other settles
  // which set is in use.
  const std::string utf8 = door ? "\xe2\x96\xa0>>>" : "\xe2\x96\x91\xe2\x96\x91";
  const std::string cp437 = door ? "\xfe>>>" : "\xb0\xb0";
  PtySession run = PtySession::Start(kBin + "/" + c.program, c.args, dir.path(), c.env);
  ASSERT_TRUE(run.WaitForOutput(c.utf8 ? utf8 : cp437, 10s)) << run.output();
  EXPECT_EQ(run.output().find(c.utf8 ? cp437 : utf8), std::string::npos);
  // The setup program leaves its main screen on "x" and must exit with 0; the door is not played
  // past its banner.
  if (!door) {
    ASSERT_TRUE(run.Send("x"));
    EXPECT_EQ(run.Wait(10s), 0);
  }
}

// The descriptions contain blanks, which gtest does not accept in a test name, hence TestName.
INSTANTIATE_TEST_SUITE_P(Programs, CharsetEndToEnd, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return TestName(info.param.what); });

// A VANTORRA_UTF8 that chooses nothing is said on standard error, and the program goes on.
TEST(CharsetSettingEndToEnd, AnUnknownValueIsSaidByBothPrograms) {
  // Both programs run in turn in this one directory, on the setup file written here once.
  TempDir dir;
  auto setup = Encode(ShippedSetup(5));
  WriteFileBytes(dir / "SETUP.VTR", {setup.begin(), setup.end()});
  for (const char* program : {"vantorra", "vantorra-setup"}) {
    SCOPED_TRACE(program);
    const bool door = std::string(program) == "vantorra";
    PtySession run = PtySession::Start(
        kBin + "/" + program, door ? std::vector<std::string>{"1"} : std::vector<std::string>{},
        dir.path(), {"LANG=C", "VANTORRA_UTF8=maybe"});
    // The pseudo-terminal carries standard error along with the screen, so the message is looked
    // for in the same output.
    EXPECT_TRUE(
        run.WaitForOutput(std::string(program) + ": VANTORRA_UTF8=\"maybe\" is none of", 10s))
        << run.output();
    // With the value passed over, the door falls back to its default and the setup program to
    // LANG=C, which is CP437 for both.
    ASSERT_TRUE(run.WaitForOutput(door ? "\xfe>>>" : "\xb0\xb0", 10s)) << run.output();
    if (!door) {
      ASSERT_TRUE(run.Send("x"));
      EXPECT_EQ(run.Wait(10s), 0);
    }
  }
}

}  // namespace
}  // namespace vtr::testing
