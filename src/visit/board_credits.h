#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/own_users.h"

namespace vtr {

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

// The board's side of a visit's credits: which board the caller comes from, where the bank's
// credits come from, and what the board keeps or takes back itself.
struct BoardCredits {
  // Whose user file the visit's BBS user record lives in (found at the start of identification).
  BoardKind board = BoardKind::kBbsUserFile;
  // Where the bank's credits come from (set at identification).
  CreditSource source = CreditSource::kBbsRecord;
  // With kSynchronet: the minute bank and the credits, as the visit has changed them.
  SynchronetCredits synchronet;
  // Set on a board that takes the visit's change of credits back; nothing elsewhere.
  std::optional<BoardHandBack> hand_back;
  // The minutes the board leaves the caller for this visit, on a board whose drop file gives them:
  // the visit's length, which the bank's minutes never change there.
  std::optional<int16_t> minutes_left;
};

}  // namespace vtr
