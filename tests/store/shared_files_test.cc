// The casino's files shared by several nodes: what another node writes between this node's read and
// its write is kept. The other node is played by the test, writing into the memory file system at
// the moment this node asks for its record lock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/data_files.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

// The fake clock's day, 1994-03-14: no daily reset.
GamblerRecord Gambler(const std::string& name, uint16_t red_account = 0) {
  GamblerRecord gambler;
  gambler.Name = name;
  gambler.Account[kRed] = red_account;
  gambler.LastMonth = 3;
  gambler.LastDay = 14;
  return gambler;
}

class SharedFilesTest : public VisitFixture {
 protected:
  SharedFilesTest() : VisitFixture(Storage::kMemory), disk(dir.memory()) { InstallBoard(); }

  std::filesystem::path Gamblers() const { return dir / "GAMBLERS.VTR"; }
  std::filesystem::path Journal() const { return dir / "JOURNAL.VTR"; }

  // Another node changes record `index` of GAMBLERS.VTR in the file's bytes.
  static void ChangeStoredGambler(std::vector<uint8_t>& bytes, uint32_t index,
                                  const std::function<void(GamblerRecord&)>& change) {
    uint8_t* at = bytes.data() + index * GamblerRecord::kSize;
    GamblerRecord record = DecodeGamblerRecord(
        std::span<const uint8_t, GamblerRecord::kSize>(at, GamblerRecord::kSize));
    change(record);
    auto encoded = Encode(record);
    std::copy(encoded.begin(), encoded.end(), at);
  }

  MemoryFileSystem& disk;
};

// A gift from another node arrives while the gambler plays: the write-back reads the record again
// under its lock and moves this node's account by the gift.
TEST_F(SharedFilesTest, AGiftReceivedWhilePlayingIsKeptByTheWriteBack) {
  WriteGamblers({Gambler("SYSOP"), Gambler("MARY LOU", 100)});
  LogIn("MARY LOU");
  visit.gambler.Account[kRed] -= 30;  // converted into chips
  disk.BeforeNext(FileOperation::kRead, Gamblers(), [&](std::vector<uint8_t>& bytes) {
    EXPECT_TRUE(disk.IsLocked(Journal(), GateLockOffset(visit.UserIndex), 1))
        << "the record is read again under the gambler's gate";
    ChangeStoredGambler(bytes, 1, [](GamblerRecord& g) { g.Account[kRed] += 25; });
  });

  CommitOwnRecords(visit);

  EXPECT_EQ(ReadGamblers()[1].Account[kRed], 95);
  EXPECT_EQ(visit.gambler.Account[kRed], 95) << "the visit sees the gift too";
  EXPECT_EQ(ReadGamblers()[0].Account[kRed], 0);
  EXPECT_FALSE(disk.IsLocked(Gamblers(), GamblerRecord::kSize, GamblerRecord::kSize));
  EXPECT_EQ(disk.DurableBytes(Gamblers()), FileBytes("GAMBLERS.VTR"));

  // A second write-back counts the gift once only.
  CommitOwnRecords(visit);
  EXPECT_EQ(ReadGamblers()[1].Account[kRed], 95);
}

// Two nodes log in new gamblers at the same moment: the other node's record lands between this
// node's search and its append, and both stay.
TEST_F(SharedFilesTest, ANewGamblerIsAppendedAtTheTrueEnd) {
  WriteGamblers({Gambler("SYSOP")});
  disk.BeforeNext(FileOperation::kLock, Gamblers(), [](std::vector<uint8_t>& bytes) {
    auto other = Encode(Gambler("JOHN SMITH-JONES"));
    bytes.insert(bytes.end(), other.begin(), other.end());
  });
  LogIn("MARY LOU");
  ASSERT_EQ(ReadGamblers().size(), 3u);
  EXPECT_EQ(ReadGamblers()[1].Name, "JOHN SMITH-JONES");
  EXPECT_EQ(ReadGamblers()[2].Name, "MARY LOU");
  EXPECT_EQ(visit.GamblerIndex, 2u);
  EXPECT_EQ(disk.WritesOutsideLocks(Gamblers()), 0);
  EXPECT_EQ(disk.DurableBytes(Gamblers()), FileBytes("GAMBLERS.VTR"));
}

// Another node set a best of its own just before this node's update: each colour keeps the higher.
TEST_F(SharedFilesTest, TheBestGamblerUpdateKeepsAnotherNodesBest) {
  WriteGamblers({Gambler("MARY LOU")});
  LogIn("MARY LOU");
  visit.gambler.WinningsToday[kRed][kRoulette] = 500;
  visit.gambler.WinningsToday[kBlue][kPoker] = 700;
  const auto best = dir / "BESTGAMB.VTR";
  disk.BeforeNext(FileOperation::kLock, best, [](std::vector<uint8_t>& bytes) {
    auto theirs = Encode(BestGamblersRecord{
        {"JOHN SMITH-JONES", "JOHN SMITH-JONES", "Vantorra"}, {900, 100, 0}, {}});
    bytes.assign(theirs.begin(), theirs.end());
  });

  UpdateBestGamblers(visit);

  BestGamblersRecord after = ReadBestGamblers(visit);
  EXPECT_EQ(after.Name[kRed], "JOHN SMITH-JONES");
  EXPECT_EQ(after.Amount[kRed], 900);
  EXPECT_EQ(after.Name[kBlue], "MARY LOU");
  EXPECT_EQ(after.Amount[kBlue], 700);
  EXPECT_EQ(after.Amount[kGreen], 0);
  EXPECT_EQ(disk.WritesOutsideLocks(best), 0);
}

// Another gambler's record (a gift's recipient) is changed from its bytes as they are at that
// moment, not from an older copy.
TEST_F(SharedFilesTest, AnotherGamblersRecordIsChangedAsItStandsNow) {
  WriteGamblers({Gambler("SYSOP", 10), Gambler("MARY LOU", 300)});
  LogIn("MARY LOU");
  disk.BeforeNext(FileOperation::kRead, Gamblers(), [](std::vector<uint8_t>& bytes) {
    ChangeStoredGambler(bytes, 0, [](GamblerRecord& g) { g.Account[kRed] = 65500; });
  });
  visit.gambler.Account[kRed] -= 100;
  CommitGift(visit, {.gambler_index = 0, .user_index = 0}, kRed, 100, [](const Visit& v) {
    return CommittedCredits{v.user, v.gambler, v.board_credits.synchronet};
  });
  EXPECT_EQ(ReadGamblers()[0].Account[kRed], 65535);
  EXPECT_EQ(ReadGamblers()[1].Account[kRed], 200);
  EXPECT_EQ(disk.WritesOutsideLocks(Gamblers()), 0);
}

// The same user in play elsewhere deposits 10 minutes while this node deposits 10 and adds file
// points: the write-back moves the user record by this node's own change only, so both deposits
// count and the other node's minutes are not put back.
TEST_F(SharedFilesTest, TheUserRecordMovesByThisNodesOwnChange) {
  WriteGamblers({Gambler("SYSOP")});
  LogIn("SYSOP");
  const auto users = dir / "USERS.DAT";
  visit.user.TimeLeft -= 10;
  visit.user.FilePoints += 5;
  disk.BeforeNext(FileOperation::kRead, users, [&](std::vector<uint8_t>& bytes) {
    EXPECT_TRUE(disk.IsLocked(Journal(), GateLockOffset(0), 1)) << "read again under the gate";
    std::span<uint8_t, BbsUserRecord::kSize> first(bytes.data(), BbsUserRecord::kSize);
    BbsUserRecord other_node = DecodeBbsUserRecord(first);
    other_node.TimeLeft -= 10;
    auto encoded = Encode(other_node);
    std::copy(encoded.begin(), encoded.end(), first.begin());
  });

  CommitOwnRecords(visit);

  EXPECT_EQ(ReadUsers()[0].TimeLeft, 100);
  EXPECT_EQ(ReadUsers()[0].FilePoints, 505);
  EXPECT_EQ(visit.user.TimeLeft, 100) << "the visit sees the other node's deposit too";
  CommitOwnRecords(visit);
  EXPECT_EQ(ReadUsers()[0].TimeLeft, 100) << "a second write-back counts it once";
}

}  // namespace
}  // namespace vtr::testing
