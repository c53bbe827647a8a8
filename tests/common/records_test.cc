/*
 * Pins down the binary layout of the door's and the board's records and the rules for reading and
 * writing them. Random bytes go through decode and encode to show that nothing is lost, and
 * single-field changes show where each listed field sits. Further tests feed in bad string lengths
 * and numbers outside their range: these read as limited values, yet the bytes are written back as
 * they were until the field changes. Records built in memory have no such bytes and must write
 * every value as set.
 */
#include "common/records.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include "common/bbs_records.h"

namespace vtr {
namespace {

// Bytes as a file might hold them: random everywhere, string length bytes above their field's
// capacity included.
template <size_t N>
std::array<uint8_t, N> RandomBytes(uint32_t seed) {
  // The seed alone decides the bytes, so a failure comes back with the same data on each run.
  std::mt19937 generator(seed);
  std::array<uint8_t, N> bytes;
  for (auto& b : bytes) b = uint8_t(generator());
  return bytes;
}

TEST(RecordRoundTrip, EveryRecordWritesBackTheBytesItWasReadFrom) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    // Random bytes seldom hold a month from 1 to 12 or a string length within its capacity, so
    // many fields decode to limited values. The comparison can hold only because encoding an
    // untouched field gives back the bytes it was read from, not the limited value.
    auto gambler = RandomBytes<GamblerRecord::kSize>(seed);
    EXPECT_EQ(Encode(DecodeGamblerRecord(gambler)), gambler);
    auto today = RandomBytes<TodayRecord::kSize>(seed);
    EXPECT_EQ(Encode(DecodeTodayRecord(today)), today);
    auto best = RandomBytes<BestGamblersRecord::kSize>(seed);
    EXPECT_EQ(Encode(DecodeBestGamblersRecord(best)), best);
    auto setup = RandomBytes<SetupRecord::kSize>(seed);
    EXPECT_EQ(Encode(DecodeSetupRecord(setup)), setup);
    auto user = RandomBytes<BbsUserRecord::kSize>(seed);
    EXPECT_EQ(Encode(DecodeBbsUserRecord(user)), user);
    auto config = RandomBytes<BbsConfigRecord::kSize>(seed);
    EXPECT_EQ(Encode(DecodeBbsConfigRecord(config)), config);
  }
}

// One field changed in a record read from zeros: exactly these bytes change, nothing else.
template <typename Record>
struct FieldCase {
  const char* field;
  // Sets one field of a freshly decoded record. The std::function type lets one vector hold a
  // different lambda for each case.
  std::function<void(Record&)> change;
  size_t offset;
  // The complete change expected from the offset on, low byte first for numbers and with the
  // length byte first for strings: "AB" becomes 2, 'A', 'B'. Offset plus length must stay within
  // the record, since the bytes are copied in without a bounds check.
  std::vector<uint8_t> bytes;
};

template <typename Record, typename Decode>
void ExpectFieldPlacement(const std::vector<FieldCase<Record>>& cases, Decode decode) {
  std::array<uint8_t, Record::kSize> zeros{};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // Decoding anew for each case keeps an earlier change out of the next one. Some fields do not
    // read as zero here: LastMonth reads as 1 from zero bytes, yet must be written back as zero
    // while another field changes.
    Record record = decode(zeros);
    c.change(record);
    auto expected = zeros;
    std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + c.offset);
    // Comparing the whole record, not just the changed bytes, also catches a write that spills
    // into a neighbouring field.
    EXPECT_EQ(Encode(record), expected);
  }
}

TEST(RecordLayout, GamblerFieldsSitAtTheirOffsets) {
  // Offsets follow from the sizes before them. Name takes a length byte and 36 characters, so Loan
  // starts at 37 and Loan[2] sits at 37 + 2 * 2 = 41. In WinningsToday the last index runs fastest
  // with four bytes per entry: [2][9] is entry 2 * 10 + 9 = 29, at 81 + 29 * 4 = 197. The record
  // ends after LastDay, at 206 bytes.
  std::vector<FieldCase<GamblerRecord>> cases = {
      {.field = "Name",
       .change = [](auto& r) { r.Name = "AB"; },
       .offset = 0,
       .bytes = {2, 'A', 'B'}},
      {.field = "Loan[2]",
       .change = [](auto& r) { r.Loan[2] = 0x1234; },
       .offset = 41,
       .bytes = {0x34, 0x12}},
      {.field = "Account[0]",
       .change = [](auto& r) { r.Account[0] = 0xFFFF; },
       .offset = 43,
       .bytes = {0xFF, 0xFF}},
      {.field = "DepositedToday[1]",
       .change = [](auto& r) { r.DepositedToday[1] = 7; },
       .offset = 51,
       .bytes = {7, 0}},
      {.field = "WithdrawnToday[2]",
       .change = [](auto& r) { r.WithdrawnToday[2] = 9; },
       .offset = 59,
       .bytes = {9, 0}},
      {.field = "PlaysToday[9]",
       .change = [](auto& r) { r.PlaysToday[9] = 0x0102; },
       .offset = 79,
       .bytes = {2, 1}},
      {.field = "WinningsToday[0][1]",
       .change = [](auto& r) { r.WinningsToday[0][1] = -2; },
       .offset = 85,
       .bytes = {0xFE, 0xFF, 0xFF, 0xFF}},
      {.field = "WinningsToday[2][9]",
       .change = [](auto& r) { r.WinningsToday[2][9] = 0x01020304; },
       .offset = 197,
       .bytes = {4, 3, 2, 1}},
      {.field = "BirthdayGiftGiven",
       .change = [](auto& r) { r.BirthdayGiftGiven = 1; },
       .offset = 201,
       .bytes = {1}},
      {.field = "LastMonth",
       .change = [](auto& r) { r.LastMonth = 12; },
       .offset = 202,
       .bytes = {12, 0}},
      {.field = "LastDay",
       .change = [](auto& r) { r.LastDay = 31; },
       .offset = 204,
       .bytes = {31, 0}},
  };
  ExpectFieldPlacement(cases, [](auto& b) { return DecodeGamblerRecord(b); });
}

TEST(RecordLayout, TodayAndBestGamblersFieldsSitAtTheirOffsets) {
  // After the 37 bytes of Name come four 16-bit numbers, so the times sit two bytes apart from 37
  // to 43.
  std::vector<FieldCase<TodayRecord>> today = {
      {.field = "Name", .change = [](auto& r) { r.Name = "X"; }, .offset = 0, .bytes = {1, 'X'}},
      {.field = "InHour", .change = [](auto& r) { r.InHour = 23; }, .offset = 37, .bytes = {23, 0}},
      {.field = "InMinute",
       .change = [](auto& r) { r.InMinute = 59; },
       .offset = 39,
       .bytes = {59, 0}},
      {.field = "OutHour", .change = [](auto& r) { r.OutHour = 1; }, .offset = 41, .bytes = {1, 0}},
      {.field = "OutMinute",
       .change = [](auto& r) { r.OutMinute = 0x0203; },
       .offset = 43,
       .bytes = {3, 2}},
  };
  ExpectFieldPlacement(today, [](auto& b) { return DecodeTodayRecord(b); });
  // The three names lie one after the other, 37 bytes each, before the amounts begin. Amounts
  // therefore start at 3 * 37 = 111, and Amount[2] is at 111 + 2 * 2 = 115.
  std::vector<FieldCase<BestGamblersRecord>> best = {
      {.field = "Name[1]",
       .change = [](auto& r) { r.Name[1] = "Q"; },
       .offset = 37,
       .bytes = {1, 'Q'}},
      {.field = "Name[2]",
       .change = [](auto& r) { r.Name[2] = "Z"; },
       .offset = 74,
       .bytes = {1, 'Z'}},
      {.field = "Amount[2]",
       .change = [](auto& r) { r.Amount[2] = 0xABCD; },
       .offset = 115,
       .bytes = {0xCD, 0xAB}},
  };
  ExpectFieldPlacement(best, [](auto& b) { return DecodeBestGamblersRecord(b); });
}

TEST(RecordLayout, SetupFieldsSitAtTheirOffsets) {
  // Testing the first or second and the last entry of the menu arrays fixes both their start and
  // their stride. MenuCount has 4 * 7 * 5 = 140 one-byte entries, so [3][6][4] is entry 139.
  // MenuText starts at 420 with 61 bytes per entry, which puts its last entry at 420 + 139 * 61 =
  // 8899. MenuHighlight starts at 8960 with 33 bytes per entry and ends just before MenuWidth at
  // 13580.
  std::vector<FieldCase<SetupRecord>> cases = {
      {.field = "MenuCount[0][0][1]",
       .change = [](auto& r) { r.MenuCount[0][0][1] = 5; },
       .offset = 1,
       .bytes = {5}},
      {.field = "MenuCount[3][6][4]",
       .change = [](auto& r) { r.MenuCount[3][6][4] = 6; },
       .offset = 139,
       .bytes = {6}},
      {.field = "MenuPos[0][1][0]",
       .change =
           [](auto& r) {
             // A position takes two bytes, written in the order given here. The positions start at
             // 140, and [0][1][0] is the sixth, so it sits at 140 + 5 * 2 = 150.
             r.MenuPos[0][1][0] = {12, 3};
           },
       .offset = 150,
       .bytes = {12, 3}},
      {.field = "MenuPos[3][6][4]",
       .change =
           [](auto& r) {
             // The last of the 140 positions sits at 140 + 139 * 2 = 418, and the first menu text
             // follows directly at 420.
             r.MenuPos[3][6][4] = {80, 25};
           },
       .offset = 418,
       .bytes = {80, 25}},
      {.field = "MenuText[0][0][1]",
       .change = [](auto& r) { r.MenuText[0][0][1] = "G"; },
       .offset = 481,
       .bytes = {1, 'G'}},
      {.field = "MenuText[3][6][4]",
       .change = [](auto& r) { r.MenuText[3][6][4] = "E"; },
       .offset = 8899,
       .bytes = {1, 'E'}},
      {.field = "MenuHighlight[0][0][0]",
       .change = [](auto& r) { r.MenuHighlight[0][0][0] = "H"; },
       .offset = 8960,
       .bytes = {1, 'H'}},
      {.field = "MenuHighlight[3][6][4]",
       .change = [](auto& r) { r.MenuHighlight[3][6][4] = "I"; },
       .offset = 13547,
       .bytes = {1, 'I'}},
      {.field = "MenuWidth[3][6]",
       .change = [](auto& r) { r.MenuWidth[3][6] = 20; },
       .offset = 13607,
       .bytes = {20}},
      {.field = "MaxWinnings[0][1]",
       .change = [](auto& r) { r.MaxWinnings[0][1] = 500; },
       .offset = 13610,
       .bytes = {0xF4, 1}},
      {.field = "MaxWinnings[9][2]",
       .change = [](auto& r) { r.MaxWinnings[9][2] = 1; },
       .offset = 13666,
       .bytes = {1, 0}},
      {.field = "MaxPlays[9]",
       .change = [](auto& r) { r.MaxPlays[9] = 20; },
       .offset = 13707,
       .bytes = {20}},
      {.field = "ChipRate[2]",
       .change = [](auto& r) { r.ChipRate[2] = 10; },
       .offset = 13710,
       .bytes = {10}},
      {.field = "DropFilePath[3]",
       .change = [](auto& r) { r.DropFilePath[3] = "D"; },
       .offset = 13864,
       .bytes = {1, 'D'}},
      {.field = "BbsConfigPath",
       .change = [](auto& r) { r.BbsConfigPath = "C"; },
       .offset = 13915,
       .bytes = {1, 'C'}},
      {.field = "BbsUserPath",
       .change = [](auto& r) { r.BbsUserPath = "U"; },
       .offset = 13966,
       .bytes = {1, 'U'}},
      {.field = "InterestRate[2]",
       .change = [](auto& r) { r.InterestRate[2] = 3; },
       .offset = 14019,
       .bytes = {3}},
      {.field = "ExchangeRate[0]",
       .change = [](auto& r) { r.ExchangeRate[0] = -1; },
       .offset = 14029,
       .bytes = {0xFF, 0xFF, 0xFF, 0xFF}},
      {.field = "ExchangeRate[5]",
       .change = [](auto& r) { r.ExchangeRate[5] = 0x10000; },
       .offset = 14049,
       .bytes = {0, 0, 1, 0}},
      {.field = "MaxExchange[0]",
       .change = [](auto& r) { r.MaxExchange[0] = 2; },
       .offset = 14053,
       .bytes = {2, 0}},
      {.field = "BirthdayGift[1]",
       .change = [](auto& r) { r.BirthdayGift[1] = 3; },
       .offset = 14061,
       .bytes = {3, 0}},
      {.field = "MaxAccount[2]",
       .change = [](auto& r) { r.MaxAccount[2] = 4; },
       .offset = 14069,
       .bytes = {4, 0}},
      {.field = "MaxDepositPerDay[0]",
       .change = [](auto& r) { r.MaxDepositPerDay[0] = 5; },
       .offset = 14071,
       .bytes = {5, 0}},
      {.field = "MaxWithdrawPerDay[1]",
       .change = [](auto& r) { r.MaxWithdrawPerDay[1] = 6; },
       .offset = 14079,
       .bytes = {6, 0}},
      {.field = "MaxLoan[2]",
       .change = [](auto& r) { r.MaxLoan[2] = 7; },
       .offset = 14087,
       .bytes = {7, 0}},
      {.field = "LoanRatio[0]",
       .change = [](auto& r) { r.LoanRatio[0] = 4; },
       .offset = 14089,
       .bytes = {4, 0}},
      {.field = "ListWeekday",
       .change = [](auto& r) { r.ListWeekday = 6; },
       .offset = 14095,
       .bytes = {6}},
      {.field = "RouletteRed[0]",
       .change = [](auto& r) { r.RouletteRed[0] = 3; },
       .offset = 14096,
       .bytes = {3}},
      {.field = "RouletteBlack[17]",
       .change = [](auto& r) { r.RouletteBlack[17] = 35; },
       .offset = 14131,
       .bytes = {35}},
  };
  // The ExchangeRate cases set -1 and 0x10000, values outside what the field reads as. They are
  // expected in the file unchanged, so the limits apply when a record is decoded, not when it is
  // encoded.
  ExpectFieldPlacement(cases, [](auto& b) { return DecodeSetupRecord(b); });
}

TEST(RecordLayout, BbsFieldsSitAtTheirOffsets) {
  // Negative numbers are stored in two's complement, low byte first: -5 in 16 bits is 0xFFFB and
  // so appears as 0xFB, 0xFF. The gaps between the offsets hold bytes that must stay zero when a
  // listed field changes.
  std::vector<FieldCase<BbsUserRecord>> user = {
      {.field = "Name",
       .change = [](auto& r) { r.Name = "SYSOP"; },
       .offset = 0,
       .bytes = {5, 'S', 'Y', 'S', 'O', 'P'}},
      {.field = "Birthday",
       .change = [](auto& r) { r.Birthday = "12-24-70"; },
       .offset = 108,
       .bytes = {8, '1', '2', '-', '2', '4', '-', '7', '0'}},
      {.field = "TimeLeft",
       .change = [](auto& r) { r.TimeLeft = -5; },
       .offset = 417,
       .bytes = {0xFB, 0xFF}},
      {.field = "FilePoints",
       .change = [](auto& r) { r.FilePoints = 300; },
       .offset = 421,
       .bytes = {0x2C, 1}},
      {.field = "DownloadedKbToday",
       .change = [](auto& r) { r.DownloadedKbToday = 65535; },
       .offset = 439,
       .bytes = {0xFF, 0xFF}},
      {.field = "SecurityLevel",
       .change = [](auto& r) { r.SecurityLevel = 255; },
       .offset = 452,
       .bytes = {255}},
  };
  ExpectFieldPlacement(user, [](auto& b) { return DecodeBbsUserRecord(b); });
  // The limits are 16-bit entries, one per security level from 0 to 255, so the last sits at 5379
  // + 255 * 2 = 5889.
  std::vector<FieldCase<BbsConfigRecord>> config = {
      {.field = "DailyKbLimit[0]",
       .change = [](auto& r) { r.DailyKbLimit[0] = 1000; },
       .offset = 5379,
       .bytes = {0xE8, 3}},
      {.field = "DailyKbLimit[255]",
       .change = [](auto& r) { r.DailyKbLimit[255] = -1; },
       .offset = 5889,
       .bytes = {0xFF, 0xFF}},
  };
  ExpectFieldPlacement(config, [](auto& b) { return DecodeBbsConfigRecord(b); });
}

TEST(RecordStrings, OversizedLengthByteReadsAsTheCapacityAndStaysInsideTheField) {
  std::array<uint8_t, GamblerRecord::kSize> bytes{};
  // The length claims 200 characters where the field holds 36. Trusting it would pull the bytes of
  // Loan and the fields after it into the name.
  bytes[0] = 200;
  for (size_t i = 1; i <= 36; ++i) bytes[i] = uint8_t('A' + i % 26);
  bytes[37] = 0x55;  // first byte of Loan[0]
  GamblerRecord gambler = DecodeGamblerRecord(bytes);
  EXPECT_EQ(gambler.Name.size(), 36u);
  EXPECT_EQ(gambler.Loan[0], 0x55);
  // Written back unchanged, the length byte stays as read; a changed name gets its own length.
  EXPECT_EQ(Encode(gambler), bytes);
  // Changing one character makes the whole name count as changed, so the length byte turns from
  // 200 into the real length, 36. The byte of Loan[0] behind it must still not move.
  gambler.Name[0] = 'Z';
  auto encoded = Encode(gambler);
  EXPECT_EQ(encoded[0], 36);
  EXPECT_EQ(encoded[1], 'Z');
  EXPECT_EQ(encoded[37], 0x55);

  std::array<uint8_t, SetupRecord::kSize> setup{};
  // Entry 139 of the highlights starts at 8960 + 33 * 139 = 13547. With its length byte and 32
  // characters it fills the space up to 13579, so the 9 placed at 13580 belongs to the width and
  // must not be read as text.
  setup[8960 + 33 * 139] = 255;  // the last highlight, followed by MenuWidth[0][0]
  setup[13580] = 9;
  SetupRecord record = DecodeSetupRecord(setup);
  EXPECT_EQ(record.MenuHighlight[3][6][4].size(), 32u);
  EXPECT_EQ(record.MenuWidth[0][0], 9);

  std::array<uint8_t, BbsUserRecord::kSize> user{};
  user[108] = 99;  // Birthday, capacity 8
  // Birthday covers the length byte at 108 and eight characters at 109 to 116, which makes 117 the
  // first byte behind it.
  user[117] = 0x77;
  BbsUserRecord bbs = DecodeBbsUserRecord(user);
  EXPECT_EQ(bbs.Birthday.size(), 8u);
  EXPECT_EQ(Encode(bbs)[108], 99) << "the door only reads the birthday";
  EXPECT_EQ(Encode(bbs)[117], 0x77);
  bbs.TimeLeft = 5;
  EXPECT_EQ(Encode(bbs)[108], 99) << "another field's change leaves it as read";
}

// A damaged file may hold any number in a field: the values the program counts with or looks up
// by read as the nearer end of their field's range.
struct RangeCase {
  // Labels the case in failures and also tells the field function which field to return, so it
  // must match one of the names tested there.
  const char* name;
  size_t offset;               // of the field, in its record
  std::vector<uint8_t> bytes;  // the field as the file holds it, little-endian
  int64_t value;               // as it reads
};

// Record has to be named by the caller because no argument reveals it; the other two types are
// deduced from the lambdas.
template <typename Record, typename Decode, typename Field>
void ExpectRanges(const std::vector<RangeCase>& cases, Decode decode, Field field) {
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<uint8_t, Record::kSize> bytes{};
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + c.offset);
    const auto record = decode(bytes);
    EXPECT_EQ(field(record, c.name), c.value);
    // Limiting happens only in the decoded value. A stored month of 13 reads as 12 but must still
    // be written as 13, so saving a record for another reason does not alter the damaged field.
    EXPECT_EQ(Encode(record), bytes) << "written back as read while nothing changes it";
  }
}

TEST(RecordRanges, AGamblerRecordsDatesAndFlagReadInsideTheirRanges) {
  // The number 0xFFFF reads as 65535 and so becomes the upper end, 12; taken as signed it would be
  // -1 and become 1. LastDay 31 shows that the end of the range itself passes unchanged.
  ExpectRanges<GamblerRecord>(
      {{"LastMonth", 202, {0, 0}, 1},
       {"LastMonth", 202, {13, 0}, 12},
       {"LastMonth", 202, {0xff, 0xff}, 12},
       {"LastDay", 204, {0, 0}, 1},
       {"LastDay", 204, {32, 0}, 31},
       {"LastDay", 204, {31, 0}, 31},
       {"BirthdayGiftGiven", 201, {7}, 1}},
      [](auto& b) { return DecodeGamblerRecord(b); },
      [](const GamblerRecord& r, std::string_view name) -> int64_t {
        if (name == "LastMonth") return r.LastMonth;
        if (name == "LastDay") return r.LastDay;
        // Names not matched above end up here, so a new case with another field needs its own
        // line, or it would silently check the gift flag.
        return r.BirthdayGiftGiven;
      });
}

TEST(RecordRanges, ATodayRecordsTimesReadInsideTheDay) {
  // Hours stop at 23 and minutes at 59. The case with 59 makes sure that the largest valid minute
  // is kept.
  ExpectRanges<TodayRecord>(
      {{"InHour", 37, {24, 0}, 23},
       {"InMinute", 39, {0xff, 0xff}, 59},
       {"OutHour", 41, {0xff, 0xff}, 23},
       {"OutMinute", 43, {60, 0}, 59},
       {"OutMinute", 43, {59, 0}, 59}},
      [](auto& b) { return DecodeTodayRecord(b); },
      [](const TodayRecord& r, std::string_view name) -> int64_t {
        if (name == "InHour") return r.InHour;
        if (name == "InMinute") return r.InMinute;
        if (name == "OutHour") return r.OutHour;
        return r.OutMinute;
      });
}

TEST(RecordRanges, SetupWeekdayRouletteNumbersAndExchangeRatesReadInsideTheirRanges) {
  // The roulette numbers read as 1 to 36, so a zero byte becomes 1 and 37 becomes 36. Exchange
  // rates are signed 32-bit numbers limited to 0 to 65535: four 0xFF bytes are -1 and read as 0,
  // while 0x70, 0x11, 0x01, 0x00 is 70000 and reads as 65535.
  ExpectRanges<SetupRecord>(
      {{"ListWeekday", 14095, {7}, 6},
       {"ListWeekday", 14095, {0xff}, 6},
       {"RouletteRed[0]", 14096, {0}, 1},
       {"RouletteRed[0]", 14096, {37}, 36},
       {"RouletteBlack[17]", 14131, {0xff}, 36},
       {"ExchangeRate[0]", 14029, {0xff, 0xff, 0xff, 0xff}, 0},
       {"ExchangeRate[0]", 14029, {0x00, 0x00, 0x00, 0x80}, 0},
       {"ExchangeRate[5]", 14049, {0x70, 0x11, 0x01, 0x00}, 65535},
       {"ExchangeRate[5]", 14049, {0xff, 0xff, 0x00, 0x00}, 65535}},
      [](auto& b) { return DecodeSetupRecord(b); },
      [](const SetupRecord& r, std::string_view name) -> int64_t {
        if (name == "ListWeekday") return r.ListWeekday;
        if (name == "RouletteRed[0]") return r.RouletteRed[0];
        if (name == "RouletteBlack[17]") return r.RouletteBlack[17];
        if (name == "ExchangeRate[0]") return r.ExchangeRate[0];
        return r.ExchangeRate[5];
      });
}

// A record made in memory (a new gambler, the shipped setup) has no bytes to keep: every value
// goes into its field as set, also the lowest of a range, which bytes of zeros read as.
TEST(RecordRanges, ARecordMadeInMemoryHoldsEveryValueAsSet) {
  // Bytes of zeros would also decode to month 1 and day 1. An encoder that skipped values equal to
  // what the existing bytes read as would leave zeros here, so a record without read bytes has to
  // write them regardless.
  GamblerRecord gambler;
  gambler.LastMonth = 1;
  gambler.LastDay = 1;
  const auto gambler_bytes = Encode(gambler);
  EXPECT_EQ(std::vector<uint8_t>(gambler_bytes.begin() + 202, gambler_bytes.end()),
            (std::vector<uint8_t>{1, 0, 1, 0}));
  SetupRecord setup;
  setup.RouletteRed.fill(1);
  setup.RouletteBlack.fill(1);
  const auto setup_bytes = Encode(setup);
  // The 18 red and 18 black numbers are the last 36 bytes of the record, one byte each.
  EXPECT_EQ(std::vector<uint8_t>(setup_bytes.begin() + 14096, setup_bytes.end()),
            std::vector<uint8_t>(36, 1));
}

TEST(RecordStrings, LongTextIsCutAndShorterTextKeepsTheBytesAfterIt) {
  std::array<uint8_t, TodayRecord::kSize> bytes{};
  bytes[0] = 3;
  // Fills the whole field although the length is 3, so that the leftover characters can be
  // followed through the next write.
  for (size_t i = 1; i <= 36; ++i) bytes[i] = 'z';
  TodayRecord today = DecodeTodayRecord(bytes);
  EXPECT_EQ(today.Name, "zzz");

  today.Name = "AB";
  auto shorter = Encode(today);
  EXPECT_EQ(shorter[0], 2);
  EXPECT_EQ(shorter[1], 'A');
  EXPECT_EQ(shorter[3], 'z');  // beyond the length: as read

  // Forty characters are cut to the capacity of 36, which fills bytes 1 to 36. InHour starts right
  // behind at 37, and its bytes 5 and 0 show that the cut text did not run over it.
  today.Name = std::string(40, 'N');
  today.InHour = 5;
  auto cut = Encode(today);
  EXPECT_EQ(cut[0], 36);
  EXPECT_EQ(cut[36], 'N');
  EXPECT_EQ(cut[37], 5);
  EXPECT_EQ(cut[38], 0);
}

}  // namespace
}  // namespace vtr
