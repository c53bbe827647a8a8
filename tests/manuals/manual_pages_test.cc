// Each program's manual page and --help name exactly the flags, environment variables and exit
// codes of the program's own table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/command_line.h"
#include "common/usage_table.h"
#include "init/init_usage.h"
#include "odds/odds_usage.h"
#include "setup/setup_usage.h"
#include "watch/watch_usage.h"

namespace vtr {
namespace {

const std::filesystem::path kSourceDir = VANTORRA_SOURCE_DIR;
const std::filesystem::path kBinDir = VANTORRA_BIN_DIR;

// A file that cannot be opened gives an empty string and no failure here. The checks that use the
// text fail instead: a missing page lacks every entry of the table, and a missing wrapper script
// has no `usage_table`.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A table's entries as the page and the help write them: "NAME" or "NAME ARGUMENT".
struct Entries {
  // Multisets keep duplicates, so an entry named twice on the page differs from a table that has
  // it once. `flag_names` holds the flags without their arguments, for the synopsis and for flags
  // in running text.
  std::multiset<std::string> flags;
  std::multiset<std::string> variables;
  std::multiset<std::string> exit_codes;
  std::set<std::string> flag_names;
};

std::string Named(const UsageEntry& entry) {
  return entry.argument.empty() ? std::string(entry.name)
                                : std::string(entry.name) + " " + std::string(entry.argument);
}

Entries EntriesOf(const ProgramUsage& usage) {
  Entries entries;
  for (const UsageEntry& flag : usage.flags) {
    entries.flags.insert(Named(flag));
    entries.flag_names.insert(std::string(flag.name));
  }
  for (const UsageEntry& variable : usage.variables) entries.variables.insert(Named(variable));
  for (const UsageEntry& code : usage.exit_codes) entries.exit_codes.insert(Named(code));
  return entries;
}

// The wrapper is a shell script: its table is the text of `usage_table` in the script, one
// entry a line, KIND|NAME|ARGUMENT|MEANING.
struct WrapperEntry {
  std::string kind;
  std::string name;
  std::string argument;
};

// The table runs from the opening quote to the next single quote, so no entry may contain one. Its
// first entry must follow the opening quote directly: an empty line becomes an entry with an empty
// kind, which WrapperUsage reports as a failure.
std::vector<WrapperEntry> WrapperTable(const std::string& script) {
  const std::string start = "usage_table='";
  const size_t begin = script.find(start);
  EXPECT_NE(begin, std::string::npos) << "no usage_table in the wrapper";
  // EXPECT_NE only records the failure and goes on. Without this return, `begin + start.size()`
  // would wrap around (npos + 13 is 12) and the table would be read from somewhere in the script's
  // head.
  if (begin == std::string::npos) return {};
  const size_t end = script.find('\'', begin + start.size());
  std::istringstream lines(script.substr(begin + start.size(), end - begin - start.size()));
  std::vector<WrapperEntry> entries;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    WrapperEntry entry;
    std::getline(fields, entry.kind, '|');
    std::getline(fields, entry.name, '|');
    // Two bars in a row leave the argument empty, as for a flag that takes none; the meaning after
    // the third bar is not read.
    std::getline(fields, entry.argument, '|');
    entries.push_back(entry);
  }
  return entries;
}

// Both maps are keyed by the section's heading, and lines before the first .SH fall under the
// empty name. A tag is stored in both, so the search for foreign flags in PageProblems covers the
// tags too.
struct Page {
  std::map<std::string, std::vector<std::string>> sections;  // the plain-text lines of each
  std::map<std::string, std::vector<std::string>> tags;      // the .TP tags of each section
};

// A roff line as plain text: no macro, no font changes, no quotes, "\-" as "-".
std::string PlainText(std::string line) {
  // The macro ends at the first blank, and a macro alone, such as .br, leaves an empty line. The
  // blanks between and inside its arguments stay: `.BI \-\-rounds " N"` becomes "--rounds", two
  // blanks and "N", which Trimmed turns into the table's "--rounds N".
  if (line.starts_with(".")) {
    const size_t blank = line.find(' ');
    line = blank == std::string::npos ? "" : line.substr(blank + 1);
  }
  std::string plain;
  for (size_t i = 0; i < line.size(); ++i) {
    // Each escape is skipped whole, and only "\-" leaves a character behind. The order of the
    // steps matters for a font with a two-letter name: in "\f(CW" the 'f' step moves i onto the
    // 'f', so that the next test sees the '(' and skips the two letters as well. A lone backslash
    // at the end of a line is kept.
    if (line[i] == '\\' && i + 1 < line.size()) {
      if (line[i + 1] == '-') plain += '-';
      if (line[i + 1] == 'f') ++i;                            // \fB, \fI, \fR: the next letter too
      if (line[i + 1] == '(' && i + 3 < line.size()) i += 2;  // \(mu and the like
      ++i;
    } else if (line[i] != '"') {
      plain += line[i];
    }
  }
  return plain;
}

// Without blanks at either end, and one blank between words.
std::string Trimmed(const std::string& text) {
  std::string trimmed;
  for (char c : text) {
    if (c == ' ' && (trimmed.empty() || trimmed.back() == ' ')) continue;
    trimmed += c;
  }
  if (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
  return trimmed;
}

// Walks the page once, carrying the current section and whether the next line is a tag. Only a
// bare ".TP" announces a tag: with an indent after it, the line would be taken as text and the tag
// after it missed.
Page ReadPage(const std::filesystem::path& path) {
  Page page;
  std::istringstream lines(ReadText(path));
  std::string section;
  bool tag_next = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(".SH ")) {
      // The quotes of a heading such as "EXIT STATUS" are dropped here, so the key is the bare
      // name that PageProblems looks up.
      section = PlainText(line);
      continue;
    }
    if (line == ".TP") {
      tag_next = true;
      continue;
    }
    std::string plain = Trimmed(PlainText(line));
    if (tag_next) page.tags[section].push_back(plain);
    tag_next = false;
    page.sections[section].push_back(plain);
  }
  return page;
}

std::multiset<std::string> AsSet(const std::vector<std::string>& lines) {
  return {lines.begin(), lines.end()};
}

// The words of a text, split at blanks and at the marks around a word in a synopsis.
std::vector<std::string> Words(const std::vector<std::string>& lines) {
  std::vector<std::string> words;
  for (const std::string& line : lines) {
    std::string word;
    // The added blank ends the last word of the line, so no word runs on into the next line. The
    // full stop is a mark too: "--quiet." gives "--quiet". An equals sign is not, so "--rounds=5"
    // would stay one word and match no flag.
    for (char c : line + " ") {
      if (c == ' ' || c == '[' || c == ']' || c == '|' || c == ',' || c == ';' || c == '(' ||
          c == ')' || c == '.' || c == ':') {
        if (!word.empty()) words.push_back(word);
        word.clear();
      } else {
        word += c;
      }
    }
  }
  return words;
}

bool IsProgramName(const std::string& word) {
  return word == "vantorra" || word.starts_with("vantorra-");
}

std::string Listed(const std::multiset<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return "{" + list + "}";
}

// What the page gets wrong against the table, one problem a line: every entry of the table must
// stand in its section of the page once, and nothing else there; the synopsis names every flag;
// a flag written anywhere else is one of the program's own, or follows the name of another
// program.
std::vector<std::string> PageProblems(const std::filesystem::path& page_path,
                                      const ProgramUsage& usage) {
  std::vector<std::string> problems;
  const Page page = ReadPage(page_path);
  const Entries entries = EntriesOf(usage);
  auto compare = [&](const std::string& section, const std::multiset<std::string>& wanted) {
    // A section that is not on the page counts as one without tags. A program that reads no
    // variables therefore needs no ENVIRONMENT section, while a tag in one is still reported.
    auto found = page.tags.find(section);
    const std::multiset<std::string> tags =
        found == page.tags.end() ? std::multiset<std::string>{} : AsSet(found->second);
    if (tags != wanted) {
      problems.push_back(section + " names " + Listed(tags) + ", the program " + Listed(wanted));
    }
  };
  compare("OPTIONS", entries.flags);
  compare("ENVIRONMENT", entries.variables);
  compare("EXIT STATUS", entries.exit_codes);

  std::multiset<std::string> in_synopsis;
  if (auto synopsis = page.sections.find("SYNOPSIS"); synopsis != page.sections.end()) {
    for (const std::string& word : Words(synopsis->second)) {
      // A flag may stand on several lines of the synopsis, so repeats are dropped here, unlike in
      // the tagged sections. The type is a multiset only to be compared and listed like the
      // others.
      if (word.starts_with("--") && !in_synopsis.count(word)) in_synopsis.insert(word);
    }
  }
  const std::multiset<std::string> flag_names(entries.flag_names.begin(), entries.flag_names.end());
  if (in_synopsis != flag_names) {
    problems.push_back("the synopsis names " + Listed(in_synopsis) + ", the program " +
                       Listed(flag_names));
  }

  for (const auto& [section, lines] : page.sections) {
    const std::vector<std::string> words = Words(lines);
    for (size_t i = 0; i < words.size(); ++i) {
      if (!words[i].starts_with("--") || words[i] == "--" || entries.flag_names.count(words[i])) {
        continue;
      }
      // Only the word directly before the flag excuses it, and the program's own name does not.
      // The words of a section form one list, so a program name at the end of one line still
      // counts for a flag that opens the next.
      const bool of_another = i > 0 && IsProgramName(words[i - 1]) && words[i - 1] != usage.program;
      if (!of_another) {
        problems.push_back(words[i] + " in " + section + " is no flag of " +
                           std::string(usage.program));
      }
    }
  }
  return problems;
}

// What `PROGRAM --help` prints, run from the build.
std::string HelpOf(const std::string& program) {
  const std::string command = (kBinDir / program).string() + " --help";
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  // The output is read to its end before pclose, which waits for the program: closing earlier
  // could stop it in the middle of a write and spoil its exit status.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return output;
}

// Every entry of the table starts a line of the help ("  NAME ARGUMENT  meaning").
void ExpectHelpNamesEveryEntry(const std::string& help, const ProgramUsage& usage) {
  SCOPED_TRACE(std::string(usage.program) + " --help");
  for (auto table : {usage.flags, usage.variables, usage.exit_codes}) {
    for (const UsageEntry& entry : table) {
      // The line break and two blanks in front tie the name to the start of a line, and the blank
      // behind it ends the name: exit code "6" is not found in a line for "64".
      EXPECT_NE(help.find("\n  " + Named(entry) + " "), std::string::npos)
          << Named(entry) << " in:\n"
          << help;
    }
  }
}

// The name serves three times: as the program in the build folder, as the page docs/man/NAME.1 and
// as the test's name. The table is a function, so it is built when a test asks for it.
struct ProgramCase {
  const char* name;
  ProgramUsage (*table)();
};

ProgramUsage WrapperUsage() {
  // The table and both lists are static so that they outlive the call, as what is returned may
  // refer to them.
  static const std::vector<WrapperEntry> table =
      WrapperTable(ReadText(kSourceDir / "tools/vantorra-door.sh.in"));
  static std::vector<UsageEntry> flags;
  static std::vector<UsageEntry> exit_codes;
  // Both tests call this function, and in one process the lists are still full the second time.
  // Filling them again would double every entry, and the multisets would no longer match the page.
  if (flags.empty() && exit_codes.empty()) {
    for (const WrapperEntry& entry : table) {
      if (entry.kind == "flag") {
        flags.push_back({entry.name, entry.argument, {}});
      } else if (entry.kind == "exit") {
        exit_codes.push_back({entry.name, entry.argument, {}});
      } else {
        // The usage returned has no variables, so an entry of any other kind is reported here
        // instead of being dropped unseen.
        ADD_FAILURE() << "the wrapper's table has an entry of kind " << entry.kind;
      }
    }
  }
  return {"vantorra-door", flags, {}, exit_codes};
}

const ProgramCase kPrograms[] = {
    {"vantorra", DoorUsageTable},        {"vantorra-init", InitUsageTable},
    {"vantorra-setup", SetupUsageTable}, {"vantorra-watch", WatchUsageTable},
    {"vantorra-odds", OddsUsageTable},   {"vantorra-door", WrapperUsage},
};

class ManualPages : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ManualPages, NameExactlyTheProgramsFlagsVariablesAndExitCodes) {
  const ProgramUsage usage = GetParam().table();
  // An empty table would agree with a page that has no tags, so a table that failed to load must
  // stop the test here. Variables are not asked for, as the wrapper has none.
  ASSERT_FALSE(usage.flags.empty());
  ASSERT_FALSE(usage.exit_codes.empty());
  EXPECT_THAT(PageProblems(kSourceDir / "docs/man" / (std::string(GetParam().name) + ".1"), usage),
              ::testing::IsEmpty());
}

TEST_P(ManualPages, HelpNamesEveryEntryOfTheTable) {
  ExpectHelpNamesEveryEntry(HelpOf(GetParam().name), GetParam().table());
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ManualPages, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             // Test names may not contain hyphens: "vantorra-init" becomes
                             // "vantorrainit".
                             if (*c != '-') name += *c;
                           }
                           return name;
                         });

// The checks themselves: a page that leaves an entry out, names one twice or names a flag the
// program does not have is found.
constexpr UsageEntry kSampleFlags[] = {{"--rounds", "N", "x"}, {"--help", "", "x"}};
constexpr UsageEntry kSampleCodes[] = {{"0", "", "x"}, {"64", "", "x"}};

// The process id and the hash of the text keep samples of parallel runs and of different texts
// apart. The caller removes the file.
std::filesystem::path WriteSample(const std::string& text) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("vtr-manual-" + std::to_string(::getpid()) + "-" +
                                      std::to_string(std::hash<std::string>{}(text)) + ".1");
  // The unnamed stream closes at the end of this statement, so the text is complete on disk before
  // the page is read.
  std::ofstream(path) << text;
  return path;
}

const char kSoundPage[] =
    ".SH SYNOPSIS\n.B sample\n.RB [ \\-\\-rounds\n.IR N ]\n.br\n.B sample \\-\\-help\n"
    ".SH OPTIONS\n.TP\n.BI \\-\\-rounds \" N\"\nRounds.\n.TP\n.B \\-\\-help\nHelp.\n"
    ".SH \"EXIT STATUS\"\n.TP\n.B 0\nDone.\n.TP\n.B 64\nBad.\n";

TEST(ManualPageCheck, AcceptsASoundPage) {
  const ProgramUsage usage{"sample", kSampleFlags, {}, kSampleCodes};
  const std::filesystem::path path = WriteSample(kSoundPage);
  EXPECT_THAT(PageProblems(path, usage), ::testing::IsEmpty());
  std::filesystem::remove(path);
}

TEST(ManualPageCheck, FindsEveryKindOfDrift) {
  const ProgramUsage usage{"sample", kSampleFlags, {}, kSampleCodes};
  // Each drift changes one spot of the sound page. Naming --help twice, for example, gives the
  // tags {--help, --help, --rounds N} against the table's {--help, --rounds N}, a difference that
  // plain sets would hide.
  const struct {
    const char* name;
    std::string from;
    std::string to;
  } drifts[] = {
      {"an exit code left out", ".TP\n.B 64\nBad.\n", ""},
      {"a flag named twice", ".TP\n.B \\-\\-help\nHelp.\n",
       ".TP\n.B \\-\\-help\nHelp.\n.TP\n.B \\-\\-help\nAgain.\n"},
      {"a flag's argument wrong", ".BI \\-\\-rounds \" N\"", ".BI \\-\\-rounds \" COUNT\""},
      {"a flag missing from the synopsis", ".RB [ \\-\\-rounds\n.IR N ]\n", ""},
      {"a flag the program lacks", "Done.", "Done, also with \\-\\-quiet."},
      {"a variable the program does not read", ".SH \"EXIT STATUS\"",
       ".SH ENVIRONMENT\n.TP\n.B SAMPLE_HOME\nA folder.\n.SH \"EXIT STATUS\""},
  };
  for (const auto& drift : drifts) {
    std::string text = kSoundPage;
    // Each `from` must occur in kSoundPage letter for letter: if it did not, find would give npos
    // and replace would throw.
    text.replace(text.find(drift.from), drift.from.size(), drift.to);
    const std::filesystem::path path = WriteSample(text);
    EXPECT_THAT(PageProblems(path, usage), ::testing::Not(::testing::IsEmpty())) << drift.name;
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace vtr
