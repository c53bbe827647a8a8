// Several nodes of a board running the real door at once on one folder, their callers typing at
// the same moment, round after round: no visit, gambler or best of the day may be lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/bbs_records.h"
#include "common/records.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

const std::string kDoor = std::string(VANTORRA_BIN_DIR) + "/vantorra";
const std::string kGoodbye = "Returning to \x1b[0;0;37;40mThe Bulletin Board System";

struct LocalDate {
  int month;
  int day;
  int weekday;
};

LocalDate Today() {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return {local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

// The file's bytes, which must be whole records only.
std::vector<uint8_t> WholeRecords(const std::filesystem::path& path, size_t record_size) {
  std::vector<uint8_t> bytes = ReadFileBytes(path);
  EXPECT_EQ(bytes.size() % record_size, 0u) << path << " holds whole records only";
  return bytes;
}

std::string Player(int round, int node) {
  return "PLAYER " + std::to_string(round) + "-" + std::to_string(node);
}

class NodesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    SetupRecord setup = TestSetup();
    // Another weekday's list: the first node to start begins today's, once.
    setup.ListWeekday = uint8_t((Today().weekday + 3) % 7);
    auto bytes = Encode(setup);
    WriteFileBytes(dir / "SETUP.VTR", {bytes.begin(), bytes.end()});
    WriteFileBytes(dir / "RENEGADE.DAT",
                   RecordBytes(std::vector<BbsConfigRecord>{TestConfig(1000)}));
  }

  void WriteUsers(const std::vector<std::string>& names, const std::string& birthday = "xx-xx-xx") {
    std::vector<BbsUserRecord> users;
    for (const std::string& name : names) users.push_back(TestUser(name, 100, 50, 0, 10, birthday));
    WriteFileBytes(dir / "USERS.DAT", RecordBytes(users));
  }

  std::vector<GamblerRecord> Gamblers() const {
    return GamblerRecords(WholeRecords(dir / "GAMBLERS.VTR", GamblerRecord::kSize));
  }
  std::vector<TodayRecord> TodaysList() const {
    return TodayRecords(WholeRecords(dir / "TGAMBLER.VTR", TodayRecord::kSize));
  }
  BestGamblersRecord Best() const {
    std::vector<uint8_t> bytes = WholeRecords(dir / "BESTGAMB.VTR", BestGamblersRecord::kSize);
    EXPECT_EQ(bytes.size(), BestGamblersRecord::kSize);
    bytes.resize(BestGamblersRecord::kSize);
    return DecodeBestGamblersRecord(
        std::span<const uint8_t, BestGamblersRecord::kSize>(bytes.data(), bytes.size()));
  }

  // One door per name, on nodes 1, 2, ..., all at their name prompts.
  std::vector<std::unique_ptr<PtySession>> StartNodes(size_t count) {
    std::vector<std::unique_ptr<PtySession>> doors;
    for (size_t node = 1; node <= count; ++node) {
      doors.push_back(std::make_unique<PtySession>(
          PtySession::Start(kDoor, {std::to_string(node)}, dir.path())));
    }
    for (auto& door : doors) {
      EXPECT_TRUE(door->WaitForOutput("Please Enter Your Name : ", 15s)) << door->output();
    }
    return doors;
  }

  // The same keys on every node, one right after the other, then each node's answer.
  static void TypeOnEvery(std::vector<std::unique_ptr<PtySession>>& doors,
                          const std::vector<std::string>& keys, const std::string& answer) {
    for (size_t i = 0; i < doors.size(); ++i) ASSERT_TRUE(doors[i]->Send(keys[i]));
    for (auto& door : doors) ASSERT_TRUE(door->WaitForOutput(answer, 20s)) << door->output();
  }
  static void TypeOnEvery(std::vector<std::unique_ptr<PtySession>>& doors, const std::string& key,
                          const std::string& answer) {
    TypeOnEvery(doors, std::vector<std::string>(doors.size(), key), answer);
  }

  static void LeaveEvery(std::vector<std::unique_ptr<PtySession>>& doors) {
    TypeOnEvery(doors, "\x1b", kGoodbye);
    for (auto& door : doors) EXPECT_EQ(door->Wait(15s), 0);
  }

  TempDir dir;
};

class FirstVisitsEndToEnd : public NodesEndToEnd, public ::testing::WithParamInterface<int> {};

// New gamblers log in on every node at the same moment and leave together: every one of them has
// a record of their own, and every visit a line in today's list.
TEST_P(FirstVisitsEndToEnd, SimultaneousFirstVisitsAreAllKept) {
  const int nodes = GetParam();
  constexpr int kRounds = 5;
  std::vector<std::string> everyone;
  for (int round = 0; round < kRounds; ++round) {
    for (int node = 1; node <= nodes; ++node) everyone.push_back(Player(round, node));
  }
  WriteUsers(everyone);

  for (int round = 0; round < kRounds; ++round) {
    auto doors = StartNodes(size_t(nodes));
    std::vector<std::string> names;
    for (int node = 1; node <= nodes; ++node) names.push_back(Player(round, node) + "\r");
    TypeOnEvery(doors, names, "Waiting For Your Command");
    LeaveEvery(doors);
  }

  std::map<std::string, int> records, lines;
  for (const GamblerRecord& gambler : Gamblers()) ++records[gambler.Name];
  for (const TodayRecord& line : TodaysList()) ++lines[line.Name];
  for (const std::string& name : everyone) {
    EXPECT_EQ(records[name], 1) << name << " in GAMBLERS.VTR";
    EXPECT_EQ(lines[name], 1) << name << " in TGAMBLER.VTR";
  }
  EXPECT_EQ(Gamblers().size(), everyone.size());
  EXPECT_EQ(TodaysList().size(), everyone.size());
}

INSTANTIATE_TEST_SUITE_P(Nodes, FirstVisitsEndToEnd, ::testing::Values(2, 4),
                         [](const auto& info) { return std::to_string(info.param) + "Nodes"; });

// Four returning gamblers, each with the day's best in another colour, come back to the menu at
// the same moment (which updates the best gamblers): each colour's best is the highest of them.
TEST_F(NodesEndToEnd, TheBestGamblersHoldTheBestOfEveryNode) {
  constexpr int kNodes = 4;
  constexpr int kRounds = 4;
  std::vector<std::string> names;
  for (int node = 1; node <= kNodes; ++node) names.push_back("GAMBLER " + std::to_string(node));
  WriteUsers(names);
  const LocalDate today = Today();

  for (int round = 0; round < kRounds; ++round) {
    // Each round beats the last: node n wins 1000 × (round + 1) + 100 × ((n + colour) mod 4)
    // chips of each colour, so that colour c's best is on node 3 - c.
    std::vector<GamblerRecord> gamblers = round == 0 ? std::vector<GamblerRecord>{} : Gamblers();
    gamblers.resize(kNodes);
    for (int node = 1; node <= kNodes; ++node) {
      GamblerRecord& gambler = gamblers[size_t(node - 1)];
      gambler.Name = names[size_t(node - 1)];
      gambler.LastMonth = uint16_t(today.month);
      gambler.LastDay = uint16_t(today.day);
      for (int colour = 0; colour < kColours; ++colour) {
        gambler.WinningsToday[colour] = {};
        gambler.WinningsToday[colour][kRoulette] = 1000 * (round + 1) + 100 * ((node + colour) % 4);
      }
    }
    WriteFileBytes(dir / "GAMBLERS.VTR", RecordBytes(gamblers));

    auto doors = StartNodes(kNodes);
    std::vector<std::string> typed;
    for (const std::string& name : names) typed.push_back(name + "\r");
    TypeOnEvery(doors, typed, "Waiting For Your Command");
    TypeOnEvery(doors, "Y", "Please Press Enter");
    TypeOnEvery(doors, "\r", "Waiting For Your Command");
    LeaveEvery(doors);

    BestGamblersRecord best = Best();
    for (int colour = 0; colour < kColours; ++colour) {
      EXPECT_EQ(best.Amount[colour], 1000 * (round + 1) + 300) << "round " << round;
      EXPECT_EQ(best.Name[colour], names[size_t(2 - colour)]) << "round " << round;
    }
  }
  EXPECT_EQ(TodaysList().size(), size_t(kNodes * kRounds)) << "every visit in today's list";
}

// Another node gives to the gambler playing here, as the bank's gift does: it reads the record,
// adds to the account and writes it back, under the record's lock.
void GiveRedFromAnotherNode(const std::filesystem::path& gamblers, uint32_t index,
                            uint16_t amount) {
  int fd = ::open(gamblers.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_start = off_t(index * GamblerRecord::kSize);
  range.l_len = off_t(GamblerRecord::kSize);
  ASSERT_EQ(::fcntl(fd, F_SETLKW, &range), 0);
  std::array<uint8_t, GamblerRecord::kSize> bytes;
  ASSERT_EQ(::pread(fd, bytes.data(), bytes.size(), range.l_start), ssize_t(bytes.size()));
  GamblerRecord recipient = DecodeGamblerRecord(bytes);
  recipient.Account[kRed] = uint16_t(std::min(65535, recipient.Account[kRed] + amount));
  bytes = Encode(recipient);
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), range.l_start), ssize_t(bytes.size()));
  ::close(fd);  // releases the lock
}

// A gift from node 1 to the gambler on node 2, while she plays and while she leaves: when she has
// left, GAMBLERS.VTR holds every gift and her own birthday gift of the visit.
TEST_F(NodesEndToEnd, AGiftToAGamblerOnAnotherNodeIsKeptWhenSheLeaves) {
  const LocalDate today = Today();
  char birthday[16];
  std::snprintf(birthday, sizeof birthday, "%02d-%02d-70", today.month, today.day);
  WriteUsers({"SYSOP", "MARY LOU"}, birthday);
  GamblerRecord sysop, mary;
  sysop.Name = "SYSOP";
  mary.Name = "MARY LOU";
  for (GamblerRecord* gambler : {&sysop, &mary}) {
    gambler->LastMonth = uint16_t(today.month);
    gambler->LastDay = uint16_t(today.day);
  }
  WriteFileBytes(dir / "GAMBLERS.VTR", RecordBytes(std::vector<GamblerRecord>{sysop, mary}));

  constexpr int kRounds = 4;
  for (int round = 0; round < kRounds; ++round) {
    PtySession door = PtySession::Start(kDoor, {"2"}, dir.path());
    ASSERT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 15s)) << door.output();
    ASSERT_TRUE(door.Send("MARY LOU\r"));
    ASSERT_TRUE(door.WaitForOutput("Waiting For Your Command", 20s)) << door.output();
    if (round % 2 == 0) {
      GiveRedFromAnotherNode(dir / "GAMBLERS.VTR", 1, 40);  // while she plays
      ASSERT_TRUE(door.Send("\x1b"));
    } else {
      // While she leaves: about when her record is written back, after the conversion's second.
      ASSERT_TRUE(door.Send("\x1b"));
      ASSERT_TRUE(door.WaitForOutput("Please Wait Converting Chips", 15s)) << door.output();
      std::this_thread::sleep_for(std::chrono::milliseconds(960 + 40 * (round / 2)));
      GiveRedFromAnotherNode(dir / "GAMBLERS.VTR", 1, 40);
    }
    EXPECT_TRUE(door.WaitForOutput(kGoodbye, 15s)) << door.output();
    EXPECT_EQ(door.Wait(15s), 0);
  }

  std::vector<GamblerRecord> after = Gamblers();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[1].Name, "MARY LOU");
  EXPECT_EQ(after[1].Account, (ByColour<uint16_t>{uint16_t(15 + 40 * kRounds), 25, 100}))
      << "every gift, and the birthday gift of the first visit";
  EXPECT_EQ(after[1].BirthdayGiftGiven, 1);
  EXPECT_EQ(after[0].Account, (ByColour<uint16_t>{0, 0, 0}));
}

}  // namespace
}  // namespace vtr::testing
