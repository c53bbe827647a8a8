#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "board/drop_file.h"
#include "common/board_package.h"

namespace vtr {

// What BBS packages write differently from what the drop file formats describe, read from each
// package's own source. Pure: the same lines and folder give the same package and the same quirks.

// The package that wrote a drop file, from its lines (numbered from 1, trimmed) and the package the
// door folder was made for (kUnknown when the folder does not say).
//
// DOOR32.SYS names its software on line 4, and that line decides: "Synchronet", "WWIV ", "Mystic ",
// "Talisman v", "GameSrv v" (in any letter case) at its start. ENiGMA½ writes the board's own name
// there instead; its file is told by connection type 2 with handle -1 on lines 1 and 2, which no
// other package writes, and that is looked at first. A DOOR32.SYS that names none of them is the
// folder's package's.
//
// DOOR.SYS and DORINFO1.DEF name no software: the folder's package decides. A folder that does not
// say is recognised by the fixed texts a package writes where a user's details belong (ENiGMA½,
// Talisman and GameSrv; see kSignatures in the source), else the package is kUnknown.
BoardPackage RecognisePackage(DropFileFormat format, std::span<const std::string_view> lines,
                              BoardPackage folder);

// One way a package's drop file is to be read.
enum class QuirkKind {
  // The minutes line holds seconds: the minutes are its value divided by 60.
  kMinutesInSeconds,
  // The minutes line holds `value` whoever the caller is: it tells no time left at all.
  kPlaceholderMinutes,
  // The minutes line holds `value` whoever the caller is, and DOOR.SYS line 18 the true seconds
  // left: the minutes are those seconds divided by 60 (none when line 18 is no whole number).
  kMinutesFromSecondsLine,
  // The birthday line holds `value` whoever the caller is: no birthday.
  kPlaceholderBirthday,
  // DOOR.SYS's user record number counts from 0 where DOOR32.SYS's counts from 1: one is added,
  // so that one user has one number whichever file the SysOp picks.
  kNumberFromZero,
  // DOOR.SYS line 36 is not the user name the package knows its user by (a short chat handle that
  // two users may share): the caller is known by line 10, as in the package's DOOR32.SYS line 7.
  kNameOnLine10,
  // The user name lines cannot tell two users apart: the file names no one caller.
  kNamesNoUserApart,
  // Connection type 2 with the package's own socket, while the package relays the caller through
  // the door's standard input and output: the handle is never used.
  kRelaysStandardIo,
  // Connection type 2 with the package's own handle of the connection, which a door inherits
  // only where the platform lets it: used when it is a socket of the door's process, else the
  // caller is on standard input and output, and that is no connection problem.
  kOwnHandleOfTheConnection,
};

struct DropFileQuirk {
  BoardPackage package;
  DropFileFormat format;
  QuirkKind kind;
  size_t line;             // the line it concerns (from 1)
  std::string_view value;  // the placeholder, for the placeholder kinds; empty otherwise
};

// Every quirk known, one row each (the package's source named beside the row).
std::span<const DropFileQuirk> AllDropFileQuirks();
// The quirks of one package's drop files of one format, in the table's order; none for kUnknown.
std::vector<DropFileQuirk> QuirksOf(BoardPackage package, DropFileFormat format);

}  // namespace vtr
