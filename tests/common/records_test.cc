#include "common/records.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "common/bbs_records.h"

namespace vtr {
namespace {

// Bytes as a file might hold them: random everywhere, with every string's length byte within its
// capacity (an oversized one is tested on its own).
template <size_t N>
std::array<uint8_t, N> RandomBytes(uint32_t seed,
                                   const std::vector<std::pair<size_t, size_t>>& strings) {
  std::mt19937 generator(seed);
  std::array<uint8_t, N> bytes;
  for (auto& b : bytes) b = uint8_t(generator());
  for (auto [offset, capacity] : strings) bytes[offset] = uint8_t(bytes[offset] % (capacity + 1));
  return bytes;
}

// Every string of the setup record: (offset of its length byte, capacity).
std::vector<std::pair<size_t, size_t>> SetupStrings() {
  std::vector<std::pair<size_t, size_t>> strings;
  for (size_t i = 0; i < 140; ++i) strings.push_back({420 + 61 * i, 60});
  for (size_t i = 0; i < 140; ++i) strings.push_back({8960 + 33 * i, 32});
  for (size_t i = 0; i < 6; ++i) strings.push_back({13711 + 51 * i, 50});
  return strings;
}

// A little-endian field of `width` bytes brought into low-high (fields with a range of values).
void PutInRange(std::span<uint8_t> bytes, size_t offset, size_t width, uint32_t low,
                uint32_t high) {
  uint32_t value = 0;
  for (size_t i = 0; i < width; ++i) value |= uint32_t(bytes[offset + i]) << (8 * i);
  value = low + value % (high - low + 1);
  for (size_t i = 0; i < width; ++i) bytes[offset + i] = uint8_t(value >> (8 * i));
}

TEST(RecordRoundTrip, EveryRecordWritesBackTheBytesItWasReadFrom) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    auto gambler = RandomBytes<GamblerRecord::kSize>(seed, {{0, 36}});
    PutInRange(gambler, 201, 1, 0, 1);   // BirthdayGiftGiven
    PutInRange(gambler, 202, 2, 1, 12);  // LastMonth
    PutInRange(gambler, 204, 2, 1, 31);  // LastDay
    EXPECT_EQ(Encode(DecodeGamblerRecord(gambler)), gambler);
    auto today = RandomBytes<TodayRecord::kSize>(seed, {{0, 36}});
    for (size_t time : {37, 41}) {
      PutInRange(today, time, 2, 0, 23);      // the hour
      PutInRange(today, time + 2, 2, 0, 59);  // the minute
    }
    EXPECT_EQ(Encode(DecodeTodayRecord(today)), today);
    auto best = RandomBytes<BestGamblersRecord::kSize>(seed, {{0, 36}, {37, 36}, {74, 36}});
    EXPECT_EQ(Encode(DecodeBestGamblersRecord(best)), best);
    auto setup = RandomBytes<SetupRecord::kSize>(seed, SetupStrings());
    for (size_t rate = 0; rate < 6; ++rate) PutInRange(setup, 14029 + 4 * rate, 4, 0, 65535);
    PutInRange(setup, 14095, 1, 0, 6);  // ListWeekday
    for (size_t number = 14096; number < 14132; ++number) PutInRange(setup, number, 1, 1, 36);
    EXPECT_EQ(Encode(DecodeSetupRecord(setup)), setup);
    auto user = RandomBytes<BbsUserRecord::kSize>(seed, {{0, 36}, {108, 8}});
    EXPECT_EQ(Encode(DecodeBbsUserRecord(user)), user);
    auto config = RandomBytes<BbsConfigRecord::kSize>(seed, {});
    EXPECT_EQ(Encode(DecodeBbsConfigRecord(config)), config);
  }
}

// One field changed in a record read from zeros: exactly these bytes change, nothing else (the
// fields whose range leaves out 0 read as their lowest value, and are written so).
template <typename Record>
struct FieldCase {
  const char* field;
  std::function<void(Record&)> change;
  size_t offset;
  std::vector<uint8_t> bytes;
};

template <typename Record, typename Decode>
void ExpectFieldPlacement(const std::vector<FieldCase<Record>>& cases, Decode decode) {
  std::array<uint8_t, Record::kSize> zeros{};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    Record record = decode(zeros);
    c.change(record);
    auto expected = Encode(decode(zeros));
    std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + c.offset);
    EXPECT_EQ(Encode(record), expected);
  }
}

TEST(RecordLayout, GamblerFieldsSitAtTheirOffsets) {
  std::vector<FieldCase<GamblerRecord>> cases = {
      {"Name", [](auto& r) { r.Name = "AB"; }, 0, {2, 'A', 'B'}},
      {"Loan[2]", [](auto& r) { r.Loan[2] = 0x1234; }, 41, {0x34, 0x12}},
      {"Account[0]", [](auto& r) { r.Account[0] = 0xFFFF; }, 43, {0xFF, 0xFF}},
      {"DepositedToday[1]", [](auto& r) { r.DepositedToday[1] = 7; }, 51, {7, 0}},
      {"WithdrawnToday[2]", [](auto& r) { r.WithdrawnToday[2] = 9; }, 59, {9, 0}},
      {"PlaysToday[9]", [](auto& r) { r.PlaysToday[9] = 0x0102; }, 79, {2, 1}},
      {"WinningsToday[0][1]",
       [](auto& r) { r.WinningsToday[0][1] = -2; },
       85,
       {0xFE, 0xFF, 0xFF, 0xFF}},
      {"WinningsToday[2][9]",
       [](auto& r) { r.WinningsToday[2][9] = 0x01020304; },
       197,
       {4, 3, 2, 1}},
      {"BirthdayGiftGiven", [](auto& r) { r.BirthdayGiftGiven = 1; }, 201, {1}},
      {"LastMonth", [](auto& r) { r.LastMonth = 12; }, 202, {12, 0}},
      {"LastDay", [](auto& r) { r.LastDay = 31; }, 204, {31, 0}},
  };
  ExpectFieldPlacement(cases, [](auto& b) { return DecodeGamblerRecord(b); });
}

TEST(RecordLayout, TodayAndBestGamblersFieldsSitAtTheirOffsets) {
  std::vector<FieldCase<TodayRecord>> today = {
      {"Name", [](auto& r) { r.Name = "X"; }, 0, {1, 'X'}},
      {"InHour", [](auto& r) { r.InHour = 23; }, 37, {23, 0}},
      {"InMinute", [](auto& r) { r.InMinute = 59; }, 39, {59, 0}},
      {"OutHour", [](auto& r) { r.OutHour = 1; }, 41, {1, 0}},
      {"OutMinute", [](auto& r) { r.OutMinute = 0x0203; }, 43, {3, 2}},
  };
  ExpectFieldPlacement(today, [](auto& b) { return DecodeTodayRecord(b); });
  std::vector<FieldCase<BestGamblersRecord>> best = {
      {"Name[1]", [](auto& r) { r.Name[1] = "Q"; }, 37, {1, 'Q'}},
      {"Name[2]", [](auto& r) { r.Name[2] = "Z"; }, 74, {1, 'Z'}},
      {"Amount[2]", [](auto& r) { r.Amount[2] = 0xABCD; }, 115, {0xCD, 0xAB}},
  };
  ExpectFieldPlacement(best, [](auto& b) { return DecodeBestGamblersRecord(b); });
}

TEST(RecordLayout, SetupFieldsSitAtTheirOffsets) {
  std::vector<FieldCase<SetupRecord>> cases = {
      {"MenuCount[0][0][1]", [](auto& r) { r.MenuCount[0][0][1] = 5; }, 1, {5}},
      {"MenuCount[3][6][4]", [](auto& r) { r.MenuCount[3][6][4] = 6; }, 139, {6}},
      {"MenuPos[0][1][0]",
       [](auto& r) {
         r.MenuPos[0][1][0] = {12, 3};
       },
       150,
       {12, 3}},
      {"MenuPos[3][6][4]",
       [](auto& r) {
         r.MenuPos[3][6][4] = {80, 25};
       },
       418,
       {80, 25}},
      {"MenuText[0][0][1]", [](auto& r) { r.MenuText[0][0][1] = "G"; }, 481, {1, 'G'}},
      {"MenuText[3][6][4]", [](auto& r) { r.MenuText[3][6][4] = "E"; }, 8899, {1, 'E'}},
      {"MenuHighlight[0][0][0]", [](auto& r) { r.MenuHighlight[0][0][0] = "H"; }, 8960, {1, 'H'}},
      {"MenuHighlight[3][6][4]", [](auto& r) { r.MenuHighlight[3][6][4] = "I"; }, 13547, {1, 'I'}},
      {"MenuWidth[3][6]", [](auto& r) { r.MenuWidth[3][6] = 20; }, 13607, {20}},
      {"MaxWinnings[0][1]", [](auto& r) { r.MaxWinnings[0][1] = 500; }, 13610, {0xF4, 1}},
      {"MaxWinnings[9][2]", [](auto& r) { r.MaxWinnings[9][2] = 1; }, 13666, {1, 0}},
      {"MaxPlays[9]", [](auto& r) { r.MaxPlays[9] = 20; }, 13707, {20}},
      {"ChipRate[2]", [](auto& r) { r.ChipRate[2] = 10; }, 13710, {10}},
      {"DropFilePath[3]", [](auto& r) { r.DropFilePath[3] = "D"; }, 13864, {1, 'D'}},
      {"BbsConfigPath", [](auto& r) { r.BbsConfigPath = "C"; }, 13915, {1, 'C'}},
      {"BbsUserPath", [](auto& r) { r.BbsUserPath = "U"; }, 13966, {1, 'U'}},
      {"InterestRate[2]", [](auto& r) { r.InterestRate[2] = 3; }, 14019, {3}},
      {"ExchangeRate[0]", [](auto& r) { r.ExchangeRate[0] = -1; }, 14029, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"ExchangeRate[5]", [](auto& r) { r.ExchangeRate[5] = 0x10000; }, 14049, {0, 0, 1, 0}},
      {"MaxExchange[0]", [](auto& r) { r.MaxExchange[0] = 2; }, 14053, {2, 0}},
      {"BirthdayGift[1]", [](auto& r) { r.BirthdayGift[1] = 3; }, 14061, {3, 0}},
      {"MaxAccount[2]", [](auto& r) { r.MaxAccount[2] = 4; }, 14069, {4, 0}},
      {"MaxDepositPerDay[0]", [](auto& r) { r.MaxDepositPerDay[0] = 5; }, 14071, {5, 0}},
      {"MaxWithdrawPerDay[1]", [](auto& r) { r.MaxWithdrawPerDay[1] = 6; }, 14079, {6, 0}},
      {"MaxLoan[2]", [](auto& r) { r.MaxLoan[2] = 7; }, 14087, {7, 0}},
      {"LoanRatio[0]", [](auto& r) { r.LoanRatio[0] = 4; }, 14089, {4, 0}},
      {"ListWeekday", [](auto& r) { r.ListWeekday = 6; }, 14095, {6}},
      {"RouletteRed[0]", [](auto& r) { r.RouletteRed[0] = 1; }, 14096, {1}},
      {"RouletteBlack[17]", [](auto& r) { r.RouletteBlack[17] = 35; }, 14131, {35}},
  };
  ExpectFieldPlacement(cases, [](auto& b) { return DecodeSetupRecord(b); });
}

TEST(RecordLayout, BbsFieldsSitAtTheirOffsets) {
  std::vector<FieldCase<BbsUserRecord>> user = {
      {"Name", [](auto& r) { r.Name = "SYSOP"; }, 0, {5, 'S', 'Y', 'S', 'O', 'P'}},
      {"Birthday",
       [](auto& r) { r.Birthday = "12-24-70"; },
       108,
       {8, '1', '2', '-', '2', '4', '-', '7', '0'}},
      {"TimeLeft", [](auto& r) { r.TimeLeft = -5; }, 417, {0xFB, 0xFF}},
      {"FilePoints", [](auto& r) { r.FilePoints = 300; }, 421, {0x2C, 1}},
      {"DownloadedKbToday", [](auto& r) { r.DownloadedKbToday = 65535; }, 439, {0xFF, 0xFF}},
      {"SecurityLevel", [](auto& r) { r.SecurityLevel = 255; }, 452, {255}},
  };
  ExpectFieldPlacement(user, [](auto& b) { return DecodeBbsUserRecord(b); });
  std::vector<FieldCase<BbsConfigRecord>> config = {
      {"DailyKbLimit[0]", [](auto& r) { r.DailyKbLimit[0] = 1000; }, 5379, {0xE8, 3}},
      {"DailyKbLimit[255]", [](auto& r) { r.DailyKbLimit[255] = -1; }, 5889, {0xFF, 0xFF}},
  };
  ExpectFieldPlacement(config, [](auto& b) { return DecodeBbsConfigRecord(b); });
}

TEST(RecordStrings, OversizedLengthByteReadsAsTheCapacityAndStaysInsideTheField) {
  std::array<uint8_t, GamblerRecord::kSize> bytes{};
  bytes[0] = 200;
  for (size_t i = 1; i <= 36; ++i) bytes[i] = uint8_t('A' + i % 26);
  bytes[37] = 0x55;  // first byte of Loan[0]
  bytes[202] = 3;    // LastMonth and LastDay: a date, as every stored record has one
  bytes[204] = 14;
  GamblerRecord gambler = DecodeGamblerRecord(bytes);
  EXPECT_EQ(gambler.Name.size(), 36u);
  EXPECT_EQ(gambler.Loan[0], 0x55);
  auto encoded = Encode(gambler);
  EXPECT_EQ(encoded[0], 36);
  bytes[0] = 36;
  EXPECT_EQ(encoded, bytes);

  std::array<uint8_t, SetupRecord::kSize> setup{};
  setup[8960 + 33 * 139] = 255;  // the last highlight, followed by MenuWidth[0][0]
  setup[13580] = 9;
  SetupRecord record = DecodeSetupRecord(setup);
  EXPECT_EQ(record.MenuHighlight[3][6][4].size(), 32u);
  EXPECT_EQ(record.MenuWidth[0][0], 9);

  std::array<uint8_t, BbsUserRecord::kSize> user{};
  user[108] = 99;  // Birthday, capacity 8
  user[117] = 0x77;
  BbsUserRecord bbs = DecodeBbsUserRecord(user);
  EXPECT_EQ(bbs.Birthday.size(), 8u);
  EXPECT_EQ(Encode(bbs)[108], 8);
  EXPECT_EQ(Encode(bbs)[117], 0x77);
}

// A damaged file may hold any number in a field: the values the program counts with or looks up
// by read as the nearer end of their field's range.
struct RangeCase {
  const char* name;
  size_t offset;               // of the field, in its record
  std::vector<uint8_t> bytes;  // the field as the file holds it, little-endian
  int64_t value;               // as it reads
};

template <typename Record, typename Decode, typename Field>
void ExpectRanges(const std::vector<RangeCase>& cases, Decode decode, Field field) {
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<uint8_t, Record::kSize> bytes{};
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + c.offset);
    EXPECT_EQ(field(decode(bytes), c.name), c.value);
  }
}

TEST(RecordRanges, AGamblerRecordsDatesAndFlagReadInsideTheirRanges) {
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
        return r.BirthdayGiftGiven;
      });
}

TEST(RecordRanges, ATodayRecordsTimesReadInsideTheDay) {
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

TEST(RecordStrings, LongTextIsCutAndShorterTextKeepsTheBytesAfterIt) {
  std::array<uint8_t, TodayRecord::kSize> bytes{};
  bytes[0] = 3;
  for (size_t i = 1; i <= 36; ++i) bytes[i] = 'z';
  TodayRecord today = DecodeTodayRecord(bytes);
  EXPECT_EQ(today.Name, "zzz");

  today.Name = "AB";
  auto shorter = Encode(today);
  EXPECT_EQ(shorter[0], 2);
  EXPECT_EQ(shorter[1], 'A');
  EXPECT_EQ(shorter[3], 'z');  // beyond the length: as read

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
