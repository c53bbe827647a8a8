/*
 * Checks what the door learns from a drop file and how a visit decides which typed names to
 * believe. The first half feeds texts in the three formats to ReadDropFile(), through real files,
 * or straight to ParseDropFile(), then looks at the names, level, minutes, birthday and line speed
 * that come out. The second half gives ChooseNameCheck() a node, an optional drop file argument
 * and the paths of SETUP.VTR, and looks at which check it picks. The parameterised suites are
 * driven by tables, so a new case is usually a new row.
 */
#include "board/drop_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "support/drop_files.h"
#include "support/result_matchers.h"
#include "support/test_names.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

// A file (or a folder) under a drop file's name, the names it vouches for and some it does not.
struct DropFileCase {
  const char* what;
  const char* file_name;
  std::optional<std::string> contents;  // nothing: a folder of that name
  std::vector<std::string> accepted;    // empty: the file vouches for nobody
  // Looked at only when accepted is not empty; a file that vouches for nobody is refused as a
  // whole.
  std::vector<std::string> refused;
};

// GoogleTest finds this by the type's namespace and prints the short description in place of the
// file's contents.
void PrintTo(const DropFileCase& c, std::ostream* os) { *os << c.what; }

// Puts the line end after each line, the last one included.
std::string Lines(std::initializer_list<std::string> lines, const char* eol) {
  std::string text;
  for (const std::string& line : lines) text += line + eol;
  return text;
}

// The first `count` lines of a text with CR LF line ends.
std::string FirstLines(const std::string& text, size_t count) {
  // Each round moves just past the next LF, so the CR before it stays with its line: one line of
  // "a\r\nb\r\n" ends at 3 and gives "a\r\n". The text must hold at least count line ends, because
  // npos + 1 wraps to 0 and the search would start over.
  size_t end = 0;
  for (size_t line = 0; line < count; ++line) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

// Makes 2048 bytes: all 256 values, eight times, each round in another order (round 0 begins 0, 1,
// 2, 3 and round 1 begins 1, 0, 3, 2). NUL, CR and LF are among them, so the reader meets line
// ends inside the rubbish.
std::string BinaryBytes() {
  std::string bytes;
  for (int round = 0; round < 8; ++round) {
    for (int byte = 0; byte < 256; ++byte) bytes += char(byte ^ round);
  }
  return bytes;
}

// Fits the first lines of a DORINFO1.DEF (a COM port on line 4, a baud rate on line 5) and of a
// DOOR32.SYS (numbers on lines 1, 2, 3 and 5): only the file's name can tell which it is.
const std::string kEitherFormat =
    Lines({"2", "5", "38400", "COM1", "1", "MARY LOU", "MARY", "LOU", "1", "1", "1"}, "\r\n");

// Each case gets a folder of its own, so the same file name can be used in many rows.
class DropFileTableTest : public ::testing::TestWithParam<DropFileCase> {
 protected:
  TempDir dir;
  PosixFileSystem files;
};

TEST_P(DropFileTableTest, VouchesOnlyForItsUsersRealNameAndHandle) {
  const DropFileCase& c = GetParam();
  std::filesystem::path path = dir / c.file_name;
  if (c.contents) {
    WriteFileBytes(path, std::vector<uint8_t>(c.contents->begin(), c.contents->end()));
  } else {
    // A folder under the drop file's name exists but cannot be read as a file; it has to end in a
    // problem like a bad file.
    std::filesystem::create_directory(path);
  }
  Result<DropFileUser> reading = ReadDropFile(files, path);
  // A refused file must also say why, since the problem is what can be reported.
  if (c.accepted.empty()) {
    EXPECT_FALSE(reading.ok());
    EXPECT_FALSE(reading.problem().empty());
    return;
  }
  ASSERT_THAT(reading, IsOk());
  // The names are given in upper case, whatever case the file has. The comparison is exact apart
  // from that: "MARY  LOU" with two blanks and "SYSOP " with one behind are refused.
  for (const std::string& name : c.accepted) EXPECT_TRUE(reading.value().Names(name)) << name;
  for (const std::string& name : c.refused) EXPECT_FALSE(reading.value().Names(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DropFileTableTest,
    ::testing::Values(
        DropFileCase{"DorInfoCrLf",
                     "DORINFO1.DEF",
                     DorInfoText("Mary", "Lou", "\r\n"),
                     {"MARY LOU"},
                     {"MARY", "LOU", "SYSOP", "MARY  LOU", ""}},
        DropFileCase{"DorInfoLfOneWordName",
                     "DORINFO1.DEF",
                     DorInfoText("Sysop", "", "\n"),
                     {"SYSOP"},
                     {"SYSOP ", "MARY LOU"}},
        DropFileCase{"DorInfoOfAnotherNodeTrailingBlanks",
                     "DORINFO3.DEF",
                     DorInfoText("  john \t", " smith-jones  ", "\r\n"),
                     {"JOHN SMITH-JONES"},
                     {"JOHN"}},
        DropFileCase{"DoorSysCrLf",
                     "DOOR.SYS",
                     DoorSysText("Mary Lou", "Lulu", "\r\n"),
                     {"MARY LOU", "LULU"},
                     {"SYSOP", "MARY", ""}},
        DropFileCase{"DoorSysLfTrailingBlanks",
                     "door.sys",
                     DoorSysText(" Mary Lou  ", "Lulu \t", "\n"),
                     {"MARY LOU", "LULU"},
                     {"LULU "}},
        // The older 31-line DOOR.SYS ends before the handle's line: only the full name counts.
        DropFileCase{"DoorSysOf31Lines",
                     "DOOR.SYS",
                     FirstLines(DoorSysText("John Smith-Jones", "Johnny", "\r\n"), 31),
                     {"JOHN SMITH-JONES"},
                     {"JOHNNY", ""}},
        DropFileCase{"Door32SysCrLf",
                     "DOOR32.SYS",
                     Door32SysText("Mary Lou", "Lulu", "\r\n"),
                     {"MARY LOU", "LULU"},
                     {"SYSOP", "7", ""}},
        DropFileCase{"Door32SysLfTrailingBlanksNoLastLineEnd",
                     "door32.sys",
                     Door32SysText("mary lou ", " lulu", "\n") + "extra line without an end",
                     {"MARY LOU", "LULU"},
                     {"MARY LOU "}},
        DropFileCase{"Door32SysWithoutAHandle",
                     "DOOR32.SYS",
                     Door32SysText("Mary Lou", "", "\n"),
                     {"MARY LOU"},
                     {""}},
        // Recognised by the contents, whatever the file is called.
        DropFileCase{"Door32SysUnderAnotherName",
                     "NODE7.DAT",
                     Door32SysText("Mary Lou", "Lulu", "\r\n"),
                     {"MARY LOU", "LULU"},
                     {"SYSOP"}},
        DropFileCase{"EitherFormatNamedDoor32Sys",
                     "DOOR32.SYS",
                     kEitherFormat,
                     {"MARY LOU", "MARY"},
                     {"LOU"}},
        DropFileCase{"EitherFormatNamedDorInfo",
                     "DORINFO2.DEF",
                     kEitherFormat,
                     {"MARY LOU"},
                     {"MARY", "LOU"}},
        DropFileCase{"EitherFormatUnderAnotherName", "NODE.TXT", kEitherFormat, {}, {}},
        DropFileCase{"DorInfoCutShortBeforeTheLastName",
                     "DORINFO1.DEF",
                     FirstLines(DorInfoText("Mary", "Lou", "\r\n"), 7),
                     {},
                     {}},
        DropFileCase{"DoorSysCutShortBeforeTheName",
                     "DOOR.SYS",
                     FirstLines(DoorSysText("Mary Lou", "Lulu", "\r\n"), 9),
                     {},
                     {}},
        DropFileCase{"Door32SysCutShortBeforeTheName",
                     "DOOR32.SYS",
                     FirstLines(Door32SysText("Mary Lou", "Lulu", "\r\n"), 5),
                     {},
                     {}},
        DropFileCase{"Door32SysCutShortBeforeTheHandle",
                     "DOOR32.SYS",
                     FirstLines(Door32SysText("Mary Lou", "Lulu", "\r\n"), 6),
                     {},
                     {}},
        DropFileCase{"NamesNobody", "DOOR32.SYS", Door32SysText("", "", "\r\n"), {}, {}},
        DropFileCase{"Empty", "DOOR32.SYS", "", {}, {}},
        DropFileCase{"Binary", "DOOR.SYS", BinaryBytes(), {}, {}},
        DropFileCase{
            "PlainText",
            "DOOR32.SYS",
            Lines({"Dear SysOp,", "this", "is", "not", "a", "Mary Lou", "Lulu", "x", "y", "z", "w"},
                  "\r\n"),
            {},
            {}},
        DropFileCase{"AFolder", "DOOR32.SYS", std::nullopt, {}, {}},
        // Well-formed lines, then far more than any drop file holds: not taken as one.
        DropFileCase{"FarTooLarge",
                     "DORINFO1.DEF",
                     DorInfoText("Mary", "Lou", "\r\n") + std::string(70000, 'A'),
                     {},
                     {}}),
    [](const auto& info) { return std::string(info.param.what); });

// The file is never created; a missing file is an ordinary problem with a fixed text, not an
// exception.
TEST(DropFileRead, AMissingFileVouchesForNobody) {
  TempDir dir;
  PosixFileSystem files;
  Result<DropFileUser> reading = ReadDropFile(files, dir / "DOOR32.SYS");
  EXPECT_FALSE(reading.ok());
  EXPECT_EQ(reading.problem(), "cannot be opened");
}

TEST(DropFileRead, TheFormatIsTold) {
  // The name X fits no format, so the contents alone have to decide in these three calls.
  EXPECT_EQ(ParseDropFile(DorInfoText("A", "B", "\n"), "X").value().format,
            DropFileFormat::kDorInfo);
  EXPECT_EQ(ParseDropFile(DoorSysText("A", "B", "\n"), "X").value().format,
            DropFileFormat::kDoorSys);
  EXPECT_EQ(ParseDropFile(Door32SysText("A", "B", "\n"), "X").value().format,
            DropFileFormat::kDoor32Sys);
}

// Besides the names: the caller's security level and minutes left in every format, the BBS
// software in DOOR32.SYS, and nothing for a line that is no whole number or is missing.
TEST(DropFileRead, TellsTheLevelTheMinutesAndTheSoftware) {
  // The numbers are text here because they are written into the file as they stand, which lets the
  // second half put words and signs in their place.
  const DropFileCaller caller{.first_name = "Mary",
                              .last_name = "Lou",
                              .handle = "Lulu",
                              .security_level = "110",
                              .minutes_left = "126",
                              .software = "Synchronet 3.20a"};
  for (const std::string& text :
       {DorInfoText(caller, "\r\n"), DoorSysText(caller, "\n"), Door32SysText(caller, "\r\n")}) {
    Result<DropFileUser> reading = ParseDropFile(text, "X");
    ASSERT_THAT(reading, IsOk());
    EXPECT_EQ(reading.value().security_level, 110u);
    EXPECT_EQ(reading.value().minutes_left, 126u);
  }
  EXPECT_EQ(ParseDropFile(Door32SysText(caller, "\n"), "X").value().software, "Synchronet 3.20a");
  // DOOR.SYS gives no software, so the field stays empty although the caller has one set.
  EXPECT_EQ(ParseDropFile(DoorSysText(caller, "\n"), "X").value().software, "");

  // Changes a copy, so the other fields stay good and only the two bad values can be the reason
  // for a missing number.
  DropFileCaller unusable = caller;
  unusable.security_level = "high";
  unusable.minutes_left = "-3";
  Result<DropFileUser> reading = ParseDropFile(DorInfoText(unusable, "\n"), "X");
  // A level or time that cannot be used does not spoil the file: the names still count, and just
  // these two values are left out. "-3" gives nothing rather than a wrapped unsigned number.
  ASSERT_TRUE(reading.ok());
  EXPECT_EQ(reading.value().security_level, std::nullopt);
  EXPECT_EQ(reading.value().minutes_left, std::nullopt);
}

// One birthday line as it stands in the file, and what the reader must make of it; an empty result
// means no date was taken.
struct BirthdayCase {
  const char* name;
  const char* line;
  const char* birthday;
};

// DOOR.SYS's birthday as the user record keeps it (MM-DD-YY), or nothing for what is no date.
TEST(DropFileRead, TheBirthdayOfADoorSysIsTakenAsMonthDayYear) {
  // Slashes and dashes both separate the fields, a four-digit year keeps its last two digits, and
  // short fields are filled with a zero: 1/2/3 becomes 01-02-03. A month of 13, a missing year or
  // letters give an empty birthday, and the file itself is still read.
  for (BirthdayCase c : {BirthdayCase{"Slashes", "12/24/70", "12-24-70"},
                         {"FourDigitYear", "12-24-1970", "12-24-70"},
                         {"OneDigitFields", "1/2/3", "01-02-03"},
                         {"NoSuchMonth", "13/01/70", ""},
                         {"NoYear", "12/24", ""},
                         {"Letters", "Dec/24/70", ""},
                         {"Empty", "", ""}}) {
    DropFileCaller caller{.first_name = "Mary", .handle = "Lulu", .birthday = c.line};
    EXPECT_EQ(ParseDropFile(DoorSysText(caller, "\r\n"), "X").value().birthday, c.birthday)
        << c.name;
  }
  // DORINFO1.DEF yields no birthday, so the field is empty there too.
  EXPECT_EQ(ParseDropFile(DorInfoText("Mary", "Lou", "\n"), "X").value().birthday, "");
}

// The name a board of the door's own users knows: the handle, else the real name.
TEST(DropFileRead, TheKnownNameIsTheHandleWhereThereIsOne) {
  // The result is in upper case even though the file says Lulu, so it can be compared with a typed
  // name directly.
  EXPECT_EQ(ParseDropFile(Door32SysText("Mary Lou", "Lulu", "\n"), "X").value().KnownName(),
            "LULU");
  EXPECT_EQ(ParseDropFile(Door32SysText("Mary Lou", "", "\n"), "X").value().KnownName(),
            "MARY LOU");
  // This format gives no handle, so the joined first and last name is used.
  EXPECT_EQ(ParseDropFile(DorInfoText("Mary", "Lou", "\n"), "X").value().KnownName(), "MARY LOU");
}

// The line speed each format gives, and whether it is a slow line (9600 bit/s or less; 0 is a
// local or telnet caller).
struct LineSpeedCase {
  const char* what;
  // The function that writes the format under test. These functions have overloads; this type
  // selects the one that takes a whole DropFileCaller.
  std::string (*text)(const DropFileCaller&, const char*);
  std::string speed;
  // No value when the line is not a whole number, which is different from a speed of 0.
  std::optional<uint32_t> line_speed;
  bool slow;
};

void PrintTo(const LineSpeedCase& c, std::ostream* os) { *os << c.what; }

class DropFileLineSpeedTest : public ::testing::TestWithParam<LineSpeedCase> {};

// One test serves three formats: the caller is the same, and the function in the case puts the
// speed on the line where that format keeps it.
TEST_P(DropFileLineSpeedTest, IsReadFromTheFormatsOwnLine) {
  const LineSpeedCase& c = GetParam();
  DropFileCaller caller{.first_name = "MARY", .last_name = "LOU", .line_speed = c.speed};
  Result<DropFileUser> user = ParseDropFile(c.text(caller, "\r\n"), "X");
  ASSERT_TRUE(user.ok());
  EXPECT_EQ(user.value().line_speed, c.line_speed);
  EXPECT_EQ(user.value().OnSlowLine(), c.slow);
}

// 9600 and 9601 stand on the two sides of the limit. "2400BPS" is not read as 2400: it gives no
// speed, and an unknown speed does not count as slow.
INSTANTIATE_TEST_SUITE_P(
    Speeds, DropFileLineSpeedTest,
    ::testing::Values(LineSpeedCase{"DorInfo2400", DorInfoText, "2400", 2400, true},
                      LineSpeedCase{"DorInfo14400", DorInfoText, "14400", 14400, false},
                      LineSpeedCase{"DoorSys9600", DoorSysText, "9600", 9600, true},
                      LineSpeedCase{"DoorSys9601", DoorSysText, "9601", 9601, false},
                      LineSpeedCase{"DoorSysLocal", DoorSysText, "0", 0, false},
                      LineSpeedCase{"Door32Sys1200", Door32SysText, "1200", 1200, true},
                      LineSpeedCase{"Door32SysTelnet", Door32SysText, "0", 0, false},
                      LineSpeedCase{"NoWholeNumber", DorInfoText, "2400BPS", std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.what); });

// How a visit checks the typed name, from the command line and SETUP.VTR's paths.
struct NameCheckCase {
  const char* what;
  bool board_has_drop_files;  // SETUP.VTR: NODE1/DORINFO1.DEF ... NODE4/DORINFO1.DEF
  // Text, as it comes from the command line, so that cases can give words, blanks or nothing.
  std::string node;
  // No value means that the argument was not given; an empty string means that it was given and is
  // empty. The two lead to different checks.
  std::optional<std::string> drop_file;
  NameCheck::Kind kind;
  std::string path;  // for kDropFile: relative to the working folder unless absolute
};

void PrintTo(const NameCheckCase& c, std::ostream* os) { *os << c.what; }

// Uses the visit of VisitFixture and sets its setup and arguments directly; no drop file is
// written, since choosing the check does not need one to exist.
class NameCheckTest : public VisitFixture, public ::testing::WithParamInterface<NameCheckCase> {};

TEST_P(NameCheckTest, FollowsTheCommandLineThenSetup) {
  const NameCheckCase& c = GetParam();
  if (c.board_has_drop_files) {
    // The blanks around node 2's path are there on purpose: the expected path has none. Node 3's
    // path is absolute and must not be put under the working folder.
    visit.setup.DropFilePath = {"NODE1/DORINFO1.DEF", " NODE2/DORINFO1.DEF ",
                                "/bbs/node3/DORINFO1.DEF", "NODE4/DORINFO1.DEF"};
  }
  visit.arguments = {c.node, c.drop_file};
  NameCheck check = ChooseNameCheck(visit);
  EXPECT_EQ(check.kind, c.kind);
  if (c.kind == NameCheck::Kind::kDropFile) {
    std::filesystem::path expected(c.path);
    // Relative paths are expected under the fixture's folder, absolute ones unchanged.
    EXPECT_EQ(check.drop_file, expected.is_absolute() ? expected : dir / c.path);
  }
  // A reason must be there exactly when every name is refused; the other two kinds leave it empty.
  EXPECT_EQ(check.reason.empty(), c.kind != NameCheck::Kind::kRefuseEveryName) << check.reason;
}

using Kind = NameCheck::Kind;

// A drop file argument wins over SETUP.VTR and works with a node that is no number or above 4.
// Without it, a board with drop files needs a node from 1 to 4: "04" is node 4, "2X" is not node
// 2, and 257 must not become 1 as it would in a single byte. A board without drop files trusts the
// typed name whatever the node is, but an empty argument still refuses, since a drop file was
// asked for and not named.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameCheckTest,
    ::testing::Values(
        NameCheckCase{"Node1", true, "1", {}, Kind::kDropFile, "NODE1/DORINFO1.DEF"},
        NameCheckCase{"Node2PathTrimmed", true, "2", {}, Kind::kDropFile, "NODE2/DORINFO1.DEF"},
        NameCheckCase{
            "Node3AbsolutePath", true, "3", {}, Kind::kDropFile, "/bbs/node3/DORINFO1.DEF"},
        NameCheckCase{"Node4LeadingZero", true, "04", {}, Kind::kDropFile, "NODE4/DORINFO1.DEF"},
        NameCheckCase{"Node0", true, "0", {}, Kind::kRefuseEveryName, ""},
        NameCheckCase{"Node5", true, "5", {}, Kind::kRefuseEveryName, ""},
        NameCheckCase{"Node257DoesNotWrapToNode1", true, "257", {}, Kind::kRefuseEveryName, ""},
        NameCheckCase{"NodeX", true, "x", {}, Kind::kRefuseEveryName, ""},
        NameCheckCase{"Node2X", true, "2X", {}, Kind::kRefuseEveryName, ""},
        NameCheckCase{"NoArgument", true, "", {}, Kind::kRefuseEveryName, ""},
        NameCheckCase{"ArgumentOverridesSetup", true, "1", "door32.sys", Kind::kDropFile,
                      "door32.sys"},
        NameCheckCase{"ArgumentOnNode7", true, "7", "/bbs/node7/DOOR32.SYS", Kind::kDropFile,
                      "/bbs/node7/DOOR32.SYS"},
        NameCheckCase{"ArgumentWithANodeThatIsNoNumber", true, "x", "DOOR.SYS", Kind::kDropFile,
                      "DOOR.SYS"},
        NameCheckCase{"ArgumentOnALocalBoard", false, "7", "DOOR.SYS", Kind::kDropFile, "DOOR.SYS"},
        NameCheckCase{"EmptyArgument", false, "1", "", Kind::kRefuseEveryName, ""},
        NameCheckCase{"LocalPlayNode1", false, "1", {}, Kind::kTrustTypedName, ""},
        NameCheckCase{"LocalPlayNodeX", false, "x", {}, Kind::kTrustTypedName, ""},
        NameCheckCase{"LocalPlayNoArgument", false, "", {}, Kind::kTrustTypedName, ""}),
    [](const auto& info) { return std::string(info.param.what); });

using DropFileBoardTest = VisitFixture;

// One path is enough to make this a board with drop files. Node 1 has none of its own, and falling
// back to trusting the typed name would let a caller there use another player's name.
TEST_F(DropFileBoardTest, ABoardWithOneDropFileRefusesTheOtherNodes) {
  // Index 2 is node 3.
  visit.setup.DropFilePath = {"", "", "NODE3/DOOR.SYS", ""};
  visit.arguments.node = "1";
  NameCheck check = ChooseNameCheck(visit);
  EXPECT_EQ(check.kind, Kind::kRefuseEveryName);
  EXPECT_EQ(check.reason,
            "SETUP.VTR names drop files, but none for node 1 (nodes 1-4 only), and the command "
            "line gives none");
  // With the one path blanked out, no node has a drop file, so the same visit now counts as local
  // play.
  visit.setup.DropFilePath[2] = "   ";
  EXPECT_EQ(ChooseNameCheck(visit).kind, Kind::kTrustTypedName) << "blanks name no file";
}

}  // namespace
}  // namespace vtr::testing
