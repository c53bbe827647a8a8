#include "casino/identification.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "bank/credits.h"
#include "bank/loans.h"
#include "board/drop_file.h"
#include "board/own_users_login.h"
#include "board/refusal.h"
#include "board/visit_log.h"
#include "casino/greeting.h"
#include "common/text.h"
#include "door/door.h"
#include "door/input.h"
#include "door/output.h"
#include "platform/files/record_file.h"
#include "platform/process/errors.h"
#include "platform/process/exit_codes.h"
#include "store/commit.h"
#include "store/data_files.h"
#include "store/journal.h"
#include "store/record_io.h"
#include "store/record_search.h"

namespace vtr {

namespace {

constexpr Colour kWhite{pc_colour::kWhite, pc_colour::kBlack, 0};
constexpr Colour kRed{pc_colour::kRed, pc_colour::kBlack, 0};
constexpr size_t kTypedNameLength = 36;
constexpr size_t kSearchedNameLength = 35;
constexpr const char* kInPlayElsewhere = "Sorry, You Are Already Playing On Another Node";

std::string AskName(const Visit& visit) {
  DoorWrite(visit.door, kWhite, "Please Enter Your Name : ");
  std::string typed = DoorReadLine(visit.door, "", InputType::kUpperCaseText, kTypedNameLength);
  std::string name = UpperCase(typed.substr(0, kSearchedNameLength));
  visit.door.session.user_name = name;
  return name;
}

// Searches the user file from the first record on; the file is read at least once, so an empty
// user file stops with the read's run-time error. A name that is nothing but blanks identifies
// nobody.
bool FindBbsUser(Visit& visit, RecordFile& users, const std::string& name) {
  NameSearch<BbsUserRecord> search = FindBbsUserNamed(users, name);
  visit.UserIndex = search.index;
  if (!search.record && search.index == 0) {
    RaiseFileError(dos_error::kReadPastEnd, users.path().string());
  }
  if (!search.record) return false;
  visit.user = *search.record;
  visit.stored.user = visit.user;
  return name.find_first_not_of(' ') != std::string::npos;
}

[[noreturn]] void RefuseName(const Visit& visit) {
  EndRefusedVisit(visit.door, kRed, "Name Not Found In RENEGADE.DAT");
}

// The kilobytes the user may download per day, from the BBS configuration as the board's kind was
// read from it, or, when it could not be read whole then, from the file (which then stops the
// visit with its error).
int32_t ReadDailyKbLimit(const Visit& visit, const std::optional<BbsConfigRecord>& read) {
  BbsConfigRecord config;
  if (read) {
    config = *read;
  } else {
    RecordFile config_file = RecordFile::Open(visit.files, visit.BbsFile(visit.setup.BbsConfigPath),
                                              BbsConfigRecord::kSize);
    config = ReadRecord<BbsConfigRecord>(config_file, 0, DecodeBbsConfigRecord);
    config_file.Close();
  }
  return config.DailyKbLimit[visit.user.SecurityLevel];
}

void SetKbLeftToday(Visit& visit, int32_t daily_kb_limit) {
  visit.KbLeftToday = daily_kb_limit - int32_t(visit.user.DownloadedKbToday);
}

// One node per gambler: a gambler in play on another node is refused before anything is paid or
// written. The claim lasts as long as this process, however it ends.
void ClaimGambler(Visit& visit) {
  Journal& journal = JournalOf(visit);
  if (journal.Claim(visit.UserIndex)) {
    // The node's slot is taken now, so that the commits of the visit fit on a disk that fills.
    journal.OwnSlot();
    return;
  }
  ReportToSysop(visit.door, visit.user.Name + " is already in play on another node: refused");
  EndRefusedVisit(visit.door, kRed, kInPlayElsewhere);
}

// What a node that is gone left unfinished is finished before the records are read; the user's
// record is then taken as it stands.
void ReadClaimedUser(Visit& visit) {
  FinishLeftCommits(visit);
  RecordFile users =
      RecordFile::Open(visit.files, visit.BbsFile(visit.setup.BbsUserPath), BbsUserRecord::kSize);
  visit.user = ReadRecord<BbsUserRecord>(users, visit.UserIndex, DecodeBbsUserRecord);
  users.Close();
  visit.stored.user = visit.user;
}

// Searches GAMBLERS.VTR from the first record on for the BBS user's record; without one, the
// gambler index is where a new record goes.
bool FindGambler(Visit& visit, RecordFile& gamblers) {
  NameSearch<GamblerRecord> search = FindGamblerNamed(gamblers, visit.user.Name);
  visit.GamblerIndex = search.index;
  if (search.record) visit.gambler = *search.record;
  return search.record.has_value();
}

// The record goes at the end of GAMBLERS.VTR as it is when it is written: other nodes may have
// added gamblers since the search.
// False when another node has added the same gambler since the search: that record is the
// visit's now.
bool StartNewGambler(Visit& visit, const DateTime& today) {
  GamblerRecord gambler;  // every count zero
  gambler.Name = visit.user.Name.substr(0, 36);
  gambler.LastMonth = uint16_t(today.month);
  gambler.LastDay = uint16_t(today.day);
  gambler.BirthdayGiftGiven = 0;
  visit.gambler = gambler;
  visit.login_gifts = GiveLoginGifts(visit);
  return AppendGamblerRecord(visit);
}

// Only the day of the month counts: the same day number of a later month keeps the counters.
void ResetDailyCounters(GamblerRecord& gambler, const DateTime& today) {
  if (gambler.LastDay == today.day) return;
  gambler.DepositedToday = {};
  gambler.WithdrawnToday = {};
  gambler.PlaysToday = {};
  gambler.WinningsToday = {};
  gambler.BirthdayGiftGiven = 0;
  gambler.LastDay = uint16_t(today.day);
}

// The daily reset, the repayment, the birthday gift and the interest are decided from both
// records as the disk holds them at the login's write, and written in one commit.
void WelcomeBackGambler(Visit& visit, const DateTime& today, int32_t daily_kb_limit) {
  CommitLogin(visit, [&](Visit& v) {
    ResetDailyCounters(v.gambler, today);
    SetKbLeftToday(v, daily_kb_limit);
    RepayLoans(v);
    v.login_gifts = GiveLoginGifts(v);
  });
}

void RecordTimeIn(Visit& visit) {
  DateTime now = visit.door.clock.Now();
  visit.today.InHour = uint16_t(now.hour);
  visit.today.InMinute = uint16_t(now.minute);
  visit.today.Name = visit.user.Name.substr(0, 36);
}

// The caller typed a name that the BBS user file holds and the drop file, if any, allows.
void FindTypedUser(Visit& visit) {
  RecordFile users =
      RecordFile::Open(visit.files, visit.BbsFile(visit.setup.BbsUserPath), BbsUserRecord::kSize);
  visit.UserIndex = 0;
  std::string name = AskName(visit);
  bool found = FindBbsUser(visit, users, name);
  users.Close();
  // Where the BBS vouches for the caller, no other user's name is accepted; nothing has been
  // written yet. The drop file is checked even for an unknown name, so that the SysOp learns of
  // a board that refuses everyone.
  bool may_use_name = CallerMayUseName(visit, name);
  if (!found) {
    NoteRefusal(visit, "the name " + QuotedName(name) + " is not in the BBS user file " +
                           visit.BbsFile(visit.setup.BbsUserPath).string());
  }
  if (!found || !may_use_name) RefuseName(visit);
}

}  // namespace

void IdentifyGambler(Visit& visit) {
  BoardReading board =
      ReadBoardKind(visit.files, visit.dir, visit.setup.BbsUserPath, visit.setup.BbsConfigPath);
  visit.board_credits.board = board.kind;
  if (!board.mismatch.empty()) ReportToSysop(visit.door, board.mismatch);
  if (!board.damage.empty()) RefuseOwnUsersVisit(visit, board.damage);
  if (visit.board_credits.board == BoardKind::kOwnUsers) {
    FindOwnUser(visit, *board.own);
  } else {
    FindTypedUser(visit);
  }
  ClaimGambler(visit);
  ReadClaimedUser(visit);
  const int32_t daily_kb_limit = ReadDailyKbLimit(visit, board.config);
  SetKbLeftToday(visit, daily_kb_limit);
  visit.account.credits_at_login =
      Credits{CreditOf(visit, ChipColour::kRed), CreditOf(visit, ChipColour::kBlue),
              CreditOf(visit, ChipColour::kGreen)};

  DateTime today = visit.door.clock.Now();
  RecordFile gamblers =
      RecordFile::Open(visit.files, visit.CasinoFile(kGamblersFileName), GamblerRecord::kSize);
  bool returning = FindGambler(visit, gamblers);
  gamblers.Close();
  if (returning || !StartNewGambler(visit, today)) {
    WelcomeBackGambler(visit, today, daily_kb_limit);
  }
  // The board's minutes left bound the visit's time where the drop file gives them (within the
  // door's own 60 minutes: some boards write a placeholder there); the bank's minutes there are
  // the minute bank or the casino's own, and never change it.
  if (visit.board_credits.minutes_left) {
    visit.door.time.MinutesLeft =
        std::min(visit.door.time.MinutesLeft, *visit.board_credits.minutes_left);
  }
  RecordTimeIn(visit);
  visit.identified = true;
}

}  // namespace vtr
