#include "support/visit_fixture.h"

#include <fstream>

#include "casino/identification.h"
#include "door/startup.h"
#include "init/shipped_menus.h"
#include "platform/errors.h"
#include "visit/data_files.h"

namespace vtr::testing {

namespace {

template <typename Record, typename Decode>
std::vector<Record> DecodeRecords(const std::vector<uint8_t>& bytes, Decode decode) {
  std::vector<Record> records;
  for (size_t at = 0; at + Record::kSize <= bytes.size(); at += Record::kSize) {
    records.push_back(
        decode(std::span<const uint8_t, Record::kSize>(bytes.data() + at, Record::kSize)));
  }
  return records;
}

}  // namespace

int RunTimeErrorOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const RunTimeError& error) {
    return error.code();
  } catch (const ProgramExit&) {
  }
  return 0;
}

std::optional<int> ExitCodeOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const ProgramExit& exit) {
    return exit.code();
  }
  return std::nullopt;
}

SetupRecord TestSetup() {
  SetupRecord setup;
  FillShippedMenus(setup);
  for (int game = 0; game < kGames; ++game) {
    setup.MaxPlays[game] = 20;
    setup.MaxWinnings[game] = {1000, 1000, 1000};
  }
  setup.ChipRate = {10, 10, 10};
  setup.BbsUserPath = "USERS.DAT";
  setup.BbsConfigPath = "RENEGADE.DAT";
  setup.MaxAccount = {500, 500, 2000};
  setup.MaxDepositPerDay = {60, 100, 500};
  setup.MaxWithdrawPerDay = {60, 100, 500};
  setup.MaxLoan = {30, 50, 200};
  setup.LoanRatio = {4, 4, 4};
  setup.MaxExchange = {30, 50, 200};
  setup.ExchangeRate = {1, 1, 1, 1, 1, 1};
  setup.BirthdayGift = {15, 25, 100};
  setup.ListWeekday = 1;
  setup.RouletteRed = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
  setup.RouletteBlack = {2, 4, 6, 8, 10, 11, 13, 15, 17, 20, 22, 24, 26, 28, 29, 31, 33, 35};
  return setup;
}

BbsUserRecord TestUser(const std::string& name, int16_t time_left, int16_t file_points,
                       uint16_t downloaded_kb_today, uint8_t security_level,
                       const std::string& birthday) {
  BbsUserRecord user;
  // Bytes the door does not know stand for the BBS's other fields: they must survive untouched.
  for (size_t i = 0; i < user.raw.size(); ++i) user.raw[i] = uint8_t(i * 7 + name.size());
  user.Name = name;
  user.Birthday = birthday;
  user.TimeLeft = time_left;
  user.FilePoints = file_points;
  user.DownloadedKbToday = downloaded_kb_today;
  user.SecurityLevel = security_level;
  return user;
}

GamblerRecord KnownGambler(const std::string& name) {
  GamblerRecord gambler;
  gambler.Name = name;
  gambler.LastMonth = 3;
  gambler.LastDay = 14;
  return gambler;
}

BbsConfigRecord TestConfig(int16_t daily_kb_limit) {
  BbsConfigRecord config;
  for (size_t i = 0; i < config.raw.size(); ++i) config.raw[i] = uint8_t(i * 13);
  config.DailyKbLimit.fill(daily_kb_limit);
  return config;
}

VisitFixture::VisitFixture(Storage storage)
    : dir(storage), files(dir.files()), visit(door, random, files, dir.path()) {
  SetCasinoDoorDefaults(door, nullptr);
  door.state.start_date = "03-14-94";
  door.state.start_time = "21:05:33";
  console.Flush();
  terminal.ClearOutput();
}

void VisitFixture::WriteSetup() {
  auto bytes = Encode(setup);
  dir.WriteBytes(dir / "SETUP.VTR", {bytes.begin(), bytes.end()});
}

void VisitFixture::WriteUsers(const std::vector<BbsUserRecord>& users) {
  dir.WriteBytes(dir / "USERS.DAT", RecordBytes(users));
}

void VisitFixture::WriteConfig(const BbsConfigRecord& config) {
  dir.WriteBytes(dir / "RENEGADE.DAT", RecordBytes(std::vector<BbsConfigRecord>{config}));
}

void VisitFixture::WriteGamblers(const std::vector<GamblerRecord>& gamblers) {
  dir.WriteBytes(dir / "GAMBLERS.VTR", RecordBytes(gamblers));
}

void VisitFixture::InstallBoard() {
  WriteSetup();
  WriteUsers({TestUser("SYSOP", 120, 500, 0, 255), TestUser("JOHN SMITH-JONES", 100, 200, 100, 50),
              TestUser("MARY LOU", 60, 80, 0, 30, "12-24-70")});
  WriteConfig(TestConfig(1000));
}

std::vector<BbsUserRecord> VisitFixture::ReadUsers() const {
  return DecodeRecords<BbsUserRecord>(FileBytes("USERS.DAT"), DecodeBbsUserRecord);
}

std::vector<GamblerRecord> VisitFixture::ReadGamblers() const {
  return DecodeRecords<GamblerRecord>(FileBytes("GAMBLERS.VTR"), DecodeGamblerRecord);
}

std::vector<TodayRecord> VisitFixture::ReadToday() const {
  return DecodeRecords<TodayRecord>(FileBytes("TGAMBLER.VTR"), DecodeTodayRecord);
}

void VisitFixture::LogIn(const std::string& typed_name) {
  terminal.Keys(typed_name + "\r");
  OpenCasinoFiles(visit);
  IdentifyGambler(visit);
}

}  // namespace vtr::testing
