#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/bbs_records.h"
#include "common/records.h"
#include "platform/process/errors.h"
#include "support/door_fixture.h"
#include "support/test_folder.h"
#include "visit/visit.h"

namespace vtr::testing {

// Records as a file of them holds them, one after the other.
template <typename Record>
std::vector<uint8_t> RecordBytes(const std::vector<Record>& records) {
  std::vector<uint8_t> bytes;
  for (const Record& record : records) {
    auto encoded = Encode(record);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  return bytes;
}

// The records a file of them holds, one after the other; a short tail is left out.
std::vector<GamblerRecord> GamblerRecords(const std::vector<uint8_t>& bytes);
std::vector<BbsUserRecord> BbsUserRecords(const std::vector<uint8_t>& bytes);
std::vector<TodayRecord> TodayRecords(const std::vector<uint8_t>& bytes);

// A SETUP.VTR for tests: the shipped one (its menus, the BBS files "USERS.DAT" and "RENEGADE.DAT"
// in the working folder, no drop files, 20 plays, chip rates 10, loan ratio 4) with today's list
// dated Monday, 1000 chips of winnings per game and colour and 500 minutes of Red account.
SetupRecord TestSetup();

// The demo installation in a folder: the shipped SETUP.VTR with today's list dated Monday (the
// fake clock's weekday), and the demo board's users and configuration.
void WriteDemoBoard(TestFolder& dir);

// A BBS user as the user file holds it.
BbsUserRecord TestUser(const std::string& name, int16_t time_left, int16_t file_points,
                       uint16_t downloaded_kb_today, uint8_t security_level,
                       const std::string& birthday = "01-01-70");
// A BBS configuration with every security level's daily download limit set to `daily_kb_limit`.
BbsConfigRecord TestConfig(int16_t daily_kb_limit);

// A gambler GAMBLERS.VTR already knows, last seen on the fake clock's day (1994-03-14): no daily
// reset and no interest at login.
GamblerRecord KnownGambler(const std::string& name);

// The run-time error an operation stops with; 0 when it returns or ends otherwise.
int RunTimeErrorOf(const std::function<void()>& operation);
// The exit code an operation stops the program with; nothing when it returns.
std::optional<int> ExitCodeOf(const std::function<void()>& operation);
// Why the caller is gone when an operation ends with a hang-up; nothing when it returns.
std::optional<HangUpCause> HangUpCauseOf(const std::function<void()>& operation);

// A visit in a fresh working folder on a scripted door, the door set up as the casino sets it
// (ANSI colour, 60 minutes). The installation is written by the test itself: SETUP.VTR from
// `setup`, the BBS user file and configuration from the helpers below. The folder is on the disk
// unless the test asks for it in memory (to switch on the faults of dir.memory()).
class VisitFixture : public DoorFixture {
 protected:
  explicit VisitFixture(Storage storage = Storage::kDisk);

  // Writes `setup` as SETUP.VTR.
  void WriteSetup();
  void WriteUsers(const std::vector<BbsUserRecord>& users);
  void WriteConfig(const BbsConfigRecord& config);
  void WriteGamblers(const std::vector<GamblerRecord>& gamblers);
  // SETUP.VTR, the demo board's first three users (SYSOP, JOHN SMITH-JONES, MARY LOU) with 120,
  // 100 and 60 minutes, 500, 200 and 80 file points, 0, 100 and 0 KB downloaded, and a 1000 KB
  // daily limit.
  void InstallBoard();

  std::vector<BbsUserRecord> ReadUsers() const;
  std::vector<GamblerRecord> ReadGamblers() const;
  std::vector<TodayRecord> ReadToday() const;
  std::vector<uint8_t> FileBytes(const std::string& name) const {
    return dir.ReadBytes(dir / name);
  }
  bool FileExists(const std::string& name) const { return dir.Exists(dir / name); }

  // Everything the terminal has received, the console's batch included.
  const std::string& Output() {
    console.Flush();
    return terminal.output();
  }

  // Types the name and runs the start of the visit up to an identified gambler.
  void LogIn(const std::string& typed_name);

  TestFolder dir;
  FileSystem& files;
  SetupRecord setup = TestSetup();
  Visit visit;
};

}  // namespace vtr::testing
