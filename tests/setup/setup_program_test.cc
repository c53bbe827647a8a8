// The whole setup program in process on SETUP.VTR in a folder: its arguments, a scripted console.
#include "setup/setup_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/posix_file_system.h"
#include "platform/process/errors.h"
#include "setup_fixture.h"
#include "setup_program_fixture.h"
#include "support/printers.h"
#include "support/temp_dir.h"

namespace vtr::testing {
namespace {

// SETUP.VTR in a folder of the machine's files.
class SetupProgramTest : public SetupProgramFixture {
 protected:
  // The file is in place before a test body starts; a test that needs another one overwrites or
  // removes it before calling Run.
  SetupProgramTest() { WriteFileBytes(setup_path, original); }

  // A test may call this repeatedly, but the scripted terminal, `out` and `err` are shared by the
  // runs and keep their text until the test clears them.
  int Run(const std::vector<std::string>& arguments = {}) {
    return RunOn(files, dir.path(), arguments);
  }

  PosixFileSystem files;
  TempDir dir;
  // Members are initialised in the order of declaration, so `dir` has to stand above this line.
  const std::filesystem::path setup_path = dir / "SETUP.VTR";
  const std::vector<uint8_t> original = BytesOf(PatternedSetup());
};

TEST_F(SetupProgramTest, LeavingWithXWritesTheEditsAndEveryOtherByteAsRead) {
  // A text's length byte beyond the field's capacity, and bytes after the record, stay too.
  std::vector<uint8_t> file = original;
  // 200 is more than the 60 characters the field holds, so a save that cut the length to fit and
  // wrote it back would change this byte.
  file[420] = 200;  // the first menu text, a string[60]
  file.insert(file.end(), {1, 2, 3, 4, 5});
  WriteFileBytes(setup_path, file);
  terminal.Keys(
      "G"
      "MB12345\r"
      "\x1b"
      "P"
      "Ub\r"
      "\x1b"
      "X");
  EXPECT_EQ(Run(), 0);
  std::vector<uint8_t> expected = file;
  // 12345 is 0x3039, so bytes 13608 and 13609 must become 0x39 and 0x30.
  PutWord(expected, offset::kMaxWinnings, 12345);
  // Only the length byte 1 and the 'b' after it are replaced; the expected bytes keep the old tail
  // of the text, so a save that cleared the tail would fail.
  PutString(expected, offset::kBbsUserPath, "b");
  EXPECT_EQ(Differences(ReadFileBytes(setup_path), expected), "");
  EXPECT_EQ(err.str(), "");
}

TEST_F(SetupProgramTest, LeavingWithoutEditsWritesTheRecordBackUnchanged) {
  // The pieces are split after the Escapes on purpose: a hex escape takes in the hex digits that
  // follow it, so "\x1b" joined to the B or E of the next piece would be read as one larger
  // number.
  terminal.Keys(
      "G\x1b"
      "B\x1b"
      "P\x1b"
      "E\x1b"
      "X");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Differences(ReadFileBytes(setup_path), original), "");
}

// The flags choose the console's character set over what the locale and the variable chose; the
// main screen's frame shows which (its box glyphs are bytes above 127 in code page 437).
TEST_F(SetupProgramTest, TheCharsetFlagsChooseTheConsolesCharacterSet) {
  const std::string kUtf8Lead = "\xe2";  // the first byte of every box and block glyph in UTF-8
  terminal.Keys("X");
  // The console still offers code page 437 here, so UTF-8 glyphs can only come from the flag.
  EXPECT_EQ(Run({"--utf8"}), 0);
  EXPECT_NE(terminal.output().find(kUtf8Lead), std::string::npos) << "no UTF-8 glyphs";
  EXPECT_EQ(err.str(), "");

  // Without this the glyphs of the first run would still be in the output and fail the search for
  // their absence below.
  terminal.ClearOutput();
  console_charset = Charset::kUtf8;
  terminal.Keys("X");
  EXPECT_EQ(Run({"--cp437"}), 0);
  EXPECT_EQ(terminal.output().find(kUtf8Lead), std::string::npos) << "UTF-8 after --cp437";
  // The absence of UTF-8 would also hold for a run that drew nothing, so some code page 437 glyph
  // has to be there as well.
  EXPECT_NE(terminal.output().find_first_of("\xb0\xb1\xb2\xdb\xdc\xdf\xc4\xcd"), std::string::npos)
      << "no code page 437 glyphs";

  terminal.ClearOutput();
  terminal.Keys("X");
  // `console_charset` is still kUtf8 from the run before, and with no flag given it must come
  // through unchanged.
  EXPECT_EQ(Run(), 0);
  EXPECT_NE(terminal.output().find(kUtf8Lead), std::string::npos) << "the locale's choice";
}

TEST_F(SetupProgramTest, LeavingClearsTheScreen) {
  terminal.Keys("X");
  EXPECT_EQ(Run(), 0);
  ShadowScreen shown;
  // The raw output still holds the main screen that was drawn first, so it is replayed to see what
  // is left at the end.
  shown.Feed(terminal.output());
  EXPECT_EQ(shown.Dump(), std::string(24, '\n'));
  EXPECT_EQ(shown.cursor(), (Position{1, 1}));
}

TEST_F(SetupProgramTest, AClosedTerminalWritesNothing) {
  // A value is entered before the terminal goes away, so there is an edit that could wrongly reach
  // the file.
  terminal.Keys("GMB5\r").HangUp();
  EXPECT_EQ(Run(), kKeyboardClosedExit);
  EXPECT_EQ(ReadFileBytes(setup_path), original);
  EXPECT_EQ(err.str(),
            "vantorra-setup: the terminal closed; " + setup_path.string() + " was not changed\n");
}

TEST_F(SetupProgramTest, CtrlCLeavesWithoutWriting) {
  terminal.Keys("GMB5\r\x03");
  EXPECT_EQ(Run(), kInterruptedExit);
  EXPECT_EQ(ReadFileBytes(setup_path), original);
  EXPECT_EQ(err.str(),
            "vantorra-setup: interrupted; " + setup_path.string() + " was not changed\n");
  ShadowScreen shown;
  shown.Feed(terminal.output());
  EXPECT_EQ(shown.Dump(), std::string(24, '\n')) << "the terminal is left cleared";
}

TEST_F(SetupProgramTest, HelpAndVersion) {
  EXPECT_EQ(Run({"--help"}), 0);
  // Searching backwards from position 0 can only match at the start, so this checks that the text
  // begins with the usage line.
  EXPECT_EQ(out.str().rfind("Usage: vantorra-setup", 0), 0u) << out.str();
  // The stream would otherwise still hold the help text, and the exact comparison below would
  // fail.
  out.str("");
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(out.str(), "vantorra-setup 1.00\n");
  EXPECT_EQ(consoles_opened, 0);
  EXPECT_EQ(err.str(), "");
}

TEST_F(SetupProgramTest, AnUnknownArgumentIsRefusedWithTheUsage) {
  EXPECT_EQ(Run({"SETUP.VTR"}), kSetupCannotRun);
  EXPECT_NE(err.str().find("unknown argument 'SETUP.VTR'"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("Usage: vantorra-setup"), std::string::npos);
  EXPECT_EQ(consoles_opened, 0);
}

TEST_F(SetupProgramTest, AnUnusableConsoleIsReportedAndTheFileStaysAsItIs) {
  console_problem = "the terminal is 79 x 25; the setup screens need at least 80 x 24";
  EXPECT_EQ(Run(), kSetupCannotRun);
  EXPECT_EQ(err.str(), "vantorra-setup: " + console_problem + "\n");
  EXPECT_EQ(ReadFileBytes(setup_path), original);
}

// SETUP.VTR that cannot be edited: the message names it and gives the system's reason, the exit
// code is the run-time error, and the file stays as it was.
struct BadFileCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> prepare;
  std::string reason;
  int exit_code;
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

// SetupProgramTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadSetupFileTest : public SetupProgramTest,
                         public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadSetupFileTest, IsReportedAndLeftAlone) {
  const BadFileCase& c = GetParam();
  c.prepare(setup_path);
  std::error_code ignored;
  // This follows links, so for a link to a real record the bytes compared are those of its target.
  // It is false for the fifo and the device, which the test must not read: that could block or
  // never end. The error code overload keeps the link loop from throwing.
  bool is_file = std::filesystem::is_regular_file(setup_path, ignored);
  std::vector<uint8_t> before = is_file ? ReadFileBytes(setup_path) : std::vector<uint8_t>{};
  bool existed = std::filesystem::exists(setup_path, ignored);
  EXPECT_EQ(Run(), c.exit_code);
  EXPECT_NE(err.str().find(setup_path.string()), std::string::npos) << err.str();
  EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
  EXPECT_EQ(consoles_opened, 0);
  EXPECT_EQ(std::filesystem::exists(setup_path, ignored), existed);
  if (is_file) {
    EXPECT_EQ(ReadFileBytes(setup_path), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSetupFileTest,
    ::testing::Values(
        BadFileCase{"missing", [](const auto& path) { std::filesystem::remove(path); },
                    "No such file or directory", 2},
        BadFileCase{"empty", [](const auto& path) { WriteFileBytes(path, {}); },
                    "is 0 bytes long, shorter than a setup record of 14132 bytes", 100},
        BadFileCase{"one_byte_short",
                    [](const auto& path) {
                      // One byte less than the 14132 of a record gives the 14131 in the message,
                      // the closest length that must still be refused.
                      WriteFileBytes(path, std::vector<uint8_t>(SetupRecord::kSize - 1, 1));
                    },
                    "is 14131 bytes long", 100},
        BadFileCase{"a_folder",
                    [](const auto& path) {
                      std::filesystem::remove(path);
                      std::filesystem::create_directory(path);
                    },
                    "Is a directory", 5},
        // Nothing in the file's place may hold the program up.
        BadFileCase{"a_fifo",
                    [](const auto& path) {
                      std::filesystem::remove(path);
                      // A failed ASSERT here returns from the lambda only; the test body goes on
                      // with whatever is at the path.
                      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                    },
                    "not a regular file", 5},
        BadFileCase{"a_device",
                    [](const auto& path) {
                      std::filesystem::remove(path);
                      // /dev/zero never reaches an end of file, so a program that followed the
                      // link and read to the end would hang.
                      std::filesystem::create_symlink("/dev/zero", path);
                    },
                    "a symbolic link, not a file", 5},
        BadFileCase{"a_link_loop",
                    [](const auto& path) {
                      std::filesystem::remove(path);
                      std::filesystem::create_symlink(path, path);
                    },
                    "a symbolic link, not a file", 5},
        // A link in the file's place is never followed: what it points at is left alone.
        BadFileCase{"a_link_to_a_setup_record_elsewhere",
                    [](const auto& path) {
                      const std::filesystem::path real = path.string() + ".elsewhere";
                      // The target is a complete, valid record, so the link itself is the only
                      // ground for refusing it.
                      std::filesystem::rename(path, real);
                      std::filesystem::create_symlink(real, path);
                    },
                    "a symbolic link, not a file", 5}),
    CaseName);

TEST_F(SetupProgramTest, AReadOnlyFileIsRefusedBeforeAnyEdit) {
  // Permission bits do not stop root, so the open would succeed and the test would fail for the
  // wrong reason.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
  ::chmod(setup_path.c_str(), 0444);
  // The file can still be read with mode 0444, so a refusal before the console opens shows that
  // write access is asked for at the start.
  EXPECT_EQ(Run(), dos_error::kAccessDenied);
  EXPECT_NE(err.str().find("Permission denied"), std::string::npos) << err.str();
  EXPECT_EQ(consoles_opened, 0);
  EXPECT_EQ(ReadFileBytes(setup_path), original);
}

TEST_F(SetupProgramTest, ARecordThatCannotBeWrittenBackIsReported) {
  // SETUP.VTR goes away while the SysOp edits.
  terminal.Keys("G").Then([this] { std::filesystem::remove(setup_path); }).Keys("\x1bX\x03");
  // X fails to save and leaves the program running, so the Ctrl-C at the end of the script is what
  // ends it. The exit code is still that of the failed save, not kInterruptedExit.
  EXPECT_EQ(Run(), dos_error::kFileNotFound);
  EXPECT_NE(err.str().find(setup_path.string() + ": No such file or directory"), std::string::npos)
      << err.str();
  EXPECT_FALSE(std::filesystem::exists(setup_path)) << "the file is not created";
}

}  // namespace
}  // namespace vtr::testing
