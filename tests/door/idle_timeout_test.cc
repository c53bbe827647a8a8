#include "door/idle_timeout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "door/input.h"
#include "door/message_line.h"
#include "door/output.h"
#include "platform/process/errors.h"
#include "support/door_layer_fixture.h"
#include "support/printers.h"
#include "support/visit_fixture.h"

namespace vtr {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using testing::DoorLayerFixture;
using testing::HangUpCauseOf;

constexpr uint8_t kPromptAttribute = 0x1E;  // yellow on blue

// A door with a five-minute idle limit, a message on the message line and the cursor elsewhere,
// as a game or the menu leaves them while waiting for a key.
class IdleTimeOutTest : public DoorLayerFixture {
 protected:
  IdleTimeOutTest() {
    door.idle.limit_minutes = 5;
    DoorGotoXY(door, kMessageRow, kMessageColumn);
    DoorWrite(door, Colour{15, 4, 0}, "Please Make Your Bets");
    DoorWrite(door, kMessageColour, " (Q to quit)");
    DoorGotoXY(door, 12, 30);
    message_line = MessageLineCells();
  }

  std::vector<Cell> MessageLineCells() const {
    std::vector<Cell> cells;
    for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
      cells.push_back(screen().At({column, kMessageRow}));
    }
    return cells;
  }

  // Whether the door's idle warning shows on the message line in the prompt colours.
  bool WarningShown() const {
    return Text(kMessagePlace, int(kIdleWarning.size())) == kIdleWarning &&
           CellAt(kMessagePlace).attribute == kPromptAttribute;
  }

  std::vector<Cell> message_line;
};

TEST_F(IdleTimeOutTest, WarnsAMinuteBeforeTheLimitAndAKeyPutsTheLineBack) {
  terminal.Pause(clock, seconds(239))
      .Then([&] { EXPECT_EQ(MessageLineCells(), message_line) << "no warning before 4 minutes"; })
      .Pause(clock, seconds(1))
      .Then([&] {
        EXPECT_TRUE(WarningShown()) << screen().Dump();
        // The rest of the old message is covered; the cursor stays where the door left it.
        EXPECT_EQ(Text({kMessageColumn + int(kIdleWarning.size()), kMessageRow}, 1), " ");
        EXPECT_EQ(screen().cursor(), (Position{30, 12}));
      })
      .Keys("k");
  EXPECT_EQ(DoorReadKey(door), 'k');
  EXPECT_EQ(MessageLineCells(), message_line);
  EXPECT_EQ(screen().cursor(), (Position{30, 12}));
}

TEST_F(IdleTimeOutTest, AKeyStartsTheCountAgain) {
  terminal.Pause(clock, seconds(299)).Keys("a").Pause(clock, seconds(239)).Then([&] {
    EXPECT_FALSE(WarningShown()) << "the count started again at the key";
  });
  terminal.Pause(clock, seconds(60)).Keys("b");
  EXPECT_EQ(DoorReadKey(door), 'a');
  EXPECT_EQ(DoorReadKey(door), 'b');
  EXPECT_TRUE(terminal.script_done());
}

TEST_F(IdleTimeOutTest, SilenceUntilTheLimitEndsTheVisitAsAHangUp) {
  terminal.Pause(clock, seconds(299))
      .Then([&] { EXPECT_TRUE(WarningShown()); })
      .Pause(clock, seconds(1))
      .Keys("never read");
  EXPECT_EQ(HangUpCauseOf([&] { DoorReadKey(door); }), HangUpCause::kIdle);
  DateTime now = clock.Now();  // 21:05:33 at the start
  EXPECT_EQ(now.minute, 10);
  EXPECT_EQ(now.second, 33);
}

TEST_F(IdleTimeOutTest, ZeroSwitchesItOff) {
  door.idle.limit_minutes = 0;
  terminal.Pause(clock, minutes(30))
      .Then([&] { EXPECT_EQ(MessageLineCells(), message_line); })
      .Keys("k");
  EXPECT_EQ(DoorReadKey(door), 'k');
}

// The warning leaves the line being typed alone: the echo goes on where it was.
TEST_F(IdleTimeOutTest, TheLineEditorTypesOnAfterTheWarning) {
  DoorGotoXY(door, 3, 1);
  DoorWrite(door, Colour{15, 0, 0}, "Please Enter Your Name : ");
  terminal.Keys("ma").Pause(clock, minutes(4)).Then([&] { EXPECT_TRUE(WarningShown()); });
  terminal.Keys("ry\r");
  EXPECT_EQ(DoorReadLine(door, "", InputType::kUpperCaseText, 36), "MARY");
  EXPECT_EQ(Text({1, 3}, 29), "Please Enter Your Name : MARY");
  EXPECT_EQ(MessageLineCells(), message_line);
}

TEST_F(IdleTimeOutTest, TheCountRunsOnOverMidnight) {
  clock.Set(1994, 3, 14, 23, 58, 0);
  terminal.Pause(clock, minutes(6)).Keys("never read");
  EXPECT_EQ(HangUpCauseOf([&] { DoorReadKey(door); }), HangUpCause::kIdle);
  DateTime now = clock.Now();
  EXPECT_EQ(now.hour, 0);
  EXPECT_EQ(now.minute, 3);
  EXPECT_EQ(now.second, 0);
}

// A clock set forwards during a wait (a daylight-saving change, a corrected clock) does not
// throw the caller out: the jump counts as one second.
TEST_F(IdleTimeOutTest, AClockSetForwardsCountsAsOneSecond) {
  terminal.Pause(clock, seconds(200))
      .Then([&] { clock.Advance(hours(1)); })
      .Pause(clock, seconds(30))
      .Then([&] { EXPECT_FALSE(WarningShown()); })
      .Keys("k");
  EXPECT_EQ(DoorReadKey(door), 'k');
}

TEST(ParseIdleMinutes, TakesWholeMinutesFromZeroToADay) {
  struct Case {
    const char* text;
    std::optional<int> minutes;
  };
  for (Case c : {Case{"5", 5}, Case{"0", 0}, Case{" 12 ", 12}, Case{"1440", 1440},
                 Case{"1441", std::nullopt}, Case{"-1", std::nullopt}, Case{"ten", std::nullopt},
                 Case{"2.5", std::nullopt}, Case{"5m", std::nullopt}, Case{"", std::nullopt},
                 Case{"99999999999", std::nullopt}}) {
    EXPECT_EQ(ParseIdleMinutes(c.text), c.minutes) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace vtr
