// Whole visits on a board whose users the door keeps itself, with drop files as each BBS package
// writes them: the caller reaches the menu as the package's user, with the package's minutes; two
// users of the board are two gamblers; one user is one gambler whichever drop file the SysOp picks;
// and the records earlier versions made go on working.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/own_users.h"
#include "store/own_user_file.h"
#include "support/door_run.h"
#include "support/package_drop_files.h"

namespace vtr::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using P = BoardPackage;

constexpr int16_t kDoorMinutes = 60;  // the door's own time limit
constexpr const char* kMenu = "Waiting For Your Command";

// Two users of one board who share a first word and Synchronet's 8-character chat handle.
const BoardUser kRotten{.number = 17,
                        .real_name = "John Lydon",
                        .alias = "Johnny Rotten",
                        .chat_handle = "JOHNNY R",
                        .level = 50,
                        .minutes = 45};
const BoardUser kRamone{.number = 23,
                        .real_name = "John Cummings",
                        .alias = "Johnny Ramone",
                        .chat_handle = "JOHNNY R",
                        .level = 40,
                        .minutes = 45};

// Synchronet's minute bank and credits as its command line passes them (%M and %$).
const std::vector<std::string> kSynchronetBalances = {"--minute-bank", "100", "--credits", "0"};

class PackageVisitTest : public DoorRunFixture {
 protected:
  PackageVisitTest() {
    environment["VANTORRA_IDLE_MINUTES"] = "0";
    setup.BbsUserPath = "VTRUSERS.DAT";
    setup.BbsConfigPath = "VTRCONFG.DAT";
    WriteSetup();
    MakeFolderFor(P::kUnknown);
    WriteOwnUsers({});
    std::filesystem::create_directories(dir.path() / "NODE3");
  }

  // The door's own configuration, as `vantorra-init --board PACKAGE` leaves it.
  void MakeFolderFor(BoardPackage package) {
    BbsConfigRecord config = TestConfig(1000);
    OwnUsersConfig own{"VTRUSERS.DAT", 25};
    own.package = package;
    WriteOwnUsersConfig(config, own);
    dir.WriteBytes(dir / "VTRCONFG.DAT", RecordBytes(std::vector<BbsConfigRecord>{config}));
  }
  void WriteOwnUsers(const std::vector<BbsUserRecord>& users) {
    dir.WriteBytes(dir / "VTRUSERS.DAT", RecordBytes(users));
  }
  std::vector<BbsUserRecord> OwnUsers() const { return BbsUserRecords(FileBytes("VTRUSERS.DAT")); }
  std::string TextOf(const std::string& name) const {
    std::vector<uint8_t> bytes = FileBytes(name);
    return {bytes.begin(), bytes.end()};
  }
  // Flags after the drop file on every visit's command line.
  std::vector<std::string> door_flags;
  // A visit on node 3 with the drop file `text` under the package's file name; Esc leaves.
  int Visit(const std::string& file_name, const std::string& text,
            const std::string& keys = "\x1b") {
    const std::string path = "NODE3/" + file_name;
    dir.WriteBytes(dir / path, {text.begin(), text.end()});
    terminal.Keys(keys);
    std::vector<std::string> arguments = {"vantorra", "3", path};
    arguments.insert(arguments.end(), door_flags.begin(), door_flags.end());
    int code = RunDoor(arguments);
    std::filesystem::remove(dir.path() / path);
    return code;
  }
};

struct PackageCase {
  const char* what;
  BoardPackage folder;
  const char* file_name;
  std::string (*text)(const BoardUser&);
  const char* rotten;  // the names the two users are filed under
  const char* ramone;
  int16_t minutes;
  // Synchronet's DOOR32.SYS: the board takes the hand-back, and the record's minutes are the
  // board's; elsewhere they are the casino's own, the day's allowance of the caller's level.
  bool hands_back = false;
};

void PrintTo(const PackageCase& c, std::ostream* os) { *os << c.what; }

std::string SynchronetStandardIo(const BoardUser& user) { return SynchronetDoor32(user); }
std::string SynchronetSocket(const BoardUser& user) { return SynchronetDoor32(user, 7); }
std::string TalismanDoor32OnSocket5(const BoardUser& user) { return TalismanDoor32(user, 5); }
std::string GameSrvDoor32Handle1234(const BoardUser& user) { return GameSrvDoor32(user, 1234); }

class PackageVisitsTest : public PackageVisitTest,
                          public ::testing::WithParamInterface<PackageCase> {};

// Each user reaches the menu with no name asked, under the package's user name, with the
// package's minutes as the record's where the board takes the hand-back (the casino's own daily
// minutes elsewhere); the two are two records and two gamblers, each with the board's number.
TEST_P(PackageVisitsTest, TwoUsersOfTheBoardAreTwoGamblers) {
  const PackageCase& c = GetParam();
  MakeFolderFor(c.folder);
  EXPECT_EQ(Visit(c.file_name, c.text(kRotten)), 0) << errors.str();
  EXPECT_THAT(Output(), HasSubstr(kMenu));
  EXPECT_THAT(Output(), Not(HasSubstr("Please Enter Your Name")));
  EXPECT_EQ(Visit(c.file_name, c.text(kRamone)), 0) << errors.str();

  std::vector<BbsUserRecord> users = OwnUsers();
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0].Name, c.rotten);
  EXPECT_EQ(users[1].Name, c.ramone);
  EXPECT_EQ(OwnUserNumber(users[0]), 17u);
  EXPECT_EQ(OwnUserNumber(users[1]), 23u);
  EXPECT_EQ(users[0].SecurityLevel, 50);
  EXPECT_EQ(users[0].TimeLeft,
            c.hands_back ? c.minutes : DefaultDailyAllowances().DailyMinutes[50]);
  std::vector<GamblerRecord> gamblers = ReadGamblers();
  ASSERT_EQ(gamblers.size(), 2u);
  EXPECT_EQ(gamblers[0].Name, c.rotten);
  EXPECT_EQ(gamblers[1].Name, c.ramone);
  EXPECT_THAT(errors.str(), Not(HasSubstr("refused")));
}

INSTANTIATE_TEST_SUITE_P(
    Packages, PackageVisitsTest,
    ::testing::Values(
        // Standard I/O: connection type 0 and handle -1 on lines 1 and 2.
        PackageCase{"SynchronetDoor32StandardIo", P::kSynchronet, kSynchronetDoor32Name,
                    SynchronetStandardIo, "JOHNNY ROTTEN", "JOHNNY RAMONE", 45, true},
        PackageCase{"SynchronetDoor32Socket", P::kSynchronet, kSynchronetDoor32Name,
                    SynchronetSocket, "JOHNNY ROTTEN", "JOHNNY RAMONE", 45, true},
        // Line 36 is the shared chat handle; the alias on line 10 tells the two apart.
        PackageCase{"SynchronetDoorSys", P::kSynchronet, kSynchronetDoorSysName, SynchronetDoorSys,
                    "JOHNNY ROTTEN", "JOHNNY RAMONE", 45},
        // ENiGMA½'s fixed 546 and 256 minutes are no time left: the door's own limit.
        PackageCase{"EnigmaDoor32", P::kEnigma, kEnigmaDoor32Name, EnigmaDoor32, "JOHNNY ROTTEN",
                    "JOHNNY RAMONE", kDoorMinutes},
        PackageCase{"EnigmaDoor32InAnOlderFolder", P::kUnknown, kEnigmaDoor32Name, EnigmaDoor32,
                    "JOHNNY ROTTEN", "JOHNNY RAMONE", kDoorMinutes},
        PackageCase{"EnigmaDoorSys", P::kEnigma, kEnigmaDoorSysName, EnigmaDoorSys, "JOHNNY ROTTEN",
                    "JOHNNY RAMONE", kDoorMinutes},
        // WWIV's DOOR32.SYS gives 2700 for 45 minutes: seconds.
        PackageCase{"WwivDoor32", P::kWwiv, kWwivDoor32Name, WwivDoor32, "JOHNNY ROTTEN",
                    "JOHNNY RAMONE", 45},
        PackageCase{"WwivDoorSys", P::kWwiv, kWwivDoorSysName, WwivDoorSys, "JOHNNY ROTTEN",
                    "JOHNNY RAMONE", 45},
        PackageCase{"MysticDoor32", P::kMystic, kMysticDoor32Name, MysticDoor32, "JOHNNY ROTTEN",
                    "JOHNNY RAMONE", 45},
        PackageCase{"TalismanDoor32", P::kTalisman, kTalismanDoor32Name, TalismanDoor32OnSocket5,
                    "JOHNNY ROTTEN", "JOHNNY RAMONE", 45},
        PackageCase{"TalismanDoorSys", P::kTalisman, kTalismanDoorSysName, TalismanDoorSys,
                    "JOHNNY ROTTEN", "JOHNNY RAMONE", 45},
        PackageCase{"GameSrvDoor32", P::kGameSrv, kGameSrvDoor32Name, GameSrvDoor32Handle1234,
                    "JOHNNY ROTTEN", "JOHNNY RAMONE", 45},
        PackageCase{"GameSrvDoorSys", P::kGameSrv, kGameSrvDoorSysName, GameSrvDoorSys,
                    "JOHNNY ROTTEN", "JOHNNY RAMONE", 45}),
    [](const auto& info) { return std::string(info.param.what); });

struct TwoFilesCase {
  const char* what;
  BoardPackage folder;
  const char* door32_name;
  std::string (*door32)(const BoardUser&);
  const char* door_sys_name;
  std::string (*door_sys)(const BoardUser&);
};

void PrintTo(const TwoFilesCase& c, std::ostream* os) { *os << c.what; }

class OneUserTwoFilesTest : public PackageVisitTest,
                            public ::testing::WithParamInterface<TwoFilesCase> {};

// The SysOp changes the program's drop file from DOOR32.SYS to DOOR.SYS and back: the user stays
// one record and one gambler, with the chips deposited on the first visit.
TEST_P(OneUserTwoFilesTest, OneUserIsOneGamblerWhicheverFileTheBoardWrites) {
  const TwoFilesCase& c = GetParam();
  MakeFolderFor(c.folder);
  // Synchronet's command line gives the balances a minute deposit draws on.
  door_flags = kSynchronetBalances;
  EXPECT_EQ(Visit(c.door32_name, c.door32(kRotten), "Q10\r\x1b"), 0) << errors.str();
  EXPECT_EQ(Visit(c.door_sys_name, c.door_sys(kRotten)), 0) << errors.str();
  EXPECT_EQ(Visit(c.door32_name, c.door32(kRotten)), 0) << errors.str();
  ASSERT_EQ(OwnUsers().size(), 1u);
  EXPECT_EQ(OwnUserNumber(OwnUsers()[0]), 17u);
  ASSERT_EQ(ReadGamblers().size(), 1u);
  EXPECT_EQ(ReadGamblers()[0].Account[kRed], 10);
}

INSTANTIATE_TEST_SUITE_P(
    Packages, OneUserTwoFilesTest,
    ::testing::Values(TwoFilesCase{"Synchronet", P::kSynchronet, kSynchronetDoor32Name,
                                   SynchronetStandardIo, kSynchronetDoorSysName, SynchronetDoorSys},
                      TwoFilesCase{"SynchronetInAnOlderFolder", P::kUnknown, kSynchronetDoor32Name,
                                   SynchronetStandardIo, kSynchronetDoorSysName, SynchronetDoorSys},
                      TwoFilesCase{"Enigma", P::kEnigma, kEnigmaDoor32Name, EnigmaDoor32,
                                   kEnigmaDoorSysName, EnigmaDoorSys},
                      TwoFilesCase{"Wwiv", P::kWwiv, kWwivDoor32Name, WwivDoor32, kWwivDoorSysName,
                                   WwivDoorSys},
                      TwoFilesCase{"Talisman", P::kTalisman, kTalismanDoor32Name,
                                   TalismanDoor32OnSocket5, kTalismanDoorSysName, TalismanDoorSys},
                      TwoFilesCase{"GameSrv", P::kGameSrv, kGameSrvDoor32Name,
                                   GameSrvDoor32Handle1234, kGameSrvDoorSysName, GameSrvDoorSys}),
    [](const auto& info) { return std::string(info.param.what); });

// ENiGMA½'s DORINFO1.DEF makes "Lucky Joe" and "Lucky Luke" both LUCKY LUCKY: refused with the
// reason, nothing written, whether the folder says ENiGMA½ or the file's lines do.
TEST_F(PackageVisitTest, EnigmasDorInfoIsRefusedForItCannotTellUsersApart) {
  for (BoardPackage folder : {P::kEnigma, P::kUnknown}) {
    MakeFolderFor(folder);
    EXPECT_EQ(Visit(kEnigmaDorInfoName, EnigmaDorInfo({.alias = "Lucky Joe"})), 0);
    EXPECT_THAT(Output(), HasSubstr("Sorry, The Casino Can Not Take This Visit"));
    EXPECT_THAT(errors.str(), HasSubstr("cannot tell the board's users apart"));
    EXPECT_THAT(TextOf("PROG_ERR.LOG"), HasSubstr("cannot tell the board's users apart"));
    EXPECT_TRUE(OwnUsers().empty());
    EXPECT_TRUE(ReadGamblers().empty());
  }
}

// VTRUSERS.DAT and GAMBLERS.VTR as earlier versions wrote them: records without the board's
// number, under the name the earlier rule gave (for Synchronet's DOOR.SYS, line 36's chat handle).
// The first caller it fits takes the record and its chips and has it stamped; the other Johnny
// gets a record of his own; DOOR32.SYS later finds the stamped record by number.
TEST_F(PackageVisitTest, RecordsOfEarlierVersionsGoOnWorking) {
  MakeFolderFor(P::kSynchronet);
  door_flags = kSynchronetBalances;
  BbsUserRecord earlier = TestUser("JOHNNY R", 30, 444, 0, 50);
  SetOwnUserDay(earlier, 19940314);
  WriteOwnUsers({TestUser("SYSOP", 100, 500, 0, 255), earlier});
  GamblerRecord gambler = KnownGambler("JOHNNY R");
  gambler.Account[kRed] = 77;
  WriteGamblers({KnownGambler("SYSOP"), gambler});

  EXPECT_EQ(Visit(kSynchronetDoorSysName, SynchronetDoorSys(kRotten)), 0) << errors.str();
  std::vector<BbsUserRecord> users = OwnUsers();
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[1].Name, "JOHNNY R");
  EXPECT_EQ(OwnUserNumber(users[1]), 17u);
  EXPECT_EQ(users[1].FilePoints, 444);

  EXPECT_EQ(Visit(kSynchronetDoorSysName, SynchronetDoorSys(kRamone)), 0) << errors.str();
  EXPECT_EQ(Visit(kSynchronetDoor32Name, SynchronetDoor32(kRotten), "Q5\r\x1b"), 0) << errors.str();
  users = OwnUsers();
  ASSERT_EQ(users.size(), 3u);
  EXPECT_EQ(users[2].Name, "JOHNNY RAMONE");
  EXPECT_EQ(OwnUserNumber(users[2]), 23u);
  std::vector<GamblerRecord> gamblers = ReadGamblers();
  ASSERT_EQ(gamblers.size(), 3u);
  EXPECT_EQ(gamblers[1].Name, "JOHNNY R");
  EXPECT_EQ(gamblers[1].Account[kRed], 82) << "Johnny Rotten's chips, and his deposit";
  EXPECT_EQ(gamblers[2].Name, "JOHNNY RAMONE");
  EXPECT_EQ(gamblers[2].Account[kRed], 0);
}

// On a folder that does not say its package, Synchronet's DOOR.SYS is read by the general rule
// (line 36): both Johnnies are JOHNNY R there, and the number still keeps them apart. The second
// gets a name of his own, for the gift finds gamblers by name.
TEST_F(PackageVisitTest, TwoUsersOfOneHandleGetTwoNames) {
  EXPECT_EQ(Visit(kSynchronetDoorSysName, SynchronetDoorSys(kRotten), "Q10\r\x1b"), 0);
  EXPECT_EQ(Visit(kSynchronetDoorSysName, SynchronetDoorSys(kRamone)), 0);
  EXPECT_EQ(Visit(kSynchronetDoorSysName, SynchronetDoorSys(kRamone)), 0);
  std::vector<BbsUserRecord> users = OwnUsers();
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0].Name, "JOHNNY R");
  EXPECT_EQ(users[1].Name, "JOHNNY R #23");
  std::vector<GamblerRecord> gamblers = ReadGamblers();
  ASSERT_EQ(gamblers.size(), 2u);
  EXPECT_EQ(gamblers[0].Account[kRed], 10);
  EXPECT_EQ(gamblers[1].Name, "JOHNNY R #23");
  EXPECT_EQ(gamblers[1].Account[kRed], 0) << "not the other Johnny's chips";
}

// A refused visit is a refusal however the caller's input ends: input already at its end cuts the
// pause short and is no hang-up.
TEST_F(PackageVisitTest, ARefusalWithTheInputAtItsEndIsStillARefusal) {
  terminal.HangUp();
  EXPECT_EQ(Visit(kEnigmaDorInfoName, EnigmaDorInfo({.alias = "Lucky Joe"}), ""), 0);
  EXPECT_THAT(TextOf("PROG_ERR.LOG"), HasSubstr("Visit Refused"));
  EXPECT_THAT(TextOf("PROG_ERR.LOG"), Not(HasSubstr("Caller Hung Up")));
}

TEST(NameForNewRecord, IsTheNameUnlessTakenThenTheNumberIsAdded) {
  auto taken_of = [](std::vector<std::string> names) {
    return [names](const std::string& name) {
      return std::find(names.begin(), names.end(), name) != names.end();
    };
  };
  EXPECT_EQ(NameForNewRecord({23, "JOHNNY R", "JOHNNY R"}, taken_of({"SYSOP"})), "JOHNNY R");
  EXPECT_EQ(NameForNewRecord({23, "JOHNNY R", "JOHNNY R"}, taken_of({"JOHNNY R"})), "JOHNNY R #23");
  EXPECT_EQ(NameForNewRecord({23, "JOHNNY R", "JOHNNY R"}, taken_of({"JOHNNY R", "JOHNNY R #23"})),
            "JOHNNY R #23-2");
  // Cut so that the number fits the record's 36 characters.
  const std::string long_name(36, 'M');
  EXPECT_EQ(NameForNewRecord({123456, long_name, long_name}, taken_of({long_name})),
            std::string(28, 'M') + " #123456");
}

}  // namespace
}  // namespace vtr::testing
