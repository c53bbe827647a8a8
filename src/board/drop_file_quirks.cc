#include "board/drop_file_quirks.h"

#include <array>
#include <string>

#include "common/text.h"

namespace vtr {

namespace {

using P = BoardPackage;
using F = DropFileFormat;
using Q = QuirkKind;

// clang-format off
constexpr std::array<DropFileQuirk, 10> kQuirks = {{
    // Synchronet's DOOR.SYS: line 10 is `name` (the user's alias, or the real name with the
    // program's real-names option: the same text as DOOR32.SYS line 7), line 36 `useron.handle`,
    // the chat handle of at most 8 characters (LEN_HANDLE) that users need not keep apart.
    // SynchronetBBS/sbbs src/sbbs3/xtrn_sec.cpp (xtrndat, XTRN_GAP), src/sbbs3/sbbsdefs.h
    {P::kSynchronet, F::kDoorSys, Q::kNameOnLine10, 10, ""},
    // WWIV's DOOR32.SYS line 9: `60 * GetMinutesRemainingForDropFile()`, seconds (its DOOR.SYS
    // line 19 holds the minutes). wwivbbs/wwiv bbs/dropfile.cpp (CreateDoor32SysDropFile)
    {P::kWwiv, F::kDoor32Sys, Q::kMinutesInSeconds, 9, ""},
    // ENiGMA½ writes '546' on DOOR32.SYS line 9 ("TODO: Minutes left!"), '256' on DOOR.SYS line
    // 19 ("TODO: fix time remaining"), and the first word of the user name on both DORINFOn.DEF
    // name lines. NuSkooler/enigma-bbs core/dropfile.js
    {P::kEnigma, F::kDoor32Sys, Q::kPlaceholderMinutes, 9, "546"},
    {P::kEnigma, F::kDoorSys, Q::kPlaceholderMinutes, 19, "256"},
    {P::kEnigma, F::kDorInfo, Q::kNamesNoUserApart, 7, ""},
    // Talisman's DOOR32.SYS: '2' and its own socket, but on Unix runExternal runs the door on a
    // pseudo-terminal and relays it to that socket itself. Its DOOR.SYS: line 18 the seconds left
    // (get_timeleft()), line 19 a fixed '999', line 32 a fixed '01-01-1971'.
    // Ramius1701/talisman Talisman/Door.cpp (Door::createDropfiles, Door::runExternal)
    {P::kTalisman, F::kDoor32Sys, Q::kRelaysStandardIo, 2, ""},
    {P::kTalisman, F::kDoorSys, Q::kMinutesFromSecondsLine, 19, "999"},
    {P::kTalisman, F::kDoorSys, Q::kPlaceholderBirthday, 32, "01-01-1971"},
    // GameSrv's DOOR32.SYS line 2: `Connection.Handle`, the server's own handle of the caller's
    // connection (a Windows child inherits it; on Linux the door's process has no such socket).
    // Its DOOR.SYS line 26: `UserId - 1`, "(0 based)", where DOOR32.SYS line 5 is `UserId`.
    // rickparrish/GameSrv GameSrv/Threads/ClientThread/Classes/RunDoor.cs (CreateNodeDirectory)
    {P::kGameSrv, F::kDoor32Sys, Q::kOwnHandleOfTheConnection, 2, ""},
    {P::kGameSrv, F::kDoorSys, Q::kNumberFromZero, 26, ""},
}};
// clang-format on

// DOOR32.SYS line 4, as each package writes it.
struct SoftwareName {
  std::string_view prefix;  // upper case
  BoardPackage package;
};

constexpr std::array<SoftwareName, 5> kSoftwareNames = {{
    // VERSION_NOTICE: "Synchronet BBS for " PLATFORM_DESC "  Version " VERSION, then REVISION.
    // SynchronetBBS/sbbs src/sbbs3/sbbsdefs.h, src/sbbs3/xtrn_sec.cpp
    {"SYNCHRONET", P::kSynchronet},
    // StrCat("WWIV ", short_version()). wwivbbs/wwiv bbs/dropfile.cpp
    {"WWIV ", P::kWwiv},
    // 'Mystic ' + mysVersion. FIDOSOFT/mysticbbs mystic/bbs_doors.pas (Write_DOOR32)
    {"MYSTIC ", P::kMystic},
    // "Talisman v" VERSION_MAJOR "." VERSION_MINOR "-" VERSION_STR. Ramius1701/talisman
    // Talisman/Door.cpp
    {"TALISMAN V", P::kTalisman},
    // ProductName + " v" + Version, the product being "GameSrv" (njb1966/gamesrv-linux
    // src/GameSrv/Doors/DropFileGenerator.cs). rickparrish/GameSrv .../RunDoor.cs
    {"GAMESRV V", P::kGameSrv},
}};

// Texts a package writes on fixed lines of a DOOR.SYS or DORINFO1.DEF whoever the caller is.
struct FixedLine {
  size_t line;
  std::string_view text;
};

struct Signature {
  BoardPackage package;
  DropFileFormat format;
  std::array<FixedLine, 4> lines;  // a line 0 is no condition
};

constexpr std::array<Signature, 3> kSignatures = {{
    // '123-456-7890' for both phones and 'NOPE' for the password. NuSkooler/enigma-bbs
    // core/dropfile.js (getDoorSysBuffer)
    {P::kEnigma, F::kDoorSys, {{{12, "123-456-7890"}, {13, "123-456-7890"}, {14, "NOPE"}, {}}}},
    // "00-0000-0000" for both phones and "SECRET". Ramius1701/talisman Talisman/Door.cpp
    {P::kTalisman, F::kDoorSys, {{{12, "00-0000-0000"}, {13, "00-0000-0000"}, {14, "SECRET"}, {}}}},
    // "City, State", "555-555-5555" twice and "PASSWORD". rickparrish/GameSrv .../RunDoor.cs
    {P::kGameSrv,
     F::kDoorSys,
     {{{11, "City, State"}, {12, "555-555-5555"}, {13, "555-555-5555"}, {14, "PASSWORD"}}}},
}};

bool Fits(const Signature& signature, std::span<const std::string_view> lines) {
  for (const FixedLine& fixed : signature.lines) {
    if (fixed.line != 0 && Line(lines, fixed.line) != fixed.text) return false;
  }
  return true;
}

// ENiGMA½'s DOOR32.SYS: '2' and '-1' on lines 1 and 2. NuSkooler/enigma-bbs core/dropfile.js
bool IsEnigmaDoor32(std::span<const std::string_view> lines) {
  return Line(lines, 1) == "2" && Line(lines, 2) == "-1";
}

// ENiGMA½'s DORINFOn.DEF: the first word of the SysOp's user name on lines 2 and 3, and of the
// caller's on lines 7 and 8. NuSkooler/enigma-bbs core/dropfile.js (getDoorInfoDefBuffer)
bool IsEnigmaDorInfo(std::span<const std::string_view> lines) {
  return !Line(lines, 7).empty() && Line(lines, 7) == Line(lines, 8) && !Line(lines, 2).empty() &&
         Line(lines, 2) == Line(lines, 3);
}

BoardPackage FromSignatures(DropFileFormat format, std::span<const std::string_view> lines) {
  if (format == F::kDorInfo && IsEnigmaDorInfo(lines)) return P::kEnigma;
  for (const Signature& signature : kSignatures) {
    if (signature.format == format && Fits(signature, lines)) return signature.package;
  }
  return P::kUnknown;
}

}  // namespace

BoardPackage RecognisePackage(DropFileFormat format, std::span<const std::string_view> lines,
                              BoardPackage folder) {
  if (format == F::kDoor32Sys) {
    if (IsEnigmaDoor32(lines)) return P::kEnigma;
    const std::string software = UpperCase(Line(lines, 4));
    for (const SoftwareName& name : kSoftwareNames) {
      if (software.starts_with(name.prefix)) return name.package;
    }
    return folder;
  }
  if (folder != P::kUnknown) return folder;
  return FromSignatures(format, lines);
}

std::span<const DropFileQuirk> AllDropFileQuirks() { return kQuirks; }

std::vector<DropFileQuirk> QuirksOf(BoardPackage package, DropFileFormat format) {
  std::vector<DropFileQuirk> quirks;
  for (const DropFileQuirk& quirk : kQuirks) {
    if (quirk.package == package && quirk.format == format) quirks.push_back(quirk);
  }
  return quirks;
}

}  // namespace vtr
