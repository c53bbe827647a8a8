// The journal's slots: which one a node takes, what taking it costs the disk, and that a slot
// still has room for an entry once the disk has filled. Other nodes are played by the test
// through the locks they hold in the memory file system.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "store/commit.h"
#include "store/data_files.h"
#include "store/journal.h"
#include "support/counting_file_system.h"
#include "support/memory_file_system.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

JournalEntry OneRecordEntry() {
  GamblerRecord before;
  before.Name = "MARY LOU";
  GamblerRecord after = before;
  after.Account[kRed] = 10;
  auto first = Encode(before);
  auto second = Encode(after);
  return {.prepared = true,
          .records = {{{RecordKind::kGambler, 1, 2},
                       RecordImage(first.begin(), first.end()),
                       RecordImage(second.begin(), second.end())}}};
}

class JournalSlotTest : public VisitFixture {
 protected:
  JournalSlotTest() : VisitFixture(Storage::kMemory), disk(dir.memory()), counting(files) {
    InstallBoard();
  }

  std::filesystem::path Path() const { return dir / kJournalFileName; }

  // The journal as the door of that node opens it, its calls counted.
  std::unique_ptr<Journal> OpenAs(uint32_t node) {
    return Journal::Open(counting, OwnFile{Path()}, node);
  }

  // Another node at work holds the slot.
  void HeldByAnotherNode(uint32_t slot) {
    if (!disk.HasFile(Path())) dir.WriteBytes(Path(), {});
    disk.HoldLockOnOtherNode(Path(), JournalSlotOffset(slot), kJournalSlotBytes);
  }

  DiskCalls Calls() const { return counting.Of(kJournalFileName); }

  MemoryFileSystem& disk;
  CountingFileSystem counting;
};

// The first visit on a node writes its slot whole, once; every later visit takes it as it is.
TEST_F(JournalSlotTest, ASlotIsWrittenOnlyTheFirstTimeItIsTaken) {
  EXPECT_EQ(OpenAs(3)->OwnSlot(), 2u);
  EXPECT_EQ(Calls().writes, 1);
  EXPECT_EQ(Calls().syncs, 1);
  EXPECT_EQ(FileBytes(kJournalFileName).size(), 3 * kJournalSlotBytes);

  const DiskCalls before = Calls();
  EXPECT_EQ(OpenAs(3)->OwnSlot(), 2u);
  EXPECT_EQ(Calls().writes, before.writes);
  EXPECT_EQ(Calls().syncs, before.syncs);
}

// Node 3's slot went into the file first: the two before it are holes, which a full disk would
// give no room. Each is written whole by the first node that takes it; on a full disk afterwards
// an entry still fits in every slot taken.
TEST_F(JournalSlotTest, ASlotThatIsAHoleIsWrittenWholeWhenTaken) {
  OpenAs(3)->OwnSlot();
  std::unique_ptr<Journal> first = OpenAs(1);
  const DiskCalls before = Calls();
  EXPECT_EQ(first->OwnSlot(), 0u);
  EXPECT_EQ(Calls().writes, before.writes + 1);
  EXPECT_EQ(Calls().syncs, before.syncs + 1);

  disk.SetFreeSpace(0);
  EXPECT_NO_THROW(first->WriteEntry(0, OneRecordEntry()));
  ASSERT_TRUE(first->ReadEntry(0).has_value());
  EXPECT_EQ(first->ReadEntry(0)->records[0].second, OneRecordEntry().records[0].second);
}

// A journal whose slots were written as zeros only (cut short, or laid out by an earlier version
// of the door) has each written whole once more, and then no more.
TEST_F(JournalSlotTest, AZeroedSlotIsWrittenWholeOnceMore) {
  dir.WriteBytes(Path(), std::vector<uint8_t>(2 * kJournalSlotBytes, 0));
  EXPECT_EQ(OpenAs(2)->OwnSlot(), 1u);
  EXPECT_EQ(Calls().writes, 1);
  EXPECT_EQ(OpenAs(2)->OwnSlot(), 1u);
  EXPECT_EQ(Calls().writes, 1);
  EXPECT_EQ(FileBytes(kJournalFileName).size(), 2 * kJournalSlotBytes);
}

// A node whose own slot another process holds, or which holds an entry a node that is gone left,
// takes the next free one; the entry is left for a later start to finish.
TEST_F(JournalSlotTest, ANodeWhoseSlotIsNotFreeTakesTheNext) {
  HeldByAnotherNode(4);
  EXPECT_EQ(OpenAs(5)->OwnSlot(), 5u);

  std::unique_ptr<Journal> gone = OpenAs(7);
  const uint32_t left = gone->OwnSlot();
  gone->WriteEntry(left, OneRecordEntry());
  gone.reset();
  EXPECT_EQ(OpenAs(7)->OwnSlot(), 7u);
  EXPECT_TRUE(OpenAs(1)->ReadEntry(left).has_value());
}

// Nodes with numbers beyond the first 64 share the first slots again: the journal stays small.
TEST_F(JournalSlotTest, HighNodeNumbersShareTheFirstSlots) {
  EXPECT_EQ(OpenAs(65)->OwnSlot(), 0u);
  EXPECT_EQ(OpenAs(0)->OwnSlot(), 0u);
  EXPECT_EQ(OpenAs(255)->OwnSlot(), 62u);
}

// 32 nodes start one after the other while every one before is still at work: each looks for
// what nodes that are gone left, then takes its slot. The lock attempts grow with the nodes, not
// with their square (a search from the first slot would try 1 + 2 + ... + 32 = 528 of them).
TEST_F(JournalSlotTest, ThirtyTwoNodesStartingTogetherTryALockOrTwoEach) {
  constexpr uint32_t kNodes = 32;
  for (uint32_t node = 1; node <= kNodes; ++node) {
    Visit started(door, random, counting, dir.path());
    started.NodeNumber = uint8_t(node);
    OpenCasinoFiles(started);
    FinishLeftCommits(started);
    const uint32_t slot = JournalOf(started).OwnSlot();
    FinishLeftCommits(started);  // once more, as the login does
    HeldByAnotherNode(slot);
  }
  EXPECT_LE(Calls().lock_tries, int(2 * kNodes));
  EXPECT_EQ(Calls().failed_lock_tries, 0);
  EXPECT_EQ(FileBytes(kJournalFileName).size(), kNodes * kJournalSlotBytes);
}

// The same nodes started in the reverse order meet no more locks.
TEST_F(JournalSlotTest, TheOrderTheNodesStartInDoesNotMatter) {
  constexpr uint32_t kNodes = 32;
  for (uint32_t node = kNodes; node >= 1; --node) {
    const uint32_t slot = OpenAs(node)->OwnSlot();
    EXPECT_EQ(slot, node - 1);
    HeldByAnotherNode(slot);
  }
  EXPECT_EQ(Calls().lock_tries, int(kNodes));
}

}  // namespace
}  // namespace vtr::testing
