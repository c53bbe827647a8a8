#include "board/own_users_login.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "board/drop_file.h"
#include "board/exit_report.h"
#include "board/hand_back.h"
#include "board/refusal.h"
#include "door/output.h"
#include "platform/process/errors.h"
#include "platform/process/exit_codes.h"
#include "store/own_user_file.h"

namespace vtr {

namespace {

constexpr Colour kRefusalColour{pc_colour::kRed, pc_colour::kBlack, 0};  // red on black
// The longest name the user record (and the gambler records after it) holds whole.
constexpr size_t kNameLength = BbsUserRecord::kNameCapacity;
constexpr uint32_t kMostMinutes = 32767;
constexpr uint32_t kHighestLevel = 255;

// What the drop file tells of the caller, in the ranges of the user record.
struct DropFileCaller {
  OwnUserIdentity identity;
  int16_t minutes_left = 0;
  uint8_t security_level = 0;
  std::string birthday;  // MM-DD-YY; empty: the file gives none
};

bool HasControlBytes(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return uint8_t(c) < 32 || uint8_t(c) == 127; });
}

// The caller, or why the drop file names no caller the door can take. A package that writes a
// fixed number for the minutes gives the visit the door's own time limit, `door_minutes`.
Result<DropFileCaller> ReadCaller(const DropFileUser& user, int door_minutes) {
  const std::string& name = user.caller_name;
  std::optional<uint32_t> minutes = user.minutes_left;
  if (user.minutes_unknown) minutes = uint32_t(std::max(door_minutes, 1));
  if (!user.tells_users_apart) {
    return Problem("cannot tell the board's users apart (" +
                   std::string(BoardPackageWord(user.package)) +
                   " writes the first word of the user name on both of its name lines): give the "
                   "door the package's DOOR32.SYS or DOOR.SYS instead");
  }
  if (HasControlBytes(name)) return Problem("names its user with control characters");
  if (name.size() > kNameLength) {
    return Problem("names its user \"" + name + "\", longer than the " +
                   std::to_string(kNameLength) + " characters of a user record");
  }
  if (!minutes) return Problem("gives no minutes left as a whole number");
  if (*minutes == 0) return Problem("leaves the caller no minutes");
  if (!user.security_level) return Problem("gives no security level as a whole number");
  return DropFileCaller{OwnUserIdentity{user.user_number, name, user.KnownName()},
                        int16_t(std::min(*minutes, kMostMinutes)),
                        uint8_t(std::min(*user.security_level, kHighestLevel)), user.birthday};
}

// The casino's own minutes and file points on a board that takes nothing back. At the first visit
// of a day each is raised to the day's allowance of the caller's security level when it is below
// it, and never lowered: what a caller holds above the allowance (won, or withdrawn from the bank)
// stays. A record from before the minutes were the casino's held the board's minutes of its last
// visit: its minutes start at the day's allowance.
void RefillCasinoCredits(BbsUserRecord& user, const OwnUsersConfig& own, bool new_day) {
  const DailyAllowances allowances = own.allowances.value_or(DefaultDailyAllowances());
  const int16_t minutes = allowances.DailyMinutes[user.SecurityLevel];
  const int16_t points = allowances.DailyFilePoints[user.SecurityLevel];
  if (!HoldsCasinoCredits(user)) {
    user.TimeLeft = minutes;
    MarkCasinoCredits(user);
  } else if (new_day) {
    user.TimeLeft = std::max(user.TimeLeft, minutes);
  }
  if (new_day) user.FilePoints = std::max(user.FilePoints, points);
}

// The record as the visit starts it: a new caller's first (under `new_name`), or a known caller's
// with the drop file's level and birthday (where it gives one) and, on a new day, no downloads yet
// today. The board's number of the user is kept on it. Where the board takes the hand-back, the
// record's minutes are the board's time left (the bank's minutes are the minute bank); elsewhere
// they are the casino's own, refilled daily.
BbsUserRecord StartRecord(const std::optional<BbsUserRecord>& found, const DropFileCaller& caller,
                          const std::string& new_name, const OwnUsersConfig& own, uint32_t today,
                          CreditSource source) {
  BbsUserRecord user;
  if (found) {
    user = *found;
  } else {
    user.Name = new_name;
    user.FilePoints = own.NewUserFilePoints;
  }
  if (caller.identity.number) SetOwnUserNumber(user, *caller.identity.number);
  const bool new_day = OwnUserDay(user) != today;
  if (new_day) {
    user.DownloadedKbToday = 0;
    SetOwnUserDay(user, today);
  }
  user.SecurityLevel = caller.security_level;
  if (source == CreditSource::kCasinoOwn) {
    RefillCasinoCredits(user, own, new_day);
  } else {
    user.TimeLeft = caller.minutes_left;
  }
  if (!caller.birthday.empty()) user.Birthday = caller.birthday;
  return user;
}

// Synchronet's balances as the command line gives them: the minute bank in minutes, the credits
// in whole kilobytes (what is left over below 1024 stays with the board).
SynchronetCredits SynchronetBalances(const DoorArguments& arguments) {
  constexpr uint64_t kBytesPerKilobyte = 1024;
  constexpr uint64_t kMost = uint64_t{1} << 40;  // far beyond any holding the bank can take
  SynchronetCredits credits;
  if (arguments.minute_bank)
    credits.minutes.at_login = int64_t(std::min(*arguments.minute_bank, kMost));
  if (arguments.credits) {
    credits.kilobytes.at_login = int64_t(std::min(*arguments.credits / kBytesPerKilobyte, kMost));
  }
  return credits;
}

DropFileUser ReadDropFileUser(Visit& visit, BoardPackage folder, std::filesystem::path& drop_file) {
  NameCheck check = ChooseNameCheck(visit);
  if (check.kind != NameCheck::Kind::kDropFile) {
    std::string why = check.reason.empty() ? "SETUP.VTR names no drop file for the node, and "
                                             "the command line gives none"
                                           : check.reason;
    RefuseOwnUsersVisit(
        visit, "the door keeps its own users here, so every visit needs a drop file: " + why);
  }
  drop_file = check.drop_file;
  Result<DropFileUser> reading = ReadDropFile(visit.files, drop_file, folder);
  if (!reading.ok()) {
    RefuseOwnUsersVisit(visit, "the drop file " + drop_file.string() + " " + reading.problem());
  }
  SuitTheLine(visit, reading.value());
  return std::move(reading).value();
}

}  // namespace

void RefuseOwnUsersVisit(Visit& visit, const std::string& reason) {
  NoteRefusal(visit, reason);
  LogRefusedVisit(visit, reason);
  EndRefusedVisit(visit.door, kRefusalColour, "Sorry, The Casino Can Not Take This Visit");
}

void FindOwnUser(Visit& visit, const OwnUsersConfig& own) {
  std::filesystem::path drop_file;
  DropFileUser user = ReadDropFileUser(visit, own.package, drop_file);
  Result<DropFileCaller> reading = ReadCaller(user, visit.door.time.MinutesLeft);
  if (!reading.ok()) {
    RefuseOwnUsersVisit(visit, "the drop file " + drop_file.string() + " " + reading.problem());
  }
  const DropFileCaller& caller = reading.value();

  visit.door.session.user_name = caller.identity.name;
  const uint32_t today = DayNumber(visit.door.clock.Now());
  const CreditSource source =
      BoardTakesHandBack(user) ? CreditSource::kSynchronet : CreditSource::kCasinoOwn;
  OwnUserLookup lookup =
      FindOrAddOwnUser(visit, caller.identity,
                       [&](const std::optional<BbsUserRecord>& found, const std::string& new_name) {
                         return StartRecord(found, caller, new_name, own, today, source);
                       });
  if (lookup.outcome == OwnUserLookup::Outcome::kCutShort) {
    RefuseOwnUsersVisit(visit, "the door's user file " + visit.setup.BbsUserPath +
                                   " ends inside a record (" + std::to_string(lookup.bytes) +
                                   " bytes, not a multiple of " +
                                   std::to_string(BbsUserRecord::kSize) +
                                   "): nothing was written; cut it to its whole records");
  }
  visit.door.session.user_name = visit.user.Name;  // the name the record holds
  visit.board_credits.source = source;
  visit.board_credits.minutes_left = caller.minutes_left;
  if (source == CreditSource::kSynchronet) {
    visit.board_credits.synchronet = SynchronetBalances(visit.arguments);
    visit.board_credits.hand_back = BoardHandBack{HandBackFile(drop_file), {}};
    ClearHandBack(visit);
  }
}

}  // namespace vtr
