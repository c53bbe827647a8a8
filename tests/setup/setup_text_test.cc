// The configuration as text: vantorra-setup --export FILE and --import FILE on SETUP.VTR in a
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/posix_file_system.h"
#include "setup/setup_program.h"
#include "setup_fixture.h"
#include "setup_program_fixture.h"
#include "support/temp_dir.h"

namespace vtr::testing {
namespace {

// Runs the setup program's export and import on a patterned SETUP.VTR in a temporary folder and
// judges them by the bytes left in that file, the exported text, the messages and the exit status.
// GoogleTest builds a new fixture for each test, so every test starts from its own folder and a
// fresh record. Import tests write board.txt by hand or edit an export, run the import, then
// compare SETUP.VTR with a copy of the original patched at the expected offsets. Refusal cases
// share one parameterised body, which expects the original bytes back.
class SetupTextTest : public SetupProgramFixture {
 protected:
  // The body runs once the members are built, in their order of declaration: `setup_path` is made
  // from `dir`, so `dir` must stay declared above it.
  SetupTextTest() { WriteFileBytes(setup_path, original); }

  // Both streams are emptied first, so after an export followed by an import, `out` and `err` hold
  // the import's messages only. Returns the program's exit status.
  int Run(const std::vector<std::string>& arguments) {
    out.str("");
    err.str("");
    return RunOn(files, dir.path(), arguments);
  }
  // A file that cannot be opened reads as an empty string, so a missing export shows up as a
  // failed search in the test.
  std::string ReadText(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // next Run. An existing file is replaced.
  void WriteText(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  // The exported text with the line of `field` replaced by `line`.
  std::string ExportedWith(const std::string& field, const std::string& line) {
    // EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_EQ(Run({"--export", "board.txt"}), 0) << err.str();
    std::string text = ReadText("board.txt");
    // The newline before and the " =" after tie the match to a whole field name at the start of a
    // line.
    const size_t at = text.find("\n" + field + " =");
    EXPECT_NE(at, std::string::npos) << field;
    // Both newlines around the old line are kept, so `line` is passed without one.
    text.replace(at + 1, text.find('\n', at + 1) - at - 1, line);
    return text;
  }

  PosixFileSystem files;
  TempDir dir;
  const std::filesystem::path setup_path = dir / "SETUP.VTR";
  const std::vector<uint8_t> original = BytesOf(PatternedSetup());
};

// Export then import gives SETUP.VTR back byte for byte, even with an over-long text length and
// bytes after the record; nothing is written at all.
TEST_F(SetupTextTest, ExportThenImportReproducesTheFileByteForByte) {
  std::vector<uint8_t> file = original;
  file[420] = 200;  // the first menu text's length byte, beyond its capacity of 60
  file.insert(file.end(), {9, 8, 7});
  WriteFileBytes(setup_path, file);
  ASSERT_EQ(Run({"--export", "board.txt"}), 0) << err.str();
  // Taken after the export, so it tests the import alone: equal bytes could also come from
  // rewriting the same content, an unchanged time could not.
  const auto written_before = std::filesystem::last_write_time(setup_path);
  ASSERT_EQ(Run({"--import", "board.txt"}), 0) << err.str();
  EXPECT_EQ(Differences(ReadFileBytes(setup_path), file), "");
  EXPECT_EQ(std::filesystem::last_write_time(setup_path), written_before);
  EXPECT_NE(out.str().find("nothing was written"), std::string::npos) << out.str();
  EXPECT_EQ(consoles_opened, 0);
}

// The text is commented and names every field the editors show, with its value.
TEST_F(SetupTextTest, TheExportNamesEveryEditedFieldWithItsValue) {
  std::vector<uint8_t> file = original;
  // Three 16-bit limits per game make 6 bytes: game 9, third colour, lies 6 * 9 + 2 * 2 = 58 bytes
  // in.
  PutWord(file, offset::kMaxWinnings + 6 * 9 + 2 * 2, 4321);  // Roulette, kilobytes
  file[offset::kMaxPlays + 5] = 77;                           // Draw Poker
  PutLongInt(file, offset::kExchangeRate + 4 * 3, 12);        // file points to kilobytes
  // Paths lie 51 bytes apart, so the third starts 102 bytes in.
  PutString(file, offset::kDropFilePath + 51 * 2, "/BBS/NODE3/DORINFO1.DEF");
  WriteFileBytes(setup_path, file);
  ASSERT_EQ(Run({"--export", "board.txt"}), 0) << err.str();
  const std::string text = ReadText("board.txt");
  // Searching backwards from position 0 can match only there, which makes this a "starts with"
  // test.
  EXPECT_EQ(text.rfind("# ", 0), 0u);
  // The record without the patches above supplies the values that were left alone.
  const SetupRecord setup = PatternedSetup();
  for (const std::string& line : {
           "games.roulette.max_winnings = " + std::to_string(setup.MaxWinnings[9][0]) + " " +
               std::to_string(setup.MaxWinnings[9][1]) + " 4321",
           std::string("games.draw_poker.max_plays = 77"),
           std::string("exchange.rate.file_points_to_kilobytes = 12"),
           std::string("paths.node3_drop_file = /BBS/NODE3/DORINFO1.DEF"),
           "chips.rate = " + std::to_string(setup.ChipRate[0]) + " " +
               std::to_string(setup.ChipRate[1]) + " " + std::to_string(setup.ChipRate[2]),
           "paths.users_dat = " + setup.BbsUserPath,
       }) {
    // With a newline on both sides the whole line must match: 77 would not pass for 774.
    EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << line << "\n" << text;
  }
  for (const char* name :
       {"bank.max_account", "bank.max_withdraw_per_day", "bank.max_deposit_per_day",
        "bank.monthly_interest_rate", "bank.max_loan", "bank.loan_ratio", "bank.birthday_gift",
        "exchange.max", "paths.renegade_dat", "games.black_jack.max_plays"}) {
    EXPECT_NE(text.find(std::string("\n") + name + " = "), std::string::npos) << name;
  }
}

// An import changes only the bytes of the fields whose values differ: another board's text
// brings its settings, and the menus, roulette colours and the day's bookkeeping stay as read.
TEST_F(SetupTextTest, AnImportChangesOnlyTheFieldsThatDiffer) {
  // The last added line has no blanks around its equals sign, a form the import must accept too.
  const std::string text = ExportedWith("games.poker.max_plays", "games.poker.max_plays = 200") +
                           "bank.loan_ratio = 1 2 3\npaths.users_dat = /srv/bbs/USERS.DAT\n"
                           "exchange.rate.kilobytes_to_minutes=65535\n";
  // The lines added after the export replace its own lines of the same fields.
  std::string edited = text;
  // The export's own lines must go, since a field named twice is refused. The first match is the
  // exported line, as the additions come after it.
  for (const char* field : {"\nbank.loan_ratio = ", "\npaths.users_dat = ",
                            "\nexchange.rate.kilobytes_to_minutes = "}) {
    const size_t at = edited.find(field);
    // Erases from after the preceding newline through the line's own newline, leaving no empty
    // line.
    edited.erase(at + 1, edited.find('\n', at + 1) - at);
  }
  WriteText("board.txt", edited);
  ASSERT_EQ(Run({"--import", "board.txt"}), 0) << err.str();
  std::vector<uint8_t> expected = original;
  expected[offset::kMaxPlays + 4] = 200;
  PutWord(expected, offset::kLoanRatio, 1);
  PutWord(expected, offset::kLoanRatio + 2, 2);
  PutWord(expected, offset::kLoanRatio + 4, 3);
  PutString(expected, offset::kBbsUserPath, "/srv/bbs/USERS.DAT");
  // Rates take 4 bytes each, so the fifth starts 16 bytes in.
  PutLongInt(expected, offset::kExchangeRate + 4 * 4, 65535);
  EXPECT_EQ(Differences(ReadFileBytes(setup_path), expected), "");
  EXPECT_NE(out.str().find("games.poker.max_plays"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("bank.loan_ratio"), std::string::npos) << out.str();
  // The report names changed fields only; this one was in the text with its old value.
  EXPECT_EQ(out.str().find("games.hi_lo"), std::string::npos) << out.str();
}

TEST_F(SetupTextTest, AFieldLeftOutKeepsItsValue) {
  // The comment and the empty line are passed over.
  WriteText("board.txt", "# only one field\n\ngames.hi_lo.max_plays = 3\n");
  ASSERT_EQ(Run({"--import", "board.txt"}), 0) << err.str();
  std::vector<uint8_t> expected = original;
  expected[offset::kMaxPlays + 1] = 3;
  EXPECT_EQ(Differences(ReadFileBytes(setup_path), expected), "");
}

// A text with a fault anywhere is refused whole: the line and the fault are named, SETUP.VTR is
// not touched, even by the good lines before it.
struct RefusedCase {
  const char* name;
  std::string line;
  // Matched as the start of the message after the line number, so a case may give only its
  // beginning.
  std::string problem;
};

class RefusedTextTest : public SetupTextTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTextTest, IsRefusedWholeWithItsLine) {
  // The case's line is the third. The valid second line would show in SETUP.VTR if lines were
  // applied as they are read, and it is also the first naming that AFieldNamedTwice repeats.
  WriteText("board.txt", "# a board\ngames.hi_lo.max_plays = 3\n" + GetParam().line + "\n");
  EXPECT_EQ(Run({"--import", "board.txt"}), kSetupCannotRun);
  EXPECT_EQ(ReadFileBytes(setup_path), original);
  EXPECT_NE(err.str().find("line 3: " + GetParam().problem), std::string::npos) << err.str();
  EXPECT_NE(err.str().find((dir / "board.txt").string()), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("was not changed"), std::string::npos) << err.str();
}

// Range cases sit just outside the limits: 65536 for a word, 256 for a byte, 51 characters for a
// path of 50.
INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedTextTest,
    ::testing::Values(
        RefusedCase{"WordAboveItsRange", "bank.max_loan = 1 65536 3",
                    "bank.max_loan: 65536 is not in 0-65535"},
        RefusedCase{"ByteAboveItsRange", "games.poker.max_plays = 256",
                    "games.poker.max_plays: 256 is not in 0-255"},
        RefusedCase{"InterestIsAByte", "bank.monthly_interest_rate = 1 300 2",
                    "bank.monthly_interest_rate: 300 is not in 0-255"},
        RefusedCase{"ANegativeNumber", "chips.rate = 1 -1 1", "chips.rate: -1 is not in 0-255"},
        RefusedCase{"NotANumber", "exchange.max = 1 2 lots", "exchange.max: lots is not in"},
        RefusedCase{"TooFewNumbers", "bank.max_account = 1 2",
                    "bank.max_account takes 3 numbers (0-65535)"},
        RefusedCase{"TooManyNumbers", "games.roulette.max_plays = 1 2",
                    "games.roulette.max_plays takes 1 number (0-255)"},
        RefusedCase{"AnUnknownField", "games.baccarat.max_plays = 1",
                    "no field is called \"games.baccarat.max_plays\""},
        RefusedCase{"AFieldNamedTwice", "games.hi_lo.max_plays = 4",
                    "games.hi_lo.max_plays is named twice"},
        RefusedCase{"NoEqualsSign", "games.hi_lo.max_plays 4", "not a \"name = value\" line"},
        RefusedCase{"APathWithABlank", "paths.users_dat = C:\\MY BBS\\USERS.DAT",
                    "paths.users_dat must be at most 50 characters without blanks"},
        RefusedCase{"APathTooLong", "paths.node1_drop_file = " + std::string(51, 'D'),
                    "paths.node1_drop_file must be at most 50 characters without blanks"}),
    CaseName);

// Control bytes that a text or a file name carries reach the SysOp's terminal as text, a caret
// and a letter, never raw: a name cannot clear the terminal or start an escape sequence there.
TEST_F(SetupTextTest, ControlBytesInATextOrAFileNameAreShownAsText) {
  WriteText("board.txt", "games.\x1b[2Jpoker\x07.max_plays = 1\n");
  EXPECT_EQ(Run({"--import", "board.txt"}), kSetupCannotRun);
  EXPECT_NE(err.str().find("no field is called \"games.^[[2Jpoker^G.max_plays\""),
            std::string::npos)
      << err.str();
  WriteText("board.txt", "chips.rate = 1 \x7f\x0d 1\n");
  EXPECT_EQ(Run({"--import", "board.txt"}), kSetupCannotRun);
  EXPECT_NE(err.str().find("chips.rate: ^?^M is not in 0-255"), std::string::npos) << err.str();
  EXPECT_EQ(Run({"--import", "no\x1b]0;title\x07.txt"}), 2);
  EXPECT_NE(err.str().find("no^[]0;title^G.txt: No such file or directory"), std::string::npos)
      << err.str();
  const std::string everything = out.str() + err.str();
  for (char c : everything) {
    EXPECT_FALSE((static_cast<unsigned char>(c) < 32 && c != '\n') || c == '\x7f')
        << "byte " << int(c) << " in " << everything;
  }
  EXPECT_EQ(ReadFileBytes(setup_path), original);
}

TEST_F(SetupTextTest, AMissingFileIsNamedWithTheSystemsReason) {
  EXPECT_EQ(Run({"--import", "absent.txt"}), 2);
  EXPECT_NE(err.str().find((dir / "absent.txt").string() + ": No such file or directory"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(ReadFileBytes(setup_path), original);

  // The second half turns to the export: without SETUP.VTR it must fail and leave no text file
  // behind.
  std::filesystem::remove(setup_path);
  EXPECT_EQ(Run({"--export", "board.txt"}), 2);
  EXPECT_NE(err.str().find(setup_path.string()), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(dir / "board.txt"));
}

}  // namespace
}  // namespace vtr::testing
