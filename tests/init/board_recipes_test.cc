#include "init/board_recipes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "common/own_users.h"
#include "common/records.h"
#include "init/installer.h"
#include "support/temp_dir.h"

namespace vtr::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The folders the README's entries are written for.
const std::filesystem::path kReadmeDoorFolder = "/srv/bbs/doors/vantorra";
const std::filesystem::path kReadmePrograms = "/opt/vantorra/bin";

std::string Readme() {
  std::ifstream in(std::filesystem::path(VANTORRA_SOURCE_DIR) / "README.md", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<BoardPackage> Packages() {
  std::vector<BoardPackage> packages;
  for (std::string_view word : kBoardPackageNames) packages.push_back(*BoardPackageNamed(word));
  return packages;
}

// The README's entry for each package is the very text vantorra-init prints for the README's
// folders, so that the two never say different things.
TEST(BoardRecipeTest, TheReadmeShowsEveryPackagesEntryAsPrinted) {
  const std::string readme = Readme();
  ASSERT_FALSE(readme.empty());
  for (BoardPackage package : Packages()) {
    const std::string recipe = BoardRecipe(package, kReadmeDoorFolder, kReadmePrograms);
    ASSERT_FALSE(recipe.empty()) << BoardPackageWord(package);
    EXPECT_NE(readme.find(recipe), std::string::npos)
        << "the README lacks the entry of " << BoardPackageWord(package) << ":\n"
        << recipe;
  }
}

// Every entry runs the installed programs in the door folder, and no value a caller types (a
// name, an alias, a password) reaches a command line: the door reads the caller from the drop
// file.
struct PlaceholderCase {
  BoardPackage package;
  std::vector<std::string> caller_typed;  // the package's placeholders for user-provided values
};

TEST(BoardRecipeTest, EveryEntryNamesTheFoldersAndNothingTheCallerTypes) {
  const PlaceholderCase cases[] = {
      {BoardPackage::kSynchronet, {"%a", "%A", "%+", "%-"}},
      {BoardPackage::kEnigma, {"{userName}", "{userNameRaw}"}},
      {BoardPackage::kMystic, {}},
      {BoardPackage::kWwiv, {"%U"}},
      {BoardPackage::kTalisman, {}},
      {BoardPackage::kGameSrv, {"*ALIAS", "*USERNAME", "*PASSWORD"}},
  };
  ASSERT_EQ(std::size(cases), kBoardPackageNames.size());
  for (const PlaceholderCase& c : cases) {
    const std::string recipe = BoardRecipe(c.package, "/bbs/casino", "/usr/games/vtr");
    SCOPED_TRACE(std::string(BoardPackageWord(c.package)));
    EXPECT_THAT(recipe, HasSubstr("/bbs/casino"));
    EXPECT_THAT(recipe, HasSubstr("/usr/games/vtr/vantorra"));
    EXPECT_THAT(recipe, Not(HasSubstr(kReadmeDoorFolder.string())));
    for (const std::string& placeholder : c.caller_typed) {
      EXPECT_THAT(recipe, Not(HasSubstr(placeholder))) << placeholder;
    }
  }
  EXPECT_EQ(BoardRecipe(BoardPackage::kUnknown, "/bbs/casino", "/usr/games/vtr"), "");
}

// Synchronet hands the caller's minute bank and credits to the door on its command line, with the
// node and the drop file, and runs it in the door folder.
TEST(BoardRecipeTest, SynchronetPassesTheNodeDropFileMinuteBankAndCredits) {
  const std::string recipe = BoardRecipe(BoardPackage::kSynchronet, "/sbbs/xtrn/vtr", "/opt/v/bin");
  EXPECT_THAT(recipe,
              HasSubstr("Command Line               /opt/v/bin/vantorra %# %f --minute-bank %M "
                        "--credits %$\n"));
  EXPECT_THAT(recipe, HasSubstr("Start-up Directory         /sbbs/xtrn/vtr\n"));
  EXPECT_THAT(recipe, HasSubstr("Modify User Data           Yes\n"));
  EXPECT_THAT(recipe, HasSubstr("Native Executable          Yes\n"));
  EXPECT_THAT(recipe, Not(HasSubstr("Note:")));
}

// A command line longer than the package's field is said, not left to be cut short there.
TEST(BoardRecipeTest, ACommandLineTooLongForThePackageIsSaid) {
  const std::filesystem::path deep = "/srv/a/very/long/path/for/the/programs/of/this/board/bin";
  EXPECT_THAT(BoardRecipe(BoardPackage::kSynchronet, "/d", deep),
              HasSubstr("and SCFG takes 63:\nput the door folder or the programs under a shorter"));
  EXPECT_THAT(BoardRecipe(BoardPackage::kWwiv, "/d", deep), Not(HasSubstr("Note:")));
  EXPECT_THAT(BoardRecipe(BoardPackage::kWwiv, deep / "and/a/folder/beside/it/too", deep),
              HasSubstr("and the chain editor takes 79"));
}

TEST(BoardRecipeTest, OnlyPlainPathsStandOnACommandLine) {
  EXPECT_TRUE(PlainCommandLinePath("/srv/bbs/doors/vantorra-2.0_x+y"));
  for (const char* path : {"", "/srv/my doors", "/srv/a;b", "/srv/$HOME", "/srv/%N", "/srv/\"q\"",
                           "/srv/{node}", "/srv/a\tb"}) {
    EXPECT_FALSE(PlainCommandLinePath(path)) << path;
  }
}

class BoardInitTest : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> arguments) {
    out.str("");
    err.str("");
    return RunInit(arguments, 3, out, err, "/opt/vantorra/bin");
  }
  std::string Dir() const { return dir.path().string(); }

  std::optional<OwnUsersConfig> OwnConfig() const {
    std::vector<uint8_t> bytes = ReadFileBytes(dir / kOwnConfigFileName);
    if (bytes.size() != BbsConfigRecord::kSize) return std::nullopt;
    return ReadOwnUsersConfig(std::span<const uint8_t, BbsConfigRecord::kSize>(bytes));
  }

  TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
};

// A package's folder is one of the door's own users, kept for that package with the casino's
// default daily allowances, and the text to enter in the package follows the files written.
TEST_F(BoardInitTest, APackagesFolderKeepsThePackageAndPrintsItsEntry) {
  for (BoardPackage package : Packages()) {
    SCOPED_TRACE(std::string(BoardPackageWord(package)));
    ASSERT_EQ(Run({"--force", "--board", std::string(BoardPackageWord(package)), Dir()}), 0)
        << err.str();
    const SetupRecord setup = DecodeSetupRecord(
        std::span<const uint8_t, SetupRecord::kSize>(ReadFileBytes(dir / "SETUP.VTR")));
    EXPECT_EQ(setup.BbsUserPath, kOwnUserFileName);
    EXPECT_EQ(setup.BbsConfigPath, kOwnConfigFileName);
    std::optional<OwnUsersConfig> own = OwnConfig();
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->package, package);
    ASSERT_TRUE(own->allowances.has_value());
    EXPECT_EQ(own->allowances->DailyMinutes, DefaultDailyAllowances().DailyMinutes);
    EXPECT_EQ(own->allowances->DailyFilePoints, DefaultDailyAllowances().DailyFilePoints);
    const std::string wrote = "Wrote " + (dir / "VTRCONFG.DAT").string() + "\n\n";
    EXPECT_THAT(out.str(),
                HasSubstr(wrote + BoardRecipe(package, dir.path(), "/opt/vantorra/bin")));
  }
}

// The board with a BBS user file is what plain `vantorra-init DIR` writes, and prints nothing more.
TEST_F(BoardInitTest, TheUserFileBoardIsThePlainFolder) {
  ASSERT_EQ(Run({"--board", "user-file", Dir()}), 0) << err.str();
  const SetupRecord setup = DecodeSetupRecord(
      std::span<const uint8_t, SetupRecord::kSize>(ReadFileBytes(dir / "SETUP.VTR")));
  EXPECT_EQ(setup.BbsUserPath, "USERS.DAT");
  EXPECT_FALSE(std::filesystem::exists(dir / kOwnConfigFileName));
  EXPECT_EQ(out.str(), "Wrote " + (dir / "SETUP.VTR").string() + "\n");
  EXPECT_EQ(Run({"--force", "--board", "user-file", "--demo", Dir()}), 0) << err.str();
}

// A plain --own-users folder names no package and no allowances, as before packages were told
// apart.
TEST_F(BoardInitTest, PlainOwnUsersNamesNoPackage) {
  ASSERT_EQ(Run({"--own-users", Dir()}), 0);
  std::optional<OwnUsersConfig> own = OwnConfig();
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->package, BoardPackage::kUnknown);
  EXPECT_FALSE(own->allowances.has_value());
}

TEST_F(BoardInitTest, BadBoardArgumentsWriteNothing) {
  for (std::vector<std::string> arguments : {
           std::vector<std::string>{"--board", Dir()},
           {"--board", "renegade", Dir()},
           {"--board", "Synchronet", Dir()},
           {Dir(), "--board"},
           {"--board", "enigma", "--board", "wwiv", Dir()},
           {"--board", "enigma", "--own-users", Dir()},
           {"--own-users", "--board", "user-file", Dir()},
           {"--board", "mystic", "--demo", Dir()},
       }) {
    EXPECT_EQ(Run(arguments), 2) << ::testing::PrintToString(arguments);
    EXPECT_THAT(err.str(), HasSubstr("Usage: vantorra-init"));
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A folder the package's command line could not hold unquoted is refused before anything is
// written.
TEST_F(BoardInitTest, AFolderWithASpaceIsRefusedForAPackage) {
  const std::filesystem::path spaced = dir / "my doors";
  EXPECT_EQ(Run({"--board", "synchronet", spaced.string()}), 2);
  EXPECT_THAT(err.str(), HasSubstr("cannot stand unquoted on a BBS command line"));
  EXPECT_FALSE(std::filesystem::exists(spaced));
  EXPECT_EQ(Run({"--board", "user-file", spaced.string()}), 0) << "no command line to hold it";
}

}  // namespace
}  // namespace vtr::testing
