/*
 * Checks how a caller's name is read from a BBS drop file and which file belongs to a node. The
 * parameterised cases write their contents to a fresh temporary folder and read them back through
 * the real file system, while the node test only compares paths and needs no file on disk.
 */
#include "casino/drop_file.h"

#include <gtest/gtest.h>

#include "support/test_names.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

struct DropFileCase {
  // Doubles as the failure label and, passed through TestName, as the test's name, so it must
  // differ from case to case.
  const char* what;
  std::string contents;
  // Empty when the contents must yield no name.
  std::optional<std::string> name;
};

void PrintTo(const DropFileCase& c, std::ostream* out) { *out << c.what; }

// Ends the last line too, so a case without a final line end spells out its contents by hand.
std::string Lines(std::initializer_list<const char*> lines, const char* eol) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + eol;
  return text;
}

class DropFileNameTest : public ::testing::TestWithParam<DropFileCase> {
 protected:
  TempDir dir;
  PosixFileSystem files;
};

TEST_P(DropFileNameTest, LinesSevenAndEightNameTheLoggedInUser) {
  const DropFileCase& c = GetParam();
  WriteFileBytes(dir / "DORINFO1.DEF", std::vector<uint8_t>(c.contents.begin(), c.contents.end()));
  EXPECT_EQ(ReadDropFileName(files, dir / "DORINFO1.DEF"), c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropFileNameTest,
    ::testing::Values(
        DropFileCase{
            .what = "crlf",
            .contents = Lines({"B", "S", "O", "COM1", "2400", "0", "JOHN", "SMITH-JONES", "X"},
                              "\r\n"),
            .name = "JOHN SMITH-JONES"},
        DropFileCase{.what = "lf",
                     .contents = Lines({"B", "S", "O", "COM1", "2400", "0", "Mary", "Lou"}, "\n"),
                     .name = "MARY LOU"},
        DropFileCase{.what = "no line end after line 8",
                     .contents = "B\nS\nO\nCOM1\n2400\n0\n  mary  \r\n  lou \t",
                     .name = "MARY LOU"},
        DropFileCase{
            .what = "one-word name",
            .contents = Lines({"B", "S", "O", "COM1", "2400", "0", "SYSOP", "", "X"}, "\r\n"),
            .name = "SYSOP"},
        DropFileCase{.what = "seven lines only",
                     .contents = Lines({"B", "S", "O", "COM1", "2400", "0", "MARY"}, "\r\n"),
                     .name = std::nullopt},
        DropFileCase{.what = "empty", .contents = "", .name = std::nullopt},
        // Well-formed lines, then far more than any drop file holds: not taken as one.
        DropFileCase{
            .what = "far too large for a drop file",
            .contents = Lines({"B", "S", "O", "COM1", "2400", "0", "MARY", "LOU", "X"}, "\r\n") +
                        std::string(70000, 'A'),
            .name = std::nullopt}),
    [](const auto& info) { return TestName(info.param.what); });

TEST(DropFileRead, MissingFileOrFolderReadsAsNothing) {
  TempDir dir;
  PosixFileSystem files;
  EXPECT_EQ(ReadDropFileName(files, dir / "DORINFO1.DEF"), std::nullopt);
  // Here the path exists but is a folder, which must also give no name instead of an error.
  EXPECT_EQ(ReadDropFileName(files, dir.path()), std::nullopt);
}

using DropFileForTest = VisitFixture;

TEST_F(DropFileForTest, OnlyNodesOneToFourWithAPathHaveADropFile) {
  // Entry 0 belongs to node 1, so node 3 takes entry 2. Blanks count as no path, a relative path
  // is taken from the working folder, and an absolute one stays as it is.
  visit.setup.DropFilePath = {"DORINFO1.DEF", "   ", "/bbs/node3/DORINFO1.DEF", ""};
  struct Case {
    uint8_t node;
    std::optional<std::filesystem::path> path;
  };
  // Nodes 0 and 5 lie just outside the four entries.
  for (Case c : {Case{0, std::nullopt}, Case{1, dir / "DORINFO1.DEF"}, Case{2, std::nullopt},
                 Case{3, std::filesystem::path("/bbs/node3/DORINFO1.DEF")}, Case{4, std::nullopt},
                 Case{5, std::nullopt}}) {
    // The cast makes the trace show a number, since a uint8_t would print as a character.
    SCOPED_TRACE(int(c.node));
    visit.NodeNumber = c.node;
    EXPECT_EQ(DropFileFor(visit), c.path);
  }
}

}  // namespace
}  // namespace vtr::testing
