// Whole visits run as the BBS starts the door, `vantorra NODE [DROPFILE]`: who gets in on which
// node, with the drop file on the command line or in SETUP.VTR.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/door_run.h"
#include "support/drop_files.h"
#include "support/package_drop_files.h"

namespace vtr::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class DropFileVisitTest : public DoorRunFixture {
 protected:
  void SetUp() override {
    // Nodes 1-4 each have a DORINFO1.DEF for SYSOP; the BBS of node 7 writes DOOR32.SYS files.
    setup.DropFilePath = {"NODE1/DORINFO1.DEF", "NODE2/DORINFO1.DEF", "NODE3/DORINFO1.DEF",
                          "NODE4/DORINFO1.DEF"};
    InstallBoard();
    for (const char* node : {"NODE1", "NODE2", "NODE3", "NODE4", "NODE7"}) {
      std::filesystem::create_directory(dir / node);
    }
    for (const char* node : {"NODE1", "NODE2", "NODE3", "NODE4"}) {
      Write(std::string(node) + "/DORINFO1.DEF", DorInfoText("Sysop", "", "\r\n"));
    }
  }

  void Write(const std::string& name, const std::string& text) {
    dir.WriteBytes(dir / name, {text.begin(), text.end()});
  }

  // Runs a visit in which the name is typed and, once in, the casino left with Esc.
  int Visit(const std::string& typed, const std::vector<std::string>& arguments) {
    terminal.Keys(typed + "\r").Keys("\x1b");
    return RunDoor(arguments);
  }

  void ExpectRefused(int exit_code) {
    EXPECT_EQ(exit_code, 0);
    EXPECT_THAT(Output(), HasSubstr("Name Not Found In RENEGADE.DAT"));
    EXPECT_TRUE(ReadGamblers().empty());
    EXPECT_FALSE(FileExists("PROG_ERR.LOG"));
  }

  void ExpectAdmitted(int exit_code, const std::string& name) {
    EXPECT_EQ(exit_code, 0);
    EXPECT_THAT(Output(), Not(HasSubstr("Name Not Found")));
    ASSERT_EQ(ReadGamblers().size(), 1u);
    EXPECT_EQ(ReadGamblers()[0].Name, name);
  }
};

// A caller on a line of 9600 bit/s or less gets the compact stream without asking for it.
TEST_F(DropFileVisitTest, ASlowLineGetsTheCompactStream) {
  // A fast line first: the console keeps the compact stream once it is on.
  for (const auto& [speed, compact] : {std::pair{"38400", false}, std::pair{"2400", true}}) {
    DropFileCaller caller;
    caller.first_name = "Sysop";
    caller.line_speed = speed;
    Write("NODE1/DORINFO1.DEF", DorInfoText(caller, "\r\n"));
    EXPECT_EQ(Visit("SYSOP", {"vantorra", "1"}), 0) << speed;
    EXPECT_EQ(console.compact(), compact) << speed;
  }
}

TEST_F(DropFileVisitTest, TheCommandLineDropFileOverridesSetup) {
  Write("NODE1/DOOR32.SYS", Door32SysText("Mary Lou", "Lulu", "\r\n"));
  ExpectAdmitted(Visit("mary lou", {"vantorra", "1", "NODE1/DOOR32.SYS"}), "MARY LOU");
  EXPECT_EQ(errors.str(), "");
}

TEST_F(DropFileVisitTest, SetupsUserIsRefusedWhenTheCommandLineNamesAnother) {
  Write("NODE1/DOOR32.SYS", Door32SysText("Mary Lou", "Lulu", "\r\n"));
  ExpectRefused(Visit("SYSOP", {"vantorra", "1", "NODE1/DOOR32.SYS"}));
}

// Node 7 has no path in SETUP.VTR: the command line protects it. The typed name is the handle,
// which is the name the user file knows. The visit is remote: the node is shown on the local
// screen's row 25 only.
TEST_F(DropFileVisitTest, ADropFileOnTheCommandLineWorksOnNode7) {
  Write("NODE7/DOOR32.SYS", Door32SysText("Mary Louise Smith", "Mary Lou", "\n"));
  terminal.Keys("MARY LOU\r")
      .Then([&] {
        EXPECT_EQ(console.screen().TextAt({70, 25}, 8), "Node : 7");
        EXPECT_EQ(Text({1, 25}, 80), std::string(80, ' '));
      })
      .Keys("\x1b");
  ExpectAdmitted(RunDoor({"vantorra", "7", (dir / "NODE7/DOOR32.SYS").string()}), "MARY LOU");
}

TEST_F(DropFileVisitTest, AnotherUsersNameIsRefusedOnNode7) {
  Write("NODE7/DOOR.SYS", DoorSysText("Mary Lou", "", "\r\n"));
  ExpectRefused(Visit("SYSOP", {"vantorra", "7", "NODE7/DOOR.SYS"}));
  // Every refusal says why, the caller's own mistakes too.
  EXPECT_EQ(errors.str(), "vantorra: the name \"SYSOP\" is not the user of the drop file " +
                              (dir / "NODE7/DOOR.SYS").string() + ": the visit is refused\n");
}

TEST_F(DropFileVisitTest, AMissingDropFileOnTheCommandLineRefusesTheVisit) {
  ExpectRefused(Visit("SYSOP", {"vantorra", "1", "NODE1/DOOR32.SYS"}));
  EXPECT_THAT(errors.str(), HasSubstr("NODE1/DOOR32.SYS cannot be opened: the visit is refused"));
}

TEST_F(DropFileVisitTest, AnUnrecognisedDropFileRefusesTheVisit) {
  Write("NODE7/DOOR32.SYS", "SYSOP\r\n");
  ExpectRefused(Visit("SYSOP", {"vantorra", "7", "NODE7/DOOR32.SYS"}));
  EXPECT_THAT(errors.str(),
              HasSubstr("is not a DORINFO1.DEF, DOOR.SYS or DOOR32.SYS drop file: the visit is "
                        "refused"));
}

// Synchronet with the I/O method "Standard" writes connection type 0 and handle -1: still its
// user's DOOR32.SYS, on a board with a BBS user file as on any other.
TEST_F(DropFileVisitTest, SynchronetsStandardIoDoor32SysVouchesForItsUser) {
  Write("NODE7/DOOR32.SYS",
        SynchronetDoor32({.number = 1, .real_name = "Sam Sysop", .alias = "Sysop"}));
  ExpectAdmitted(Visit("SYSOP", {"vantorra", "7", "NODE7/DOOR32.SYS"}), "SYSOP");
}

// A refusal is a refusal whatever the input does: the input ending right after the name is no
// hang-up (exit code 0, no "Caller Hung Up" in PROG_ERR.LOG).
TEST_F(DropFileVisitTest, ARefusalWhenTheInputEndsAfterTheNameExitsZero) {
  terminal.Keys("MARY LOU\r").HangUp();
  ExpectRefused(RunDoor({"vantorra", "1"}));
}

// With paths for nodes 1-4 and no drop file argument, the other nodes cannot vouch for anyone:
// node 0, node 5, a node argument that is no number, and 257 (which is not node 1).
TEST_F(DropFileVisitTest, NodesWithoutAPathRefuseEveryName) {
  for (const char* node : {"0", "5", "x", "257"}) {
    SCOPED_TRACE(node);
    errors.str("");
    terminal.ClearOutput();
    ExpectRefused(Visit("SYSOP", {"vantorra", node}));
    EXPECT_THAT(errors.str(), HasSubstr("the visit is refused"));
  }
}

TEST_F(DropFileVisitTest, ANodeWithAPathAdmitsItsUser) {
  ExpectAdmitted(Visit("SYSOP", {"vantorra", "4"}), "SYSOP");
}

}  // namespace
}  // namespace vtr::testing
