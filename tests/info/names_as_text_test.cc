// Names other gamblers left in the casino files reach a caller as text only.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/records.h"
#include "support/door_run.h"

namespace vtr::testing {
namespace {

// Form feed, bell, vertical tab, unit separator, a title change and a cursor-position request
// (whose answer would type into the door of the caller who sees it).
const std::string kHostileName = "EVIL\f\a\v\x1f\x1b]0;OWNED\a\x1b[6n";
// The same name as a caller must see it: every control byte a small square.
const std::string kShownName = "EVIL\xfe\xfe\xfe\xfe\xfe]0;OWNED\xfe\xfe[6n";

class NamesAsTextTest : public DoorRunFixture {
 protected:
  void SetUp() override {
    InstallBoard();
    TodayRecord visitor;
    visitor.Name = kHostileName;
    visitor.InHour = 9;
    visitor.OutHour = 10;
    WriteFileBytes(dir / "TGAMBLER.VTR", RecordBytes(std::vector<TodayRecord>{visitor}));
    BestGamblersRecord best;
    best.Name = {kHostileName, kHostileName, kHostileName};
    best.Amount = {900, 800, 700};
    WriteFileBytes(dir / "BESTGAMB.VTR", RecordBytes(std::vector<BestGamblersRecord>{best}));
  }

  // None of the name's control bytes, nor its escape sequences, is in what the caller received.
  void ExpectNothingRawReceived() {
    const std::string& received = Output();
    for (std::string_view raw : {"\f", "\v", "\x1f", "\x1b]", "\x1b[6n", "OWNED\a"}) {
      EXPECT_EQ(received.find(raw), std::string::npos)
          << "sent raw: " << ::testing::PrintToString(std::string(raw));
    }
  }
};

TEST_F(NamesAsTextTest, TodaysPlayersShowsControlBytesAsGlyphs) {
  terminal.Keys("MARY LOU\r").Keys("Y").Then([&] {
    EXPECT_EQ(Text({11, 5}, int(kShownName.size())), kShownName);
    EXPECT_EQ(Text({9, 5}, 1), "\xb3") << "the line's frame stays where it was drawn";
  });
  terminal.Keys("\r\x1b");
  EXPECT_EQ(RunDoor(), 0);
  ExpectNothingRawReceived();
}

TEST_F(NamesAsTextTest, HighScoresShowControlBytesAsGlyphs) {
  terminal.Keys("MARY LOU\r").Keys("Z").Then([&] {
    for (int row = 11; row <= 13; ++row) {
      EXPECT_EQ(Text({9, row}, int(kShownName.size())), kShownName) << "row " << row;
    }
  });
  terminal.Keys("\r\x1b");
  EXPECT_EQ(RunDoor(), 0);
  ExpectNothingRawReceived();
}

}  // namespace
}  // namespace vtr::testing
