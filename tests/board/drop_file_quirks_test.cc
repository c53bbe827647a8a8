// Drop files as the BBS packages write them, read as each package means them: who wrote the file,
// which user it names (the board's number and name), the minutes, and the caller's socket.
#include "board/drop_file_quirks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board/drop_file.h"
#include "support/package_drop_files.h"
#include "support/result_matchers.h"
#include "support/test_names.h"

namespace vtr::testing {
namespace {

using P = BoardPackage;

const BoardUser kRotten{.number = 17,
                        .real_name = "John Lydon",
                        .alias = "Johnny Rotten",
                        .chat_handle = "JOHNNY R",
                        .level = 50,
                        .minutes = 45,
                        .birthday = "01/31/56"};

struct PackageCase {
  const char* what;
  std::string text;
  const char* file_name;
  BoardPackage folder;  // the package the door folder was made for
  BoardPackage package;
  std::optional<uint32_t> number;
  const char* caller_name;
  std::optional<uint32_t> minutes;  // nothing: the file tells no time left
  const char* birthday;
};

void PrintTo(const PackageCase& c, std::ostream* os) { *os << c.what; }

class PackageDropFileTest : public ::testing::TestWithParam<PackageCase> {};

TEST_P(PackageDropFileTest, IsReadAsThePackageMeansIt) {
  const PackageCase& c = GetParam();
  Result<DropFileUser> reading = ParseDropFile(c.text, c.file_name, c.folder);
  ASSERT_THAT(reading, IsOk());
  const DropFileUser& user = reading.value();
  EXPECT_EQ(user.package, c.package);
  EXPECT_EQ(user.user_number, c.number);
  EXPECT_EQ(user.caller_name, c.caller_name);
  EXPECT_EQ(user.minutes_left, c.minutes);
  EXPECT_EQ(user.minutes_unknown, !c.minutes.has_value());
  EXPECT_EQ(user.birthday, c.birthday);
  EXPECT_TRUE(user.tells_users_apart);
}

INSTANTIATE_TEST_SUITE_P(
    Packages, PackageDropFileTest,
    ::testing::Values(
        // Connection type 0 and handle -1 are still a DOOR32.SYS, named by line 4.
        PackageCase{"SynchronetDoor32StandardIo", SynchronetDoor32(kRotten), kSynchronetDoor32Name,
                    P::kUnknown, P::kSynchronet, 17, "JOHNNY ROTTEN", 45, ""},
        PackageCase{"SynchronetDoor32Socket", SynchronetDoor32(kRotten, 7), kSynchronetDoor32Name,
                    P::kMystic, P::kSynchronet, 17, "JOHNNY ROTTEN", 45, ""},
        // Line 36 is the chat handle: the user is known by line 10, as in DOOR32.SYS.
        PackageCase{"SynchronetDoorSys", SynchronetDoorSys(kRotten), kSynchronetDoorSysName,
                    P::kSynchronet, P::kSynchronet, 17, "JOHNNY ROTTEN", 45, "01-31-56"},
        // Nothing in a Synchronet DOOR.SYS names Synchronet: without the folder's package it is
        // read by the general rule, and the number still tells the user.
        PackageCase{"SynchronetDoorSysInAnOlderFolder", SynchronetDoorSys(kRotten),
                    kSynchronetDoorSysName, P::kUnknown, P::kUnknown, 17, "JOHNNY R", 45,
                    "01-31-56"},
        // 546 and 256 are ENiGMA½'s fixed numbers: no time left is told.
        PackageCase{"EnigmaDoor32", EnigmaDoor32(kRotten), kEnigmaDoor32Name, P::kUnknown,
                    P::kEnigma, 17, "JOHNNY ROTTEN", std::nullopt, ""},
        PackageCase{"EnigmaDoorSys", EnigmaDoorSys(kRotten), kEnigmaDoorSysName, P::kUnknown,
                    P::kEnigma, 17, "JOHNNY ROTTEN", std::nullopt, "01-31-56"},
        // WWIV's DOOR32.SYS gives 2700 seconds for 45 minutes; its DOOR.SYS the minutes.
        PackageCase{"WwivDoor32", WwivDoor32(kRotten), kWwivDoor32Name, P::kUnknown, P::kWwiv, 17,
                    "JOHNNY ROTTEN", 45, ""},
        PackageCase{"WwivDoorSys", WwivDoorSys(kRotten), kWwivDoorSysName, P::kWwiv, P::kWwiv, 17,
                    "JOHNNY ROTTEN", 45, "01-31-56"},
        PackageCase{"MysticDoor32", MysticDoor32(kRotten), kMysticDoor32Name, P::kUnknown,
                    P::kMystic, 17, "JOHNNY ROTTEN", 45, ""},
        PackageCase{"TalismanDoor32", TalismanDoor32(kRotten, 5), kTalismanDoor32Name, P::kUnknown,
                    P::kTalisman, 17, "JOHNNY ROTTEN", 45, ""},
        // Line 19 is a fixed 999 and line 32 a fixed 01-01-1971: the minutes come from the
        // seconds of line 18, and there is no birthday.
        PackageCase{"TalismanDoorSys", TalismanDoorSys(kRotten), kTalismanDoorSysName, P::kUnknown,
                    P::kTalisman, 17, "JOHNNY ROTTEN", 45, ""},
        PackageCase{"GameSrvDoor32", GameSrvDoor32(kRotten, 1234), kGameSrvDoor32Name, P::kUnknown,
                    P::kGameSrv, 17, "JOHNNY ROTTEN", 45, ""},
        // DOOR.SYS counts the user from 0: one user, one number in both files.
        PackageCase{"GameSrvDoorSys", GameSrvDoorSys(kRotten), kGameSrvDoorSysName, P::kUnknown,
                    P::kGameSrv, 17, "JOHNNY ROTTEN", 45, ""}),
    [](const auto& info) { return std::string(info.param.what); });

// ENiGMA½'s DORINFO1.DEF gives the user name's first word on both name lines: it cannot tell
// "Lucky Joe" from "Lucky Luke", whether the folder says ENiGMA½ or the lines do.
TEST(PackageDropFile, EnigmasDorInfoTellsNoUsersApart) {
  for (BoardPackage folder : {P::kEnigma, P::kUnknown}) {
    Result<DropFileUser> reading =
        ParseDropFile(EnigmaDorInfo({.alias = "Lucky Joe"}), kEnigmaDorInfoName, folder);
    ASSERT_THAT(reading, IsOk());
    EXPECT_EQ(reading.value().package, P::kEnigma);
    EXPECT_FALSE(reading.value().tells_users_apart);
    EXPECT_EQ(reading.value().user_number, std::nullopt);
  }
  // Another board's DORINFO1.DEF with a first and a last name is no ENiGMA½ file.
  Result<DropFileUser> other = ParseDropFile(
      "BOARD\r\nSAM\r\nSYSOP\r\nCOM1\r\n38400 BAUD,N,8,1\r\n0\r\nLUCKY\r\nJOE\r\n\r\n1\r\n30\r\n"
      "45\r\n-1\r\n",
      "DORINFO1.DEF", P::kUnknown);
  ASSERT_TRUE(other.ok());
  EXPECT_TRUE(other.value().tells_users_apart);
  EXPECT_EQ(other.value().caller_name, "LUCKY JOE");
}

// Line 4 decides for DOOR32.SYS, whatever the folder says; the folder decides where the file
// names no software; ENiGMA½'s board name on line 4 names nothing.
TEST(PackageDropFile, Door32SysLine4NamesItsSoftware) {
  struct Case {
    const char* software;
    BoardPackage folder;
    BoardPackage package;
  };
  for (Case c : {Case{"Synchronet BBS for Linux  Version 3.20a", P::kWwiv, P::kSynchronet},
                 {"WWIV 5.7.2", P::kUnknown, P::kWwiv},
                 {"wwiv 5.7.2", P::kUnknown, P::kWwiv},
                 {"WWIVER 1.0", P::kUnknown, P::kUnknown},
                 {"Mystic 1.12 A48", P::kUnknown, P::kMystic},
                 {"Talisman v0.51-abc", P::kUnknown, P::kTalisman},
                 {"GameSrv v2.0.0", P::kUnknown, P::kGameSrv},
                 {"Some Other BBS", P::kTalisman, P::kTalisman},
                 {"Some Other BBS", P::kUnknown, P::kUnknown}}) {
    std::string text =
        "0\n0\n38400\n" + std::string(c.software) + "\n3\nMary Lou\nLulu\n30\n60\n1\n1\n";
    Result<DropFileUser> reading = ParseDropFile(text, "DOOR32.SYS", c.folder);
    ASSERT_TRUE(reading.ok()) << c.software;
    EXPECT_EQ(reading.value().package, c.package) << c.software;
  }
  // ENiGMA½ writes its board's name there; its lines 1 and 2 tell it, even for a board named
  // after another package.
  std::string enigma = EnigmaDoor32(kRotten);
  enigma.replace(enigma.find("The Lucky Board"), 15, "Mystic Realms");
  EXPECT_EQ(ParseDropFile(enigma, kEnigmaDoor32Name).value().package, P::kEnigma);
}

struct SocketCase {
  const char* what;
  std::string text;
  SocketHandover::Kind kind;
  int64_t handle;
  bool may_be_the_boards_own;
};

void PrintTo(const SocketCase& c, std::ostream* os) { *os << c.what; }

class HandedOverSocketTest : public ::testing::TestWithParam<SocketCase> {};

TEST_P(HandedOverSocketTest, FollowsTheConnectionLinesAndThePackage) {
  const SocketCase& c = GetParam();
  Result<DropFileUser> reading = ParseDropFile(c.text, "DOOR32.SYS");
  ASSERT_THAT(reading, IsOk());
  SocketHandover handover = HandedOverSocket(reading.value());
  EXPECT_EQ(handover.kind, c.kind);
  if (c.kind == SocketHandover::Kind::kSocket) {
    EXPECT_EQ(handover.handle, c.handle);
    EXPECT_EQ(handover.may_be_the_boards_own, c.may_be_the_boards_own);
  }
}

std::string Door32With(const std::string& type, const std::string& handle) {
  return type + "\r\n" + handle +
         "\r\n38400\r\nSome BBS\r\n3\r\nMary Lou\r\nLulu\r\n30\r\n60\r\n1\r\n1\r\n";
}

using SK = SocketHandover::Kind;

INSTANTIATE_TEST_SUITE_P(
    Handles, HandedOverSocketTest,
    ::testing::Values(
        SocketCase{"SynchronetStandardIo", SynchronetDoor32(kRotten), SK::kStandardIo, 0, false},
        SocketCase{"SynchronetSocket", SynchronetDoor32(kRotten, 7), SK::kSocket, 7, false},
        SocketCase{"EnigmaMinusOne", EnigmaDoor32(kRotten), SK::kStandardIo, 0, false},
        SocketCase{"MysticStandardInput", MysticDoor32(kRotten), SK::kStandardIo, 0, false},
        // Talisman relays the door's pseudo-terminal to its own socket: never the handle.
        SocketCase{"TalismanRelays", TalismanDoor32(kRotten, 9), SK::kStandardIo, 0, false},
        SocketCase{"GameSrvOwnHandle", GameSrvDoor32(kRotten, 1234), SK::kSocket, 1234, true},
        SocketCase{"NegativeHandle", Door32With("2", "-7"), SK::kStandardIo, 0, false},
        SocketCase{"NoHandle", Door32With("2", ""), SK::kStandardIo, 0, false},
        SocketCase{"HandleNoNumber", Door32With("2", "sock"), SK::kNoNumber, 0, false},
        SocketCase{"HandleOfALocalCallerNoNumber", Door32With("0", "sock"), SK::kStandardIo, 0,
                   false},
        SocketCase{"HugeHandle", Door32With("2", "3000000000"), SK::kSocket, 3000000000, false}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace vtr::testing
