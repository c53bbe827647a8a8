// vantorra-init --owner and --sample-drop-file: the folder handed to the user the BBS runs doors
// as, and a drop file to try it by hand.
#include "init/ownership.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "init/installer.h"
#include "init/sample_drop_file.h"
#include "support/result_matchers.h"
#include "support/temp_dir.h"

namespace vtr::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// nobody:nogroup, a user and group every Debian and Ubuntu system has.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// The parts of a file's status that handing a folder over may change, kept small so that values
// from before and after can be compared.
struct Stat {
  uid_t uid;
  gid_t gid;
  mode_t mode;
};

// Uses lstat, so a symbolic link reports itself and not its target. The mask drops the file type
// and keeps the permission bits: a regular file with 0100660 gives 0660. If the call fails, the
// test is marked as failed but continues with zeros, which would read as root.
Stat StatOf(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return {status.st_uid, status.st_gid, mode_t(status.st_mode & 07777)};
}

// Splits at CR LF and drops the separators. For "a\r\nb\r\n" the start moves from 0 to 3 to 6,
// which is the length, so the final check holds. Text after the last CR LF fails that check and is
// not among the lines returned.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
  return lines;
}

class OwnershipTest : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> arguments) {
    out.str("");
    err.str("");
    return RunInit(arguments, 3, out, err);
  }
  // A folder inside the temporary one that does not exist until a run or a test creates it, so its
  // absence can show that a refused run wrote nothing.
  std::filesystem::path Door() const { return dir / "door"; }

  TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
};

TEST(OwnerArgumentTest, IsTakenOutOfTheArgumentsInEitherSpelling) {
  // An empty owner without a problem means that the option was absent. When a problem is expected,
  // the owner and the remaining arguments are not compared.
  struct Case {
    std::vector<std::string> arguments;
    std::optional<std::string> owner;
    std::vector<std::string> rest;
    bool problem;
  };
  const std::vector<Case> cases = {
      {{"--own-users", "--owner", "bbs:doors", "DIR"}, "bbs:doors", {"--own-users", "DIR"}, false},
      {{"--owner=1000", "DIR"}, "1000", {"DIR"}, false},
      {{"DIR"}, std::nullopt, {"DIR"}, false},
      {{"DIR", "--owner"}, std::nullopt, {}, true},
      {{"--owner=", "DIR"}, std::nullopt, {}, true},
      {{"--owner", "a", "--owner", "b", "DIR"}, std::nullopt, {}, true},
  };
  for (const Case& c : cases) {
    // TakeOwnerArgument removes what it used from the vector it is given, so each case works on a
    // copy.
    std::vector<std::string> arguments = c.arguments;
    const Result<std::optional<std::string>> owner = TakeOwnerArgument(arguments);
    EXPECT_EQ(!owner.ok(), c.problem) << c.arguments.size();
    // A result that holds a problem has no value to read, so the loop must move on before value()
    // is called.
    if (c.problem) continue;
    EXPECT_EQ(owner.value(), c.owner);
    EXPECT_EQ(arguments, c.rest);
  }
}

// Looks names up in the accounts of the machine running the test, which therefore needs nobody,
// nogroup and root.
TEST(OwnerArgumentTest, NamesAndNumbersOfUsersAndGroupsResolve) {
  const Result<FolderOwner> by_name = ResolveOwner("nobody:nogroup");
  ASSERT_THAT(by_name, IsOk());
  EXPECT_EQ(by_name.value().uid, kNobody);
  EXPECT_EQ(by_name.value().gid, kNogroup);
  const Result<FolderOwner> by_number = ResolveOwner("65534:65534");
  ASSERT_THAT(by_number, IsOk());
  EXPECT_EQ(by_number.value().uid, kNobody);
  // Without a group after a colon, the group comes from the user's own account entry, which is 0
  // for root.
  const Result<FolderOwner> own_group = ResolveOwner("root");
  ASSERT_THAT(own_group, IsOk());
  EXPECT_EQ(own_group.value().gid, 0u) << "the user's own group";

  const Result<FolderOwner> no_user = ResolveOwner("no-such-user-here");
  ASSERT_FALSE(no_user.ok());
  EXPECT_THAT(no_user.problem(), HasSubstr("no user \"no-such-user-here\""));
  const Result<FolderOwner> no_group = ResolveOwner("nobody:no-such-group-here");
  ASSERT_FALSE(no_group.ok());
  EXPECT_THAT(no_group.problem(), HasSubstr("no group \"no-such-group-here\""));
}

// Every file the folder holds and the folder itself become the owner's, in modes that keep other
// users out; a symbolic link is not followed out of the folder.
TEST_F(OwnershipTest, InitGivesTheFolderAndEveryFileToTheOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give files to nobody";
  // The folder is made beforehand only so that the link can be in it when the installer runs.
  std::filesystem::create_directories(Door());
  WriteFileBytes(dir / "elsewhere", {1, 2, 3});
  std::filesystem::create_symlink(dir / "elsewhere", Door() / "LINK");
  // Taken before the run, as the reference for showing that the link's target was left alone.
  const Stat elsewhere = StatOf(dir / "elsewhere");

  ASSERT_EQ(Run({"--own-users", "--owner", "nobody:nogroup", Door().string()}), 0) << err.str();

  EXPECT_THAT(out.str(), HasSubstr("Gave " + Door().string() +
                                   " and its files to nobody:nogroup (uid 65534, gid 65534): "
                                   "folder mode 0770, files 0660"));
  const Stat folder = StatOf(Door());
  EXPECT_EQ(folder.uid, kNobody);
  EXPECT_EQ(folder.gid, kNogroup);
  EXPECT_EQ(folder.mode, 0770u);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Door())) {
    // The link itself is skipped, and its target is checked after the loop instead.
    if (entry.is_symlink()) continue;
    const Stat file = StatOf(entry.path());
    EXPECT_EQ(file.uid, kNobody) << entry.path();
    EXPECT_EQ(file.gid, kNogroup) << entry.path();
    EXPECT_EQ(file.mode, 0660u) << entry.path();
    ++files;
  }
  // Without this count the loop would also pass on a folder holding no files at all.
  EXPECT_EQ(files, 3) << "SETUP.VTR, VTRUSERS.DAT and VTRCONFG.DAT";
  const Stat after = StatOf(dir / "elsewhere");
  EXPECT_EQ(after.uid, elsewhere.uid) << "the link was followed";
  EXPECT_EQ(after.mode, elsewhere.mode) << "the link was followed";
}

// A folder made before (the issue of a board installed as root): --owner alone hands it over and
// writes nothing.
TEST_F(OwnershipTest, OwnerAloneHandsOverAFolderMadeBeforeAndWritesNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give files to nobody";
  ASSERT_EQ(Run({Door().string()}), 0);
  // A file the installer does not write itself, so the handover has to cover whatever is in the
  // folder and not just a fixed list of names.
  WriteFileBytes(Door() / "GAMBLERS.VTR", {7});
  const std::vector<uint8_t> setup = ReadFileBytes(Door() / "SETUP.VTR");

  // SETUP.VTR exists and --force is not given, which would normally end in 1. The 0 shows that
  // --owner on its own takes the handover path and skips the writing.
  ASSERT_EQ(Run({"--owner", "nobody", Door().string()}), 0) << err.str();

  EXPECT_EQ(ReadFileBytes(Door() / "SETUP.VTR"), setup);
  for (const char* name : {"SETUP.VTR", "GAMBLERS.VTR"}) {
    EXPECT_EQ(StatOf(Door() / name).uid, kNobody) << name;
    EXPECT_EQ(StatOf(Door() / name).mode, 0660u) << name;
  }
  EXPECT_EQ(StatOf(Door()).uid, kNobody);
}

TEST_F(OwnershipTest, AnUnknownOwnerIsABadArgumentAndWritesNothing) {
  EXPECT_EQ(Run({"--owner", "no-such-user-here", Door().string()}), 2);
  EXPECT_THAT(err.str(), HasSubstr("there is no user \"no-such-user-here\""));
  // The owner is resolved before the folder is created, so a mistyped name leaves nothing behind.
  EXPECT_FALSE(std::filesystem::exists(Door()));
}

// Only root may give files away: anybody else naming another user is refused before anything is
// written, and may still name itself.
TEST_F(OwnershipTest, OnlyRootMayNameAnotherOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become nobody for the test";
  // The child is no longer root when it creates the door folder, so the parent folder must be
  // writable for everyone.
  chmod(dir.path().c_str(), 0777);
  // A process that gives up root this way cannot take it back, so it happens in a child and the
  // test program itself stays root. Assertions made in the child would be lost with its memory, so
  // its findings come back as an exit code.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to change first: once the user is nobody, the process may no longer switch
    // groups and setgid would fail. _exit ends the child without running the destructors and exit
    // handlers it copied from the parent, such as the cleanup of the temporary folder.
    if (setgid(kNogroup) != 0 || setuid(kNobody) != 0) _exit(90);
    std::ostringstream child_out;
    std::ostringstream child_err;
    const int refused = RunInit({"--owner", "root", Door().string()}, 3, child_out, child_err);
    const bool told =
        child_err.str().find("only root may give the folder to another user (root)") !=
        std::string::npos;
    // Must be read before the next run, which creates the folder.
    const bool untouched = !std::filesystem::exists(Door());
    // The folder does not exist yet, so here --owner goes along with a normal installation, and
    // naming oneself needs no root.
    const int self = RunInit({"--owner", "nobody", Door().string()}, 3, child_out, child_err);
    _exit(refused == 1 && told && untouched && self == 0 ? 0 : 91);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code means something only if the child ended normally and was not killed by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "90: could not become nobody; 91: not refused as it should";
  EXPECT_EQ(StatOf(Door()).uid, kNobody) << "nobody may give the folder to itself";
}

TEST_F(OwnershipTest, TheSampleDropFileIsADoor32SysOfALocalCaller) {
  const auto path = dir / "DOOR32.SYS";
  ASSERT_EQ(Run({"--sample-drop-file", path.string(), "--name", "Jane Doe", "--node", "7",
                 "--minutes", "30", "--level", "50"}),
            0)
      << err.str();
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  // The name given fills two lines, followed by level 50 and 30 minutes, and the node comes last.
  EXPECT_THAT(Lines({bytes.begin(), bytes.end()}),
              ElementsAre("0", "0", "38400", "Vantorra sample drop file", "1", "Jane Doe",
                          "Jane Doe", "50", "30", "1", "7"));
  EXPECT_THAT(out.str(), HasSubstr("vantorra 7 " + path.string()));

  // Defaults: SYSOP, node 1, 60 minutes, level 100.
  EXPECT_EQ(Run({"--sample-drop-file", path.string()}), 1) << "an existing file is kept";
  EXPECT_THAT(err.str(), HasSubstr("already exists"));
  // None of the earlier options are repeated, so the new file must hold the defaults and nothing
  // carried over from the file it replaces.
  ASSERT_EQ(Run({"--sample-drop-file", path.string(), "--force"}), 0) << err.str();
  const std::vector<uint8_t> again = ReadFileBytes(path);
  EXPECT_THAT(Lines({again.begin(), again.end()}),
              ElementsAre("0", "0", "38400", "Vantorra sample drop file", "1", "SYSOP", "SYSOP",
                          "100", "60", "1", "1"));
}

TEST_F(OwnershipTest, TheSampleDropFileRefusesWhatNoDropFileCouldHold) {
  const auto path = (dir / "DOOR32.SYS").string();
  struct Case {
    std::vector<std::string> extra;
    const char* said;
  };
  // Several cases sit just past a limit: 36 characters where 35 are allowed, level 256, and node
  // and minutes at 0. The last two concern the options themselves, one unknown and one without its
  // value.
  const std::vector<Case> cases = {
      {{"--name", std::string(36, 'A')}, "1 to 35 characters"},
      {{"--name", "EVIL\x1b[2J"}, "without control characters"},
      {{"--name", " PADDED"}, "blanks at either end"},
      {{"--minutes", "0"}, "out of range"},
      {{"--minutes", "40000"}, "out of range"},
      {{"--level", "256"}, "out of range"},
      {{"--node", "0"}, "out of range"},
      {{"--node", "x"}, "out of range"},
      {{"--colour", "red"}, "unknown argument '--colour'"},
      {{"--name"}, "incomplete argument '--name'"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--sample-drop-file", path};
    arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
    // The code is 2 for a bad value, not the 1 given for an existing file. The absence check below
    // keeps the cases apart, since a file left by one would change the answer for the next.
    EXPECT_EQ(Run(arguments), 2) << c.said;
    EXPECT_THAT(err.str(), HasSubstr(c.said));
    EXPECT_FALSE(std::filesystem::exists(path)) << c.said;
  }
  EXPECT_EQ(Run({"--sample-drop-file"}), 2);
}

TEST_F(OwnershipTest, TheSampleDropFileIsNeverWrittenThroughALink) {
  const auto target = dir / "target";
  WriteFileBytes(target, {'k', 'e', 'e', 'p'});
  std::filesystem::create_symlink(target, dir / "DOOR32.SYS");
  ASSERT_EQ(Run({"--sample-drop-file", (dir / "DOOR32.SYS").string(), "--force"}), 0);
  // --force replaces the name in the folder, not what it points at, so the target keeps its four
  // bytes.
  EXPECT_EQ(ReadFileBytes(target), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "DOOR32.SYS"));
}

}  // namespace
}  // namespace vtr::testing
