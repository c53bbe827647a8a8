/*
 * Feeds word lists to the door's command line parser and compares the node, drop file, options and
 * problem text that come back. Flags may stand anywhere among the words, so the cases mix their
 * positions and check that the words left over still fill node and drop file in order. A second
 * table checks how the character set is chosen from the parsed flag and one environment variable.
 * The usage text is tested for its entries and its line width.
 */
#include "casino/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/test_names.h"

namespace vtr {
namespace {

using testing::TestName;

// The words after the program's path, and what the door takes from them.
struct LineCase {
  const char* what;
  std::vector<std::string> words;
  // Empty when no word is left for the node, as with no words at all or unknown flags alone.
  std::string node;
  // No value means that no second word was given; an empty string means that the word was there
  // but empty. The two compare unequal, so the cases keep them apart.
  std::optional<std::string> drop_file;
  // The cases fill the fields by position, so one that sets a later field must spell out those
  // before it: a role needs charset, problem and compact first.
  std::optional<Charset> charset = std::nullopt;
  // Stays empty when every flag is known.
  std::string problem = "";
  bool compact = false;
  TerminalRole role = TerminalRole::kAsTheVisitNeeds;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }

// A word is a flag only if it starts with two dashes and comes before a bare "--". In {"--cp437",
// "--", "--utf8", "X"} the first sets the character set, "--" is dropped, and "--utf8" and "X"
// become node and drop file.
const LineCase kLineCases[] = {
    {"nothing", {}, "", std::nullopt},
    {"node only", {"3"}, "3", std::nullopt},
    {"node and drop file", {"7", "/bbs/node7/DOOR32.SYS"}, "7", "/bbs/node7/DOOR32.SYS"},
    {"further words are not read", {"7", "DOOR.SYS", "extra"}, "7", "DOOR.SYS"},
    {"an empty drop file stays empty", {"1", ""}, "1", ""},
    {"utf8 before the node", {"--utf8", "2"}, "2", std::nullopt, Charset::kUtf8},
    {"cp437 between node and drop file",
     {"2", "--cp437", "DOOR.SYS"},
     "2",
     "DOOR.SYS",
     Charset::kCp437},
    {"the last character set flag counts",
     {"--utf8", "--cp437", "1"},
     "1",
     std::nullopt,
     Charset::kCp437},
    {"a double dash ends the flags",
     {"--cp437", "--", "--utf8", "X"},
     "--utf8",
     "X",
     Charset::kCp437},
    {"a single dash word is a node", {"-1"}, "-1", std::nullopt},
    {"remote before the node",
     {"--remote", "4"},
     "4",
     std::nullopt,
     std::nullopt,
     "",
     false,
     TerminalRole::kCaller},
    {"local after the drop file",
     {"4", "DOOR32.SYS", "--local"},
     "4",
     "DOOR32.SYS",
     std::nullopt,
     "",
     false,
     TerminalRole::kLocalScreen},
    {"the last terminal flag counts",
     {"--local", "--remote", "1"},
     "1",
     std::nullopt,
     std::nullopt,
     "",
     false,
     TerminalRole::kCaller},
    {"compact after the drop file",
     {"2", "DOOR.SYS", "--compact"},
     "2",
     "DOOR.SYS",
     std::nullopt,
     "",
     true},
    {"an unknown flag",
     {"1", "--utf-8"},
     "1",
     std::nullopt,
     std::nullopt,
     "unknown flag '--utf-8'"},
    {"the first unknown flag is named",
     {"--local-ish", "--nope"},
     "",
     std::nullopt,
     std::nullopt,
     "unknown flag '--local-ish'"},
};

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, SortsFlagsFromTheNodeAndDropFile) {
  const LineCase& c = GetParam();
  // The parser expects the program's path as its first element, so the words of a case begin at
  // the second.
  std::vector<std::string> arguments = {"/usr/local/bin/vantorra"};
  arguments.insert(arguments.end(), c.words.begin(), c.words.end());
  CommandLine line = ParseCommandLine(arguments);
  EXPECT_EQ(line.arguments.node, c.node);
  EXPECT_EQ(line.arguments.drop_file, c.drop_file);
  EXPECT_EQ(line.options.charset, c.charset);
  EXPECT_EQ(line.problem, c.problem);
  EXPECT_EQ(line.options.compact, c.compact);
  EXPECT_EQ(line.options.role, c.role);
}

// GoogleTest wants unique test names without spaces, so the descriptions go through TestName.
INSTANTIATE_TEST_SUITE_P(Words, CommandLineTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return TestName(info.param.what); });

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
  for (const char* name :
       {"--utf8", "--cp437", "--local", "--remote", "--help", "--version", "VANTORRA_UTF8",
        "VANTORRA_IDLE_MINUTES", "OUTBUFF", "RASEM", "QM_DEBUG"}) {
    // The line break and two spaces before the name, and the space after it, match only an entry
    // that starts its own line, not a mention inside other text.
    EXPECT_NE(usage.find(std::string("\n  ") + name + " "), std::string::npos) << name;
  }
  EXPECT_TRUE(usage.starts_with("Usage: vantorra NODE [DROPFILE]\n"));
  EXPECT_EQ(usage.back(), '\n');
  // Every line fits a terminal of 80 columns.
  size_t start = 0;
  while (start < usage.size()) {
    size_t end = usage.find('\n', start);
    // The difference leaves out the line break: 80 characters pass, 81 fail.
    EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
    start = end + 1;
  }
}

// The caller's character set: the flag first, then VANTORRA_UTF8, then code page 437.
struct CharsetCase {
  const char* what;
  std::optional<Charset> flag;
  std::optional<std::string> variable;
  Charset chosen;
};

void PrintTo(const CharsetCase& c, std::ostream* os) { *os << c.what; }

// The last word on precedence comes from the pairs that disagree: a flag wins over the variable in
// both directions. An unclear value such as "maybe" counts like an unset one.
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
  // Stands in for the process environment, so the machine's own variables cannot change the
  // result; every other name reads as unset.
  Environment environment = [&c](std::string_view name) -> std::optional<std::string> {
    return name == "VANTORRA_UTF8" ? c.variable : std::nullopt;
  };
  EXPECT_EQ(ChooseDoorCharset(options, environment), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Choices, DoorCharsetTest, ::testing::ValuesIn(kCharsetCases),
                         [](const auto& info) { return TestName(info.param.what); });

}  // namespace
}  // namespace vtr
