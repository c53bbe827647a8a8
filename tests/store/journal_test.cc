// The journal of commits that change several records: its entries, what an unfinished commit's
// record becomes, and commits cut short by another node's locks, finished by a later start. The
// other node is played by the test through locks it holds in the memory file system.
#include "store/journal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/commit.h"
#include "store/data_files.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

GamblerRecord Gambler(const std::string& name, uint16_t red_account) {
  GamblerRecord gambler;
  gambler.Name = name;
  gambler.Account[kRed] = red_account;
  gambler.LastMonth = 3;
  gambler.LastDay = 14;  // the fake clock's day
  return gambler;
}

RecordImage ImageOf(const GamblerRecord& gambler) {
  auto bytes = Encode(gambler);
  return RecordImage(bytes.begin(), bytes.end());
}

JournalEntry TwoRecordEntry() {
  BbsUserRecord user = TestUser("MARY LOU", 60, 80, 0, 10);
  auto user_bytes = Encode(user);
  user.TimeLeft = 50;
  auto changed_user = Encode(user);
  return {.prepared = true,
          .records = {{{RecordKind::kGambler, 1, 2},
                       ImageOf(Gambler("MARY LOU", 0)),
                       ImageOf(Gambler("MARY LOU", 10))},
                      {{RecordKind::kBbsUser, 2, 2},
                       RecordImage(user_bytes.begin(), user_bytes.end()),
                       RecordImage(changed_user.begin(), changed_user.end())}}};
}

TEST(JournalEntryTest, AnEntryReadsBackAsItWasWritten) {
  const JournalEntry entry = TwoRecordEntry();
  std::optional<JournalEntry> read = DecodeJournalEntry(EncodeJournalEntry(entry));
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->prepared);
  ASSERT_EQ(read->records.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(read->records[i].place, entry.records[i].place);
    EXPECT_EQ(read->records[i].first, entry.records[i].first);
    EXPECT_EQ(read->records[i].second, entry.records[i].second);
  }
}

// An entry awaiting its hand-back keeps the waiting file's name and each record's fallback image.
TEST(JournalEntryTest, AnEntryAwaitingItsHandBackReadsBackWhole) {
  JournalEntry entry = TwoRecordEntry();
  entry.awaiting_hand_back = "/sbbs/node3/MODUSER.DAT.VTR";
  for (JournalRecord& record : entry.records) record.fallback = record.first;
  std::optional<JournalEntry> read = DecodeJournalEntry(EncodeJournalEntry(entry));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->awaiting_hand_back, entry.awaiting_hand_back);
  ASSERT_EQ(read->records.size(), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(read->records[i].fallback, entry.records[i].first);
  std::vector<uint8_t> cut = EncodeJournalEntry(entry);
  cut.resize(cut.size() - 3);
  EXPECT_FALSE(DecodeJournalEntry(cut).has_value()) << "cut inside the name";
}

// The image a later start gives a record when it cannot tell whether the board took the
// hand-back: accounts and credits at the lower of the two, debts and downloads at the higher.
TEST(JournalEntryTest, TheFallbackHoldsNoMoreForTheCallerThanEitherImage) {
  GamblerRecord before = Gambler("MARY LOU", 40);
  before.Account[kGreen] = 5;
  before.Loan[kBlue] = 7;
  GamblerRecord after = Gambler("MARY LOU", 30);
  after.Account[kGreen] = 25;
  after.Loan[kBlue] = 2;
  after.PlaysToday[0] = 3;
  const RecordImage least =
      LeastForTheCaller(RecordKind::kGambler, ImageOf(before), ImageOf(after));
  const GamblerRecord gambler = DecodeGamblerRecord(
      std::span<const uint8_t, GamblerRecord::kSize>(least.data(), least.size()));
  EXPECT_EQ(gambler.Account[kRed], 30);
  EXPECT_EQ(gambler.Account[kGreen], 5);
  EXPECT_EQ(gambler.Loan[kBlue], 7);
  EXPECT_EQ(gambler.PlaysToday[0], 3) << "other fields as the commit leaves them";

  BbsUserRecord user_before = TestUser("MARY LOU", 60, 80, 100, 10);
  BbsUserRecord user_after = TestUser("MARY LOU", 70, 50, 40, 10);
  auto first = Encode(user_before);
  auto second = Encode(user_after);
  const RecordImage user_least =
      LeastForTheCaller(RecordKind::kBbsUser, RecordImage(first.begin(), first.end()),
                        RecordImage(second.begin(), second.end()));
  const BbsUserRecord user = DecodeBbsUserRecord(
      std::span<const uint8_t, BbsUserRecord::kSize>(user_least.data(), user_least.size()));
  EXPECT_EQ(user.TimeLeft, 60);
  EXPECT_EQ(user.FilePoints, 50);
  EXPECT_EQ(user.DownloadedKbToday, 100);
}

// An entry the disk did not take whole (a power cut during its write) is no entry: no record
// was written after it.
TEST(JournalEntryTest, AnEntryThatIsNotWholeIsNone) {
  const std::vector<uint8_t> whole = EncodeJournalEntry(TwoRecordEntry());
  struct Damage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
  };
  const Damage damages[] = {
      {"CutInsideTheHeader", [](auto& bytes) { bytes.resize(7); }},
      {"CutInsideTheRecords", [](auto& bytes) { bytes.resize(bytes.size() - 100); }},
      {"AByteOfAnImageChanged", [](auto& bytes) { bytes[300] ^= 1; }},
      {"TheMarkCleared", [](auto& bytes) { bytes[0] = 0; }},
      {"AllZero", [](auto& bytes) { std::fill(bytes.begin(), bytes.end(), 0); }},
  };
  for (const Damage& damage : damages) {
    std::vector<uint8_t> bytes = whole;
    damage.apply(bytes);
    EXPECT_FALSE(DecodeJournalEntry(bytes).has_value()) << damage.name;
  }
}

struct FinishCase {
  const char* name;
  uint16_t now;       // the Red account the file holds when the commit is finished
  uint16_t expected;  // what it is to hold after
};

void PrintTo(const FinishCase& c, std::ostream* out) { *out << c.name; }

class FinishedImageTest : public ::testing::TestWithParam<FinishCase> {};

// A commit took the Red account from 100 to 70.
TEST_P(FinishedImageTest, TheRecordEndsAsTheCommitLeavesIt) {
  const JournalRecord record{
      {RecordKind::kGambler, 0, 0}, ImageOf(Gambler("SYSOP", 100)), ImageOf(Gambler("SYSOP", 70))};
  const RecordImage finished = FinishedImage(record, ImageOf(Gambler("SYSOP", GetParam().now)));
  EXPECT_EQ(finished, ImageOf(Gambler("SYSOP", GetParam().expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinishedImageTest,
    ::testing::Values(FinishCase{.name = "NotWrittenYet", .now = 100, .expected = 70},
                      FinishCase{.name = "AlreadyWritten", .now = 70, .expected = 70},
                      // 100 is 0x0064 and 70 is 0x0046: bytes of the two, a write cut in half.
                      FinishCase{.name = "WrittenInPart", .now = 0x0046, .expected = 70},
                      // Changed meanwhile outside the door's locks: 25 more kept, the 30 taken.
                      FinishCase{.name = "ChangedMeanwhile", .now = 125, .expected = 95}),
    [](const auto& info) { return std::string(info.param.name); });

class CommitTest : public VisitFixture {
 protected:
  CommitTest() : VisitFixture(Storage::kMemory), disk(dir.memory()) {
    InstallBoard();
    WriteGamblers({Gambler("SYSOP", 10), Gambler("MARY LOU", 300)});
  }

  std::filesystem::path Journal() const { return dir / "JOURNAL.VTR"; }

  // A later start of the door on another node: it finishes what this one left.
  void StartAnotherNode() {
    Visit other(door, visit.random, files, dir.path());
    OpenCasinoFiles(other);
    FinishLeftCommits(other);
  }

  MemoryFileSystem& disk;
};

// Another node keeps MARY LOU's gate beyond the wait while she leaves: nothing is written, the
// visit's change waits in the journal, and the next start writes it once, joined with what
// changed meanwhile.
TEST_F(CommitTest, ALeaveWhoseGateStaysLockedIsFinishedByTheNextStart) {
  LogIn("MARY LOU");
  const std::vector<uint8_t> gamblers = FileBytes("GAMBLERS.VTR");
  visit.gambler.Account[kRed] -= 30;
  visit.user.TimeLeft += 3;
  disk.HoldLockOnOtherNode(Journal(), GateLockOffset(visit.UserIndex), 1);

  EXPECT_EQ(CommitOwnRecords(visit), CommitEnd::kLeftForNextStart);
  EXPECT_EQ(FileBytes("GAMBLERS.VTR"), gamblers);

  disk.ReleaseOtherNodeLocks(Journal());
  WriteGamblers({Gambler("SYSOP", 10), Gambler("MARY LOU", 325)});  // a gift came meanwhile
  StartAnotherNode();
  EXPECT_EQ(ReadGamblers()[1].Account[kRed], 295);
  EXPECT_EQ(ReadUsers()[2].TimeLeft, 63);

  StartAnotherNode();
  EXPECT_EQ(ReadGamblers()[1].Account[kRed], 295) << "finished once only";
  EXPECT_EQ(ReadUsers()[2].TimeLeft, 63);
}

// The user record stays locked by a stopped node after the gambler record is written: the rest
// of the commit is left to the next start, which does not write the gambler record twice.
TEST_F(CommitTest, ACommitCutByARecordLockIsFinishedWithoutDoingItsFirstPartAgain) {
  LogIn("MARY LOU");
  visit.gambler.Account[kRed] -= 30;
  visit.user.TimeLeft += 3;
  disk.HoldLockOnOtherNode(dir / "USERS.DAT", 2 * BbsUserRecord::kSize, BbsUserRecord::kSize);

  EXPECT_EQ(CommitOwnRecords(visit), CommitEnd::kLeftForNextStart);
  EXPECT_EQ(ReadGamblers()[1].Account[kRed], 270);
  EXPECT_EQ(ReadUsers()[2].TimeLeft, 60);

  disk.ReleaseOtherNodeLocks(dir / "USERS.DAT");
  StartAnotherNode();
  EXPECT_EQ(ReadGamblers()[1].Account[kRed], 270);
  EXPECT_EQ(ReadUsers()[2].TimeLeft, 63);
}

// MARY LOU's user record stays locked while her login repays a loan: the login goes no further
// (run-time error 5), and the next start finishes its write: the repayment exactly once.
TEST_F(CommitTest, ALoginWhoseRecordStaysLockedIsFinishedByTheNextStart) {
  GamblerRecord owing = Gambler("MARY LOU", 300);
  owing.Loan[kRed] = 20;
  WriteGamblers({Gambler("SYSOP", 10), owing});
  disk.HoldLockOnOtherNode(dir / "USERS.DAT", 2 * BbsUserRecord::kSize, BbsUserRecord::kSize);
  EXPECT_EQ(RunTimeErrorOf([&] { LogIn("MARY LOU"); }), 5);
  EXPECT_EQ(ReadUsers()[2].TimeLeft, 60);

  disk.ReleaseOtherNodeLocks(dir / "USERS.DAT");
  StartAnotherNode();
  EXPECT_EQ(ReadUsers()[2].TimeLeft, 40);
  EXPECT_EQ(ReadGamblers()[1].Loan[kRed], 0);
}

// A node that died with an entry awaiting its hand-back: while the waiting file is still there it
// was never renamed, so the board keeps its earlier hand-back and the commit is undone; once it
// is gone the board may have taken it, and each record gets the image that gives the caller
// nothing the board may not have taken.
TEST_F(CommitTest, AnEntryAwaitingItsHandBackIsUndoneOrSettledToTheCallersLoss) {
  for (bool renamed : {false, true}) {
    SCOPED_TRACE(renamed ? "renamed" : "never renamed");
    WriteGamblers({Gambler("SYSOP", 10), Gambler("MARY LOU", 300)});
    const std::filesystem::path waiting = dir / "NODE3/MODUSER.DAT.VTR";
    if (!renamed) dir.WriteBytes(waiting, {'0'});
    JournalEntry entry{.prepared = true,
                       .records = {{{RecordKind::kGambler, 1, 2},
                                    ImageOf(Gambler("MARY LOU", 300)),
                                    ImageOf(Gambler("MARY LOU", 280)),
                                    ImageOf(Gambler("MARY LOU", 280))}},
                       .awaiting_hand_back = waiting.string()};
    std::unique_ptr<vtr::Journal> gone =
        vtr::Journal::Open(files, visit.CasinoFile(kJournalFileName));
    gone->WriteEntry(gone->OwnSlot(), entry);
    gone.reset();  // the node's process ends, and its locks with it
    // A withdrawal of 20: undone, the account keeps them; settled, the board may have them.
    const uint16_t expected = renamed ? 280 : 300;
    StartAnotherNode();
    EXPECT_EQ(ReadGamblers()[1].Account[kRed], expected);
    EXPECT_FALSE(FileExists("NODE3/MODUSER.DAT.VTR"));
    StartAnotherNode();
    EXPECT_EQ(ReadGamblers()[1].Account[kRed], expected) << "nothing left for a later start";
  }
}

// A gift whose recipient another node keeps locked: refused, nothing changed anywhere.
TEST_F(CommitTest, AGiftToARecipientKeptLockedChangesNothing) {
  LogIn("MARY LOU");
  const std::vector<uint8_t> gamblers = FileBytes("GAMBLERS.VTR");
  disk.HoldLockOnOtherNode(Journal(), GateLockOffset(0), 1);
  visit.gambler.Account[kRed] -= 50;
  EXPECT_THROW(CommitGift(visit, {.gambler_index = 0, .user_index = 0}, kRed, 50,
                          [](const Visit& v) {
                            return CommittedCredits{v.user, v.gambler, v.board_credits.synchronet};
                          }),
               LockUnavailable);
  EXPECT_EQ(FileBytes("GAMBLERS.VTR"), gamblers);
  disk.ReleaseOtherNodeLocks(Journal());
  StartAnotherNode();
  EXPECT_EQ(FileBytes("GAMBLERS.VTR"), gamblers) << "and nothing was left for later";
}

// MARY LOU in play on another node (its claim held): refused right after her name, before
// anything is written, with a message for her and a line for the SysOp.
TEST_F(CommitTest, AGamblerInPlayOnAnotherNodeIsRefusedBeforeAnythingIsWritten) {
  dir.WriteBytes(Journal(), {});
  disk.HoldLockOnOtherNode(Journal(), ClaimLockOffset(2), 1);
  const std::vector<uint8_t> gamblers = FileBytes("GAMBLERS.VTR");
  const std::vector<uint8_t> users = FileBytes("USERS.DAT");
  EXPECT_EQ(ExitCodeOf([&] { LogIn("MARY LOU"); }), 0);
  EXPECT_NE(Output().find("Sorry, You Are Already Playing On Another Node"), std::string::npos);
  EXPECT_NE(errors.str().find("MARY LOU is already in play on another node"), std::string::npos);
  EXPECT_EQ(FileBytes("GAMBLERS.VTR"), gamblers);
  EXPECT_EQ(FileBytes("USERS.DAT"), users);
}

}  // namespace
}  // namespace vtr::testing
