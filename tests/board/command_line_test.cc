/*
 * Checks how the door reads its command line and settles the caller's character set.
 * ParseCommandLine splits the words into positional arguments, options and a status for the flags,
 * and the first table compares all three for each line. The usage text is searched for its entries
 * and measured for width. The last table feeds a parsed character set flag and an environment
 * variable to ChooseDoorCharset, which decides between them.
 */
#include "board/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/result_matchers.h"
#include "support/test_names.h"

namespace vtr {
namespace {

using testing::FailsWith;
using testing::IsOk;
using testing::TestName;

// The words after the program's path, and what the door takes from them.
struct LineCase {
  // Also becomes the test's name through TestName, so no two rows may end up with the same one:
  // GoogleTest rejects duplicates within a suite.
  const char* what;
  std::vector<std::string> words;
  // A plain string, so a line without a node is expected as "".
  std::string node;
  // Unset when the line has no second word, but "" when that word is there and empty; the two must
  // stay distinct.
  std::optional<std::string> drop_file = std::nullopt;
  std::optional<Charset> charset = std::nullopt;
  bool telnet = false;
  // Empty means that the flags must parse; otherwise it is the message of the expected failure.
  std::string problem = "";
  bool compact = false;
  // The default stands for a line with neither --local nor --remote.
  TerminalRole role = TerminalRole::kAsTheVisitNeeds;
  // Optional so that a balance of 0 differs from a flag that was not given.
  std::optional<uint64_t> minute_bank = std::nullopt;
  std::optional<uint64_t> credits = std::nullopt;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }

// Designated initializers must follow the order of the fields in LineCase, and fields left out
// keep their defaults. The failing rows still name a node: in "--credits -5 3" the -5 is consumed
// as the flag's value despite its dash, so the node is 3. "--local-ish" must be unknown, which
// rules out matching flags by their beginning.
const LineCase kLineCases[] = {
    {.what = "nothing", .words = {}, .node = ""},
    {.what = "node only", .words = {"3"}, .node = "3"},
    {.what = "node and drop file",
     .words = {"7", "/bbs/node7/DOOR32.SYS"},
     .node = "7",
     .drop_file = "/bbs/node7/DOOR32.SYS"},
    {.what = "further words are not read",
     .words = {"7", "DOOR.SYS", "extra"},
     .node = "7",
     .drop_file = "DOOR.SYS"},
    {.what = "an empty drop file stays empty", .words = {"1", ""}, .node = "1", .drop_file = ""},
    {.what = "utf8 before the node",
     .words = {"--utf8", "2"},
     .node = "2",
     .charset = Charset::kUtf8},
    {.what = "cp437 between node and drop file",
     .words = {"2", "--cp437", "DOOR.SYS"},
     .node = "2",
     .drop_file = "DOOR.SYS",
     .charset = Charset::kCp437},
    {.what = "the last character set flag counts",
     .words = {"--utf8", "--cp437", "1"},
     .node = "1",
     .charset = Charset::kCp437},
    {.what = "telnet after the drop file",
     .words = {"4", "D.SYS", "--telnet"},
     .node = "4",
     .drop_file = "D.SYS",
     .telnet = true},
    {.what = "a double dash ends the flags",
     .words = {"--cp437", "--", "--utf8", "X"},
     .node = "--utf8",
     .drop_file = "X",
     .charset = Charset::kCp437},
    {.what = "a single dash word is a node", .words = {"-1"}, .node = "-1"},
    {.what = "remote before the node",
     .words = {"--remote", "4"},
     .node = "4",
     .role = TerminalRole::kCaller},
    {.what = "local after the drop file",
     .words = {"4", "DOOR32.SYS", "--local"},
     .node = "4",
     .drop_file = "DOOR32.SYS",
     .role = TerminalRole::kLocalScreen},
    {.what = "the last terminal flag counts",
     .words = {"--local", "--remote", "1"},
     .node = "1",
     .role = TerminalRole::kCaller},
    {.what = "compact after the drop file",
     .words = {"2", "DOOR.SYS", "--compact"},
     .node = "2",
     .drop_file = "DOOR.SYS",
     .compact = true},
    {.what = "Synchronet's balances before the node",
     .words = {"--minute-bank", "120", "--credits", "5242880", "3", "/sbbs/node3/DOOR32.SYS"},
     .node = "3",
     .drop_file = "/sbbs/node3/DOOR32.SYS",
     .minute_bank = 120,
     .credits = 5242880},
    {.what = "a balance after an equals sign",
     .words = {"3", "--credits=0"},
     .node = "3",
     .credits = 0},
    {.what = "an empty minute bank as Synchronet fills it",
     .words = {"--minute-bank", "0", "3"},
     .node = "3",
     .minute_bank = 0},
    {.what = "a balance that is no whole number",
     .words = {"--credits", "-5", "3"},
     .node = "3",
     .problem = "the flag '--credits' needs a whole number, not '-5'"},
    {.what = "a balance flag at the end of the line",
     .words = {"3", "--minute-bank"},
     .node = "3",
     .problem = "the flag '--minute-bank' needs a whole number, not ''"},
    {.what = "a flag without a value given one",
     .words = {"3", "--compact=1"},
     .node = "3",
     .problem = "the flag '--compact' takes no value"},
    {.what = "an unknown flag",
     .words = {"1", "--utf-8"},
     .node = "1",
     .problem = "unknown flag '--utf-8'"},
    {.what = "the first unknown flag is named",
     .words = {"--local-ish", "--nope"},
     .node = "",
     .problem = "unknown flag '--local-ish'"},
};

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, SortsFlagsFromTheNodeAndDropFile) {
  const LineCase& c = GetParam();
  // The program's path comes first, as in argv, and must be skipped: with no further words the
  // node is still empty.
  std::vector<std::string> arguments = {"/usr/local/bin/vantorra"};
  arguments.insert(arguments.end(), c.words.begin(), c.words.end());
  CommandLine line = ParseCommandLine(arguments);
  EXPECT_EQ(line.arguments.node, c.node);
  EXPECT_EQ(line.arguments.drop_file, c.drop_file);
  EXPECT_EQ(line.options.charset, c.charset);
  EXPECT_EQ(line.options.telnet, c.telnet);
  if (c.problem.empty()) {
    EXPECT_THAT(line.flags, IsOk());
  } else {
    EXPECT_THAT(line.flags, FailsWith(c.problem));
  }
  // These run for failing lines too, so a rejected flag must not take effect: "--compact=1"
  // reports a problem and leaves compact false.
  EXPECT_EQ(line.options.compact, c.compact);
  EXPECT_EQ(line.options.role, c.role);
  EXPECT_EQ(line.options.minute_bank, c.minute_bank);
  EXPECT_EQ(line.options.credits, c.credits);
}

INSTANTIATE_TEST_SUITE_P(Words, CommandLineTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return TestName(info.param.what); });

// Help is asked for behind a node and version without any node, and each must leave the other
// unset.
TEST(CommandLineFlags, HelpAndVersionAreAskedForAnywhere) {
  CommandLine help = ParseCommandLine({"vantorra", "1", "--help"});
  EXPECT_TRUE(help.options.help);
  EXPECT_FALSE(help.options.version);
  CommandLine version = ParseCommandLine({"vantorra", "--version"});
  EXPECT_TRUE(version.options.version);
  EXPECT_FALSE(version.options.help);
}

TEST(CommandLineFlags, HelpListsEveryFlagAndVariable) {
  std::string usage = DoorUsage();
  for (const char* name : {"--utf8", "--cp437", "--local", "--remote", "--telnet", "--help",
                           "--version", "--minute-bank N", "--credits N", "VANTORRA_UTF8",
                           "VANTORRA_IDLE_MINUTES", "OUTBUFF", "RASEM", "QM_DEBUG"}) {
    // The line break and two blanks in front pin each name to the start of its own entry, and the
    // blank behind keeps a longer name from passing for a shorter one.
    EXPECT_NE(usage.find(std::string("\n  ") + name + " "), std::string::npos) << name;
  }
  EXPECT_TRUE(usage.starts_with("Usage: vantorra NODE [DROPFILE]\n"));
  EXPECT_EQ(usage.back(), '\n');
  // Every line fits a terminal of 80 columns.
  size_t start = 0;
  while (start < usage.size()) {
    size_t end = usage.find('\n', start);
    // Counts bytes without the line break, which equals columns as long as the text is plain
    // ASCII. A line of exactly 80 still passes.
    EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
    start = end + 1;
  }
}

// The caller's character set: the flag first, then VANTORRA_UTF8, then code page 437.
struct CharsetCase {
  const char* what;
  // Unset when the line carries no character set flag, which leaves the decision to the variable.
  std::optional<Charset> flag;
  // Unset means that the variable does not exist, as opposed to having a value that can not be
  // understood.
  std::optional<std::string> variable;
  Charset chosen;
};

void PrintTo(const CharsetCase& c, std::ostream* os) { *os << c.what; }

// The flag is set against the variable in both directions, utf8 over "0" and cp437 over "yes", so
// neither result could come from the variable. An unclear value such as "maybe" counts as if the
// variable were not set.
const CharsetCase kCharsetCases[] = {
    {"neither", std::nullopt, std::nullopt, Charset::kCp437},
    {"variable on", std::nullopt, "1", Charset::kUtf8},
    {"variable off", std::nullopt, "off", Charset::kCp437},
    {"variable unclear", std::nullopt, "maybe", Charset::kCp437},
    {"utf8 flag over variable off", Charset::kUtf8, "0", Charset::kUtf8},
    {"cp437 flag over variable on", Charset::kCp437, "yes", Charset::kCp437},
    {"utf8 flag alone", Charset::kUtf8, std::nullopt, Charset::kUtf8},
};

class DoorCharsetTest : public ::testing::TestWithParam<CharsetCase> {};

TEST_P(DoorCharsetTest, FlagThenVariableThenCodePage437) {
  const CharsetCase& c = GetParam();
  DoorOptions options;
  options.charset = c.flag;
  // Answers for VANTORRA_UTF8 alone and never asks the real environment, so the machine running
  // the tests can not sway the result.
  Environment environment = [&c](std::string_view name) -> std::optional<std::string> {
    return name == "VANTORRA_UTF8" ? c.variable : std::nullopt;
  };
  EXPECT_EQ(ChooseDoorCharset(options, environment), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Choices, DoorCharsetTest, ::testing::ValuesIn(kCharsetCases),
                         [](const auto& info) { return TestName(info.param.what); });

}  // namespace
}  // namespace vtr
