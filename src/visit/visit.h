#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/bbs_records.h"
#include "common/own_users.h"
#include "common/records.h"
#include "door/door.h"
#include "platform/files/file_system.h"
#include "platform/time/random_source.h"

namespace vtr {

class Journal;  // store/journal.h

struct MenuSelection {
  uint8_t menu = 0;   // 0: nothing selected, 1-4
  uint8_t item = 0;   // 0: the title only, 1-6
  uint8_t entry = 0;  // 0: no box of entries open, 1-4
  friend bool operator==(const MenuSelection&, const MenuSelection&) = default;
};

// The door's command line as the BBS gave it: `vantorra NODE [DROPFILE]` (its flags aside).
struct DoorArguments {
  std::string node;                      // the first argument; empty when there is none
  std::optional<std::string> drop_file;  // the second argument, when there is one
  bool compact = false;                  // --compact: the compact stream for slow lines
  // --minute-bank and --credits: the caller's balances on Synchronet, when the line gives them.
  std::optional<uint64_t> minute_bank;
  std::optional<uint64_t> credits;
};

// Where the bank's credits come from and go back to.
enum class CreditSource : uint8_t {
  // The BBS's own user record: minutes left, file points, the day's download allowance.
  kBbsRecord,
  // Synchronet: minutes are the caller's minute bank and kilobytes the caller's credits (1024 to
  // the kilobyte), as the command line gives them; the visit's net change of both is handed back
  // in MODUSER.DAT. File points are kept in the door's user record.
  kSynchronet,
  // A board that takes nothing back from a door: the casino's own minutes, file points and
  // kilobytes, kept per caller in the door's user record and refilled by a daily allowance.
  kCasinoOwn,
};

// One credit the board keeps itself: the balance the visit was given (nothing when the board
// gave none) and what the visit has changed in it so far.
struct BoardCredit {
  std::optional<int64_t> at_login;
  int64_t change = 0;
  friend bool operator==(const BoardCredit&, const BoardCredit&) = default;
};

// The caller's minute bank and credits (in kilobytes) on Synchronet.
struct SynchronetCredits {
  BoardCredit minutes;
  BoardCredit kilobytes;
  // Kilobytes this visit deposited that the Kilobytes account still holds. Synchronet takes a
  // deposit from the day's free credits first, which expire at the day's end, and adds whatever
  // it is handed back to the permanent credits (SynchronetBBS/sbbs src/sbbs3/xtrn_sec.cpp,
  // sbbs_t::moduserdat; subtract_cdt in src/sbbs3/userdat.c): so what is deposited stays the
  // visit's and goes back into the credits when the visit commits.
  int32_t deposited_kilobytes = 0;
  friend bool operator==(const SynchronetCredits&, const SynchronetCredits&) = default;
};

// A board that takes back what a visit changed in the caller's credits: the file it reads after
// the door ends, and what the visit's commits have put there so far.
struct BoardHandBack {
  std::filesystem::path file;
  std::string handed_back;
};

// The BBS credits a visit can move: minutes (TimeLeft), file points, kilobytes (KbLeftToday).
using Credits = ByColour<int32_t>;

// What the visit log tells of a visit besides its records (board/visit_log.h).
struct VisitAccount {
  // The BBS credits as the user file held them at the login, before anything moved.
  std::optional<Credits> credits_at_login;
  // The chips each colour won (lost, when below 0) at the tables: what the chips in hand gained
  // from entering a game to leaving it.
  ByColour<int64_t> chips_won{};
  // Why the visit was refused; empty when it was not.
  std::string refusal;
};

// What the login's write gave the gambler, for the greeting to tell.
struct LoginGifts {
  bool birthday_gift = false;
  bool interest = false;
};

// Everything one visit to the casino works on, passed explicitly to every operation.
struct Visit {
  Visit(Door& door, RandomSource& random, FileSystem& files, std::filesystem::path dir)
      : door(door), random(random), files(files), dir(std::move(dir)) {}

  Door& door;
  RandomSource& random;
  // Every file the visit opens, the casino's and the BBS's, is reached through this.
  FileSystem& files;
  // The door's working folder: SETUP.VTR, the gambler files and PROG_ERR.LOG live here.
  std::filesystem::path dir;

  DoorArguments arguments;
  uint8_t NodeNumber = 0;
  MenuSelection MenuPosition;
  ByColour<int32_t> ChipsInHand{};

  SetupRecord setup;
  GamblerRecord gambler;
  BbsUserRecord user;
  TodayRecord today;
  int32_t KbLeftToday = 0;
  uint32_t UserIndex = 0;
  uint32_t GamblerIndex = 0;
  // True once the gambler is identified and both records are in memory.
  bool identified = false;
  // The gambler record as this node last read it from GAMBLERS.VTR or wrote it there, so that a
  // write-back can tell what other nodes changed in it since; nothing before the login.
  std::optional<GamblerRecord> stored_gambler;
  // The same for the BBS user record in the user file.
  std::optional<BbsUserRecord> stored_user;
  // The door folder's journal, with the gambler's claim once identified (store/commit.h). The
  // journal belongs to the store, which stands on the visit: a shared pointer binds its deleter
  // where the journal is opened, so the visit needs no more than the name of the class.
  std::shared_ptr<Journal> journal;
  // Decided by the login's write; nothing before it.
  std::optional<LoginGifts> login_gifts;
  // The visit's line is in today's list.
  bool listed_today = false;
  VisitAccount account;
  // Whose user file the visit's BBS user record lives in (found at the start of identification).
  BoardKind board = BoardKind::kBbsUserFile;
  // Where the bank's credits come from (set at identification).
  CreditSource credit_source = CreditSource::kBbsRecord;
  // With kSynchronet: the minute bank and the credits, as the visit has changed them.
  SynchronetCredits synchronet;
  // Set on a board that takes the visit's change of credits back; nothing elsewhere.
  std::optional<BoardHandBack> hand_back;
  // The minutes the board leaves the caller for this visit, on a board whose drop file gives them:
  // the visit's length, which the bank's minutes never change there.
  std::optional<int16_t> board_minutes_left;

  // A casino file in the working folder, never reached through a symbolic link.
  OwnFile CasinoFile(const char* name) const { return OwnFile(dir / name); }
  // A path from SETUP.VTR; a relative one is taken from the working folder.
  std::filesystem::path BbsFile(const std::string& path) const { return BoardPath(dir, path); }
};

}  // namespace vtr
