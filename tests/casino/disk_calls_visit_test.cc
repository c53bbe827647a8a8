// What a whole visit asks of the disk: a gambler back on the same day who changes nothing costs
// no write and no wait for the disk beyond the line today's list gets.
#include <gtest/gtest.h>

#include <string>

#include "support/counting_file_system.h"
#include "support/door_run.h"

namespace vtr::testing {
namespace {

class DiskCallsVisitTest : public DoorRunFixture {
 protected:
  DiskCallsVisitTest() {
    InstallBoard();
    WriteGamblers({KnownGambler("SYSOP"), KnownGambler("MARY LOU")});
  }
};

TEST_F(DiskCallsVisitTest, ASameDayVisitThatChangesNothingWritesOnlyItsLineOfTodaysList) {
  // The node's first visit lays out its slot of the journal.
  terminal.Keys("MARY LOU\r\x1b");
  ASSERT_EQ(RunDoor(), 0);
  ASSERT_EQ(ReadToday().size(), 1u);
  const std::vector<uint8_t> gamblers = FileBytes("GAMBLERS.VTR");
  const std::vector<uint8_t> users = FileBytes("USERS.DAT");

  CountingFileSystem counting(files);
  through = &counting;
  terminal.Keys("MARY LOU\r\x1b");
  ASSERT_EQ(RunDoor(), 0);
  for (const char* name : {"JOURNAL.VTR", "SETUP.VTR", "USERS.DAT", "RENEGADE.DAT", "GAMBLERS.VTR",
                           "BESTGAMB.VTR", "PROG_ERR.LOG"}) {
    EXPECT_EQ(counting.Of(name).writes, 0) << name;
    EXPECT_EQ(counting.Of(name).syncs, 0) << name;
  }
  EXPECT_EQ(counting.Of("TGAMBLER.VTR").writes, 1);
  EXPECT_EQ(counting.Of("TGAMBLER.VTR").syncs, 1);
  EXPECT_EQ(ReadToday().size(), 2u);
  EXPECT_EQ(FileBytes("GAMBLERS.VTR"), gamblers);
  EXPECT_EQ(FileBytes("USERS.DAT"), users);
}

// A visit that changes something still goes through the journal: its entry is written and on
// the disk before the records, and cleared afterwards.
TEST_F(DiskCallsVisitTest, AVisitThatChangesARecordWritesItsJournalEntryAndClearsIt) {
  terminal.Keys("MARY LOU\r\x1b");
  ASSERT_EQ(RunDoor(), 0);

  CountingFileSystem counting(files);
  through = &counting;
  terminal.Keys("MARY LOU\rQ10\r\x1b");  // ten minutes deposited
  ASSERT_EQ(RunDoor(), 0);
  EXPECT_EQ(counting.Of("JOURNAL.VTR").writes, 2) << "the entry, then its clearing";
  EXPECT_EQ(counting.Of("JOURNAL.VTR").syncs, 2);
  EXPECT_EQ(ReadGamblers()[1].Account[kRed], 10);
  EXPECT_EQ(ReadUsers()[2].TimeLeft, 60 - 10);
}

}  // namespace
}  // namespace vtr::testing
