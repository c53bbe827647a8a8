/*
 * Builds the casino's files for a test, reads them back, and turns the exceptions an operation
 * ends with into plain values. Records are encoded one after the other into the visit's folder,
 * and DecodeRecords cuts such bytes into records again when a test looks at the result. A
 * VisitFixture test writes its installation first and then calls LogIn, which opens the files and
 * identifies the caller.
 */
#include "support/visit_fixture.h"

#include <fstream>

#include "casino/door_defaults.h"
#include "casino/identification.h"
#include "door/startup.h"
#include "init/demo_bbs.h"
#include "init/shipped_setup.h"
#include "platform/process/errors.h"
#include "store/data_files.h"

namespace vtr::testing {

namespace {

// Decodes as long as a whole record is left, so an empty file gives no records. If kSize were 100,
// 250 bytes would give the records at 0 and 100.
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

std::vector<GamblerRecord> GamblerRecords(const std::vector<uint8_t>& bytes) {
  return DecodeRecords<GamblerRecord>(bytes, DecodeGamblerRecord);
}

std::vector<BbsUserRecord> BbsUserRecords(const std::vector<uint8_t>& bytes) {
  return DecodeRecords<BbsUserRecord>(bytes, DecodeBbsUserRecord);
}

std::vector<TodayRecord> TodayRecords(const std::vector<uint8_t>& bytes) {
  return DecodeRecords<TodayRecord>(bytes, DecodeTodayRecord);
}

// A ProgramExit also gives 0, like a plain return; ExitCodeOf tells the two apart.
int RunTimeErrorOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const RunTimeError& error) {
    return error.code();
  } catch (const ProgramExit&) {
  }
  return 0;
}

// An exit with code 0 gives an optional that holds 0, which differs from the empty one of a normal
// return.
std::optional<int> ExitCodeOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const ProgramExit& exit) {
    return exit.code();
  }
  return std::nullopt;
}

std::optional<HangUpCause> HangUpCauseOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const CallerHungUp& hang_up) {
    return hang_up.cause();
  }
  return std::nullopt;
}

SetupRecord TestSetup() {
  constexpr uint8_t kMonday = 1;
  SetupRecord setup = ShippedSetup(kMonday);
  // The same cap for every game and colour, and as much room in the Red account as in the Blue.
  for (auto& caps : setup.MaxWinnings) caps = {1000, 1000, 1000};
  setup.MaxAccount[kRed] = 500;
  return setup;
}

// The filler is taken modulo 256: for MARY LOU, a name of 8 characters, byte 0 is 8 and byte 36 is
// 4 (260 - 256).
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
  // Month and day have to agree with the start_date that VisitFixture sets.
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

// The members are initialised in the order the header declares them: dir first, then files, which
// refers to dir's file system, and visit after both. That order has to stay.
VisitFixture::VisitFixture(Storage storage)
    : dir(storage), files(dir.files()), visit(door, random, files, dir.path()) {
  SetCasinoDoorDefaults(door, nullptr);
  // A visit on node 1, as the driver names it for the reports.
  visit.NodeNumber = 1;
  door.session.node_text = "1";
  door.time.start_date = "03-14-94";
  door.time.start_time = "21:05:33";
  // The flush comes first: text still batched in the console would otherwise reach the terminal
  // after the clearing and count as the test's own output.
  console.Flush();
  terminal.ClearOutput();
}

// Encodes `setup` as it is at this moment; a later change needs another call to reach the file.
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
  // The demo board's first three callers (names, birthdays and security levels as shipped) with
  // the credits the tests count on.
  const std::vector<BbsUserRecord> demo = DemoUsers();
  auto user = [&demo](size_t index, int16_t time_left, int16_t file_points, uint16_t downloaded) {
    // at() throws if the demo board has fewer users than the index asks for.
    const BbsUserRecord& shipped = demo.at(index);
    return TestUser(shipped.Name, time_left, file_points, downloaded, shipped.SecurityLevel,
                    shipped.Birthday);
  };
  WriteUsers({user(0, 120, 500, 0), user(1, 100, 200, 100), user(2, 60, 80, 0)});
  WriteConfig(TestConfig(1000));
}

std::vector<BbsUserRecord> VisitFixture::ReadUsers() const {
  return BbsUserRecords(FileBytes("USERS.DAT"));
}

std::vector<GamblerRecord> VisitFixture::ReadGamblers() const {
  return GamblerRecords(FileBytes("GAMBLERS.VTR"));
}

std::vector<TodayRecord> VisitFixture::ReadToday() const {
  return TodayRecords(FileBytes("TGAMBLER.VTR"));
}

// The name and its Enter are put in the script before anything runs, so they are there when the
// identification asks for them.
void VisitFixture::LogIn(const std::string& typed_name) {
  terminal.Keys(typed_name + "\r");
  OpenCasinoFiles(visit);
  IdentifyGambler(visit);
}

// InstallBoard writes the fixture's adjusted setup and credits; here the shipped setup and the
// demo records go out unchanged.
void WriteDemoBoard(TestFolder& dir) {
  auto setup = Encode(ShippedSetup(1));
  dir.WriteBytes(dir / "SETUP.VTR", {setup.begin(), setup.end()});
  dir.WriteBytes(dir / "USERS.DAT", RecordBytes(DemoUsers()));
  dir.WriteBytes(dir / "RENEGADE.DAT", RecordBytes(std::vector<BbsConfigRecord>{DemoConfig()}));
}

}  // namespace vtr::testing
