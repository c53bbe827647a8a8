#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/bbs_records.h"
#include "common/own_users.h"
#include "common/records.h"
#include "door/door.h"
#include "platform/files/file_system.h"
#include "platform/time/random_source.h"
#include "visit/board_credits.h"
#include "visit/stored_copies.h"

namespace vtr {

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
  // The records as this node last stored them, and the journal (visit/stored_copies.h).
  StoredCopies stored;
  // Decided by the login's write; nothing before it.
  std::optional<LoginGifts> login_gifts;
  // The visit's line is in today's list.
  bool listed_today = false;
  VisitAccount account;
  // The board's side of the credits (visit/board_credits.h).
  BoardCredits board_credits;

  // A casino file in the working folder, never reached through a symbolic link.
  OwnFile CasinoFile(const char* name) const { return OwnFile(dir / name); }
  // A path from SETUP.VTR; a relative one is taken from the working folder.
  std::filesystem::path BbsFile(const std::string& path) const { return BoardPath(dir, path); }
};

}  // namespace vtr
