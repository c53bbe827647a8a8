#include "info/todays_players.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "common/records.h"
#include "platform/process/errors.h"
#include "support/counting_file_system.h"
#include "support/door_run.h"
#include "support/screen_picture.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

TodayRecord Visitor(const std::string& name, uint16_t in_hour, uint16_t in_minute,
                    uint16_t out_hour, uint16_t out_minute) {
  TodayRecord record;
  record.Name = name;
  record.InHour = in_hour;
  record.InMinute = in_minute;
  record.OutHour = out_hour;
  record.OutMinute = out_minute;
  return record;
}

// The list's frame from column 9: a name column of 37, a time-in column of 9 and a time-out
// column of 10 between the column lines on columns 9, 47, 57 and 68.
std::string ListRule(const char* left, const char* junction, const char* right) {
  return Rule(9, left, {37, 9, 10}, junction, right);
}
const std::string kOuterRuleInks = std::string(8, '.') + "W" + std::string(58, 'd') + "W";

void ExpectPageHead(ScreenPicture& expected) {
  expected.TitleBar()
      .Row(2, ListRule("┌", "┬", "┐"), kOuterRuleInks)
      .Row(3, "        │            Gambler Name             │ Time In │ Time Out │",
           "........d............CCCCCCCCCCCC.............d.GGGGGGG.d.nnnnnnnn.d")
      .Row(4, ListRule("├", "┼", "┤"), std::string(8, '.') + std::string(60, 'd'));
}

void ExpectBottomBorder(ScreenPicture& expected, int row) {
  expected.Row(row, ListRule("└", "┴", "┘"), kOuterRuleInks);
}

// A visit's line: the name in light cyan padded to 35 characters, the time in in light green,
// the time out in green.
void ExpectVisitLine(ScreenPicture& expected, int row, const std::string& name,
                     const std::string& in, const std::string& out) {
  std::string padded = name.size() < 35 ? name + std::string(35 - name.size(), ' ') : name;
  expected.Row(row, std::string(8, ' ') + "│ " + padded + " │  " + in + "  │  " + out + "   │",
               std::string(8, '.') + "d." + std::string(padded.size(), 'C') + ".d.." +
                   std::string(5, 'G') + "..d.." + std::string(5, 'n') + "...d");
}

class TodaysPlayersTest : public VisitFixture {
 protected:
  TodaysPlayersTest() {
    visit.setup = setup;
    visit.user.Name = "MARY LOU";
    visit.NodeNumber = 2;
  }

  void WriteList(const std::vector<TodayRecord>& records) {
    WriteFileBytes(dir / "TGAMBLER.VTR", RecordBytes(records));
  }

  static std::vector<TodayRecord> Visitors(int count) {
    std::vector<TodayRecord> records;
    for (int i = 0; i < count; ++i) {
      records.push_back(Visitor("GAMBLER " + std::to_string(i + 1), uint16_t(8 + i / 6),
                                uint16_t(i * 7 % 60), uint16_t(9 + i / 6), uint16_t(i * 3)));
    }
    return records;
  }

  static ScreenPicture PageWith(const std::vector<TodayRecord>& records, size_t first,
                                size_t count) {
    ScreenPicture expected = ClearedScreen();
    ExpectPageHead(expected);
    int row = 5;
    for (size_t i = first; i < first + count; ++i, ++row) {
      const TodayRecord& r = records[i];
      auto two = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
      ExpectVisitLine(expected, row, r.Name, two(r.InHour) + ":" + two(r.InMinute),
                      two(r.OutHour) + ":" + two(r.OutMinute));
    }
    ExpectBottomBorder(expected, row);
    expected.StatusBar("Please Press Enter", "Mary Lou", 2);
    return expected;
  }
};

TEST_F(TodaysPlayersTest, AnEmptyListShowsTheHeadTheBorderOnRowFiveAndThePrompt) {
  WriteList({});
  terminal.Keys("x\x1b\r");
  EXPECT_EQ(ShowTodaysPlayers(visit), CommandResult::RedrawMenu());
  EXPECT_TRUE(terminal.script_done()) << "keys other than Enter are read and ignored";
  ScreenPicture expected = ClearedScreen();
  ExpectPageHead(expected);
  ExpectBottomBorder(expected, 5);
  expected.StatusBar("Please Press Enter", "Mary Lou", 2);
  EXPECT_TRUE(expected.Matches(screen()));
}

TEST_F(TodaysPlayersTest, TimesHaveTwoDigitsAndALongNameIsNotCut) {
  const std::string long_name = "ALEXANDRA MARGARETHA VAN DEN BERGHE";     // 35 characters
  const std::string longer_name = "BARTHOLOMEW MAXIMILIAN VON HOHENBERG";  // 36 characters
  ASSERT_EQ(long_name.size(), 35u);
  ASSERT_EQ(longer_name.size(), 36u);
  WriteList({Visitor("JOHN SMITH-JONES", 9, 5, 10, 30), Visitor(long_name, 0, 0, 23, 59),
             Visitor(longer_name, 12, 0, 12, 9)});
  terminal.Keys("\r");
  ShowTodaysPlayers(visit);
  ScreenPicture expected = ClearedScreen();
  ExpectPageHead(expected);
  ExpectVisitLine(expected, 5, "JOHN SMITH-JONES", "09:05", "10:30");
  ExpectVisitLine(expected, 6, long_name, "00:00", "23:59");
  // One character more pushes the rest of its line one column to the right.
  ExpectVisitLine(expected, 7, longer_name, "12:00", "12:09");
  ExpectBottomBorder(expected, 8);
  expected.StatusBar("Please Press Enter", "Mary Lou", 2);
  EXPECT_TRUE(expected.Matches(screen()));
  EXPECT_EQ(Text({47, 7}, 2), " \xb3") << "the column line moves from column 47 to 48";
}

TEST_F(TodaysPlayersTest, EighteenVisitsFillOnePageWithTheBorderOnRow23) {
  const std::vector<TodayRecord> records = Visitors(18);
  WriteList(records);
  // A single Enter: a second page would wait for another key and fail the script.
  terminal.Keys("\r");
  EXPECT_EQ(ShowTodaysPlayers(visit), CommandResult::RedrawMenu());
  EXPECT_TRUE(PageWith(records, 0, 18).Matches(screen()));
}

TEST_F(TodaysPlayersTest, ANineteenthVisitGoesOnASecondPage) {
  const std::vector<TodayRecord> records = Visitors(19);
  WriteList(records);
  terminal.Then([&] { EXPECT_TRUE(PageWith(records, 0, 18).Matches(screen())); }).Keys("\r");
  terminal.Keys("\r");
  EXPECT_EQ(ShowTodaysPlayers(visit), CommandResult::RedrawMenu());
  EXPECT_TRUE(PageWith(records, 18, 1).Matches(screen())) << "a fresh page: rows 7-23 are blank";
}

// The bytes of each listed visit, one page after the other: the cursor to column 9 of its row,
// the column line in dark grey ("\e[0;1;30;40m"), then in blue ("\e[0;0;34;40m", the colour
// the door writes the line in, sent again because the column line changed it) the texts of the
// line with their own colours. The pages of 18 visits each stand in the stream whole.
TEST_F(TodaysPlayersTest, EachVisitIsSentAsItsRowOfTheList) {
  std::vector<TodayRecord> records;
  for (int i = 0; i < 40; ++i) {
    records.push_back(Visitor("GAMBLER " + std::to_string(i + 1), uint16_t(i % 24),
                              uint16_t(i * 7 % 60), uint16_t(23 - i % 24), uint16_t(i * 13 % 60)));
  }
  WriteList(records);
  terminal.Keys("\r\r\r");
  EXPECT_EQ(ShowTodaysPlayers(visit), CommandResult::RedrawMenu());
  auto two = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  auto line_bytes = [&](const TodayRecord& r, int row) {
    std::string name = r.Name + std::string(35 - r.Name.size(), ' ');
    return "\x1b[" + std::to_string(row) + ";9H\x1b[0;1;30;40m\xb3 \x1b[0;0;34;40m\x1b[0;1;36m" +
           name + "\x1b[0;1;30m \xb3  \x1b[0;1;32m" + two(r.InHour) + ":\x1b[0;1;32m" +
           two(r.InMinute) + "\x1b[0;1;30m  \xb3  \x1b[0;32m" + two(r.OutHour) + ":\x1b[0;32m" +
           two(r.OutMinute) + "\x1b[0;1;30m   \xb3";
  };
  const std::string& sent = Output();
  size_t from = 0;
  for (size_t first = 0; first < records.size(); first += 18) {
    std::string page;
    for (size_t i = first; i < std::min(records.size(), first + 18); ++i) {
      page += line_bytes(records[i], int(5 + i - first));
    }
    const size_t at = sent.find(page, from);
    ASSERT_NE(at, std::string::npos) << "page from visit " << first + 1;
    from = at + page.size();
  }
}

TEST_F(TodaysPlayersTest, TheGamblersOwnRecordIsNotTouched) {
  WriteList({Visitor("JOHN SMITH-JONES", 9, 5, 10, 30)});
  visit.today = Visitor("MARY LOU", 11, 15, 0, 0);
  terminal.Keys("\r");
  ShowTodaysPlayers(visit);
  EXPECT_EQ(visit.today.Name, "MARY LOU");
  EXPECT_EQ(visit.today.InHour, 11);
  EXPECT_EQ(visit.today.InMinute, 15);
  EXPECT_EQ(ReadToday().size(), 1u) << "the screen writes nothing";
}

// Another node may be in the middle of appending its line: the part written so far is not a
// visit, and the list shows the whole records only.
TEST_F(TodaysPlayersTest, APartlyWrittenLastRecordIsLeftOut) {
  std::vector<uint8_t> bytes =
      RecordBytes(std::vector<TodayRecord>{Visitor("ANNA BELL", 8, 0, 8, 45)});
  bytes.insert(bytes.end(), 20, 'X');
  WriteFileBytes(dir / "TGAMBLER.VTR", bytes);
  terminal.Keys("\r");
  EXPECT_EQ(ShowTodaysPlayers(visit), CommandResult::RedrawMenu());
  ScreenPicture expected = ClearedScreen();
  ExpectPageHead(expected);
  ExpectVisitLine(expected, 5, "ANNA BELL", "08:00", "08:45");
  ExpectBottomBorder(expected, 6);
  expected.StatusBar("Please Press Enter", "Mary Lou", 2);
  EXPECT_TRUE(expected.Matches(screen()));
}

// A day's long list costs a read per block of 64 KB, never a read or a length lookup per line:
// 3 000 visits are 135 000 bytes, two full blocks (1 456 visits each), a short third one and the
// read that finds the end after it.
TEST_F(TodaysPlayersTest, ALongListIsReadInBlocksWithoutAskingItsLength) {
  std::vector<TodayRecord> records;
  for (int i = 0; i < 3000; ++i) {
    records.push_back(Visitor("GAMBLER " + std::to_string(i + 1), uint16_t(i / 60 % 24),
                              uint16_t(i % 60), uint16_t(i / 60 % 24), uint16_t((i + 7) % 60)));
  }
  WriteList(records);
  CountingFileSystem counting(files);
  Visit counted(door, random, counting, dir.path());
  counted.setup = visit.setup;
  counted.user = visit.user;
  counted.NodeNumber = visit.NodeNumber;
  const int pages = 3000 / 18 + 1;  // the last with 12 visits
  for (int page = 0; page < pages; ++page) terminal.Keys("\r");
  EXPECT_EQ(ShowTodaysPlayers(counted), CommandResult::RedrawMenu());
  EXPECT_TRUE(terminal.script_done());
  EXPECT_TRUE(PageWith(records, 2988, 12).Matches(screen()));
  EXPECT_EQ(counting.Of("TGAMBLER.VTR").reads, 4);
  EXPECT_EQ(counting.Of("TGAMBLER.VTR").size_lookups, 0);
}

TEST_F(TodaysPlayersTest, AMissingListStopsWithFileNotFound) {
  EXPECT_EQ(RunTimeErrorOf([&] { ShowTodaysPlayers(visit); }), dos_error::kFileNotFound);
}

// The whole door: the list seen during a visit, and the visit's own line afterwards.
class TodaysPlayersVisitTest : public DoorRunFixture {
 protected:
  void SetUp() override {
    InstallBoard();
    WriteFileBytes(dir / "TGAMBLER.VTR",
                   RecordBytes(std::vector<TodayRecord>{Visitor("JOHN SMITH-JONES", 9, 5, 10, 30),
                                                        Visitor("SYSOP", 10, 0, 10, 2)}));
  }
};

TEST_F(TodaysPlayersVisitTest, ViewingTheListThenLeavingStoresTheGamblersOwnLine) {
  clock.Set(1994, 3, 14, 11, 20);
  terminal.Keys("MARY LOU\r").Keys("Y").Then([&] {
    EXPECT_EQ(Text({11, 6}, 5), "SYSOP") << "the last line shown";
  });
  terminal.Keys("\r").Then([&] {
    EXPECT_EQ(Text({18, 24}, 24), "Waiting For Your Command") << "back on the menu screen";
  });
  terminal.Keys("\x1b");
  EXPECT_EQ(RunDoor(), 0);
  const std::vector<TodayRecord> list = ReadToday();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].Name, "SYSOP");
  EXPECT_EQ(list[2].Name, "MARY LOU");
  EXPECT_EQ(list[2].InHour, 11);
  EXPECT_EQ(list[2].InMinute, 20);
}

// The time limit on the list's screen commits the visit: its line goes after the others.
TEST_F(TodaysPlayersVisitTest, AVisitEndedByTheTimeLimitOnTheListAddsItsLine) {
  const std::vector<uint8_t> before = FileBytes("TGAMBLER.VTR");
  environment["VANTORRA_IDLE_MINUTES"] = "0";  // only the time limit ends the visit
  terminal.Keys("MARY LOU\r").Keys("Y").Pause(clock, std::chrono::minutes(61));
  EXPECT_EQ(RunDoor(), 2);
  const std::vector<uint8_t> after = FileBytes("TGAMBLER.VTR");
  ASSERT_EQ(after.size(), before.size() + TodayRecord::kSize);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
  EXPECT_EQ(ReadToday().back().Name, "MARY LOU");
}

}  // namespace
}  // namespace vtr::testing
