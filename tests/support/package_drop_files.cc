#include "support/package_drop_files.h"

#include <initializer_list>

namespace vtr::testing {

namespace {

std::string Ended(std::initializer_list<std::string> lines, const char* eol) {
  std::string text;
  for (const std::string& line : lines) text += line + eol;
  return text;
}

// String.Join: the separator between lines, none after the last.
std::string Joined(std::initializer_list<std::string> lines, const char* separator) {
  std::string text;
  bool first = true;
  for (const std::string& line : lines) {
    if (!first) text += separator;
    text += line;
    first = false;
  }
  return text;
}

std::string N(int number) { return std::to_string(number); }

// The first word of a name (ENiGMA½'s /[^\s]*/ and Synchronet's strchr(' ')).
std::string FirstWord(const std::string& name) { return name.substr(0, name.find(' ')); }

}  // namespace

std::string SynchronetDoor32(const BoardUser& u, int socket) {
  const bool standard_io = socket < 0;
  // "%d\n%d\n%u\n%s%c\n%d\n%s\n%s\n%d\n%d\n%d\n%d\n": the connection type, the socket (or
  // INVALID_SOCKET), dte_rate, VERSION_NOTICE and REVISION (src/sbbs3/sbbsdefs.h: "Synchronet BBS
  // for " PLATFORM_DESC "  Version " VERSION), useron.number, useron.name, the alias, the level,
  // tleft / 60, ANSI, the node.
  return Ended({standard_io ? "0" : "2", standard_io ? "-1" : N(socket), "115200",
                "Synchronet BBS for Linux  Version 3.20a", N(u.number), u.real_name, u.alias,
                N(u.level), N(u.minutes), "1", N(u.node)},
               "\n");
}

std::string SynchronetDoorSys(const BoardUser& u) {
  // Lines 1-52 as xtrndat writes them for XTRN_GAP; line 10 is `name` (the alias, without the
  // program's real-names option), line 26 useron.number, line 36 useron.handle. Paths, dates and
  // counts are stand-ins.
  return Ended({"COM1:",
                "115200",
                "8",
                N(u.node),
                "115200",
                "Y",
                "Y",
                "Y",
                "Y",
                u.alias,
                "Anytown",
                "555-0100",
                "555-0100",
                "SECRET",
                N(u.level),
                "12",
                "03/13/94",
                N(u.minutes * 60),
                N(u.minutes),
                "GR",
                "24",
                "N",
                "",
                "0",
                "01/01/00",
                N(u.number),
                "Z",
                "3",
                "7",
                "0",
                "97",
                u.birthday,
                "/sbbs/node1/",
                "/sbbs/data/",
                "Sysop Sam",
                u.chat_handle,
                "00:00",
                "Y",
                "N",
                "Y",
                "7",
                "0",
                "03/13/94",
                "21:05",
                "20:00",
                "999",
                "0",
                "12",
                "340",
                "",
                "0",
                "4"},
               "\n");
}

std::string EnigmaDoor32(const BoardUser& u) {
  // getDoor32Buffer: commType Telnet, '-1', '115200', Config().general.boardName, userId, the
  // sanitized real name, the user name, the legacy security level, '546', '1', the node.
  return Ended({"2", "-1", "115200", "The Lucky Board", N(u.number), u.real_name, u.alias,
                N(u.level), "546", "1", N(u.node)},
               "\r\n");
}

std::string EnigmaDoorSys(const BoardUser& u) {
  // getDoorSysBuffer: line 10 the real name, 19 '256', 26 userId, 32 the birthdate MM/DD/YY,
  // 36 the user name; the fixed texts as written.
  return Ended({"COM1:",
                "57600",
                "8",
                N(u.node),
                "57600",
                "Y",
                "Y",
                "Y",
                "Y",
                u.real_name,
                "Anywhere",
                "123-456-7890",
                "123-456-7890",
                "NOPE",
                N(u.level),
                "5",
                "03/14/94",
                "15360",
                "256",
                "GR",
                "25",
                "N",
                "1,2,3,4,5,6,7",
                "1",
                "01/01/99",
                N(u.number),
                "Z",
                "0",
                "0",
                "0",
                "999999",
                u.birthday,
                "X:\\MAIN\\",
                "X:\\GEN\\",
                "sysop",
                u.alias,
                "00:05",
                "Y",
                "Y",
                "Y",
                "7",
                "256",
                "07/07/90",
                "09:00",
                "09:00",
                "9999",
                "0",
                "0",
                "0",
                "None",
                "0",
                "0"},
               "\r\n");
}

std::string EnigmaDorInfo(const BoardUser& u) {
  // getDoorInfoDefBuffer: the first word of the SysOp's and of the caller's user name, each on
  // both of its name lines.
  const std::string user = FirstWord(u.alias);
  return Ended({"The Lucky Board", "sysop", "sysop", "COM1", "57600", "0", user, user, "", "1",
                N(u.level), "546", "-1"},
               "\r\n");
}

std::string WwivDoor32(const BoardUser& u) {
  // CreateDoor32SysDropFile: GetDoor32CommType() (0 off Windows), GetDoorHandle(), the modem
  // speed, "WWIV " + short_version() (a stand-in version), usernum, real_name, name, sl,
  // 60 * GetMinutesRemainingForDropFile(), the emulation, the instance.
  return Ended({"0", "0", "38400", "WWIV 5.7.2", N(u.number), u.real_name, u.alias, N(u.level),
                N(60 * u.minutes), "1", N(u.node)},
               "\n");
}

std::string WwivDoorSys(const BoardUser& u) {
  // CreateDoorSysDropFile: "COM%d" without a colon, line 10 the real name, 13 the real name again,
  // 18 the seconds, 19 the minutes, 26 usernum, 32 the birthday, 36 the user name.
  return Ended({"COM1",        "38400",
                "8",           N(u.node),
                "38400",       "Y",
                "N",           "N",
                "N",           u.real_name,
                "Anytown, ST", "555-0100",
                u.real_name,   "X",
                N(u.level),    "12",
                "03/13/94",    N(60 * u.minutes),
                N(u.minutes),  "GR",
                "25",          "N",
                "1,2,3",       "0",
                "12/31/99",    N(u.number),
                "Y",           "3",
                "7",           "0",
                "0",           u.birthday,
                "/wwiv/data",  "/wwiv/gfiles",
                "The SysOp",   u.alias,
                "00:01",       "Y",
                "N",           "N",
                "7",           "0",
                "03/13/94",    "21:05",
                "00:01",       "99",
                "0",           "12",
                "340",         "",
                "4",           "9"},
               "\n");
}

std::string MysticDoor32(const BoardUser& u) {
  // Write_DOOR32(0) on Unix: '2' (not local), the handle 0, Session.Baud, 'Mystic ' + mysVersion
  // (a stand-in version), UserNum, RealName, Handle, Security, TimeLeft, Graphics, NodeNum.
  return Ended({"2", "0", "38400", "Mystic 1.10", N(u.number), u.real_name, u.alias, N(u.level),
                N(u.minutes), "1", N(u.node)},
               "\n");
}

std::string TalismanDoor32(const BoardUser& u, int socket) {
  // "2", get_socket(), "38400", "Talisman v" MAJOR "." MINOR "-" VERSION_STR (a stand-in version),
  // get_uid(), the "fullname" attribute, get_username(), get_sec_level(), get_timeleft() / 60,
  // ANSI, the node.
  return Ended({"2", N(socket), "38400", "Talisman v0.51-a1b2c3d", N(u.number), u.real_name,
                u.alias, N(u.level), N(u.minutes), "1", N(u.node)},
               "\r\n");
}

std::string TalismanDoorSys(const BoardUser& u) {
  // Line 10 the full name, 15 the level, 18 get_timeleft() (seconds), 19 a fixed "999", 26 the
  // uid, 32 a fixed "01-01-1971", 36 the user name.
  return Ended({"COM1:",
                "38400",
                "8",
                N(u.node),
                "38400",
                "Y",
                "N",
                "Y",
                "Y",
                u.real_name,
                "Somewhere, The World",
                "00-0000-0000",
                "00-0000-0000",
                "SECRET",
                N(u.level),
                "7",
                "01-01-1971",
                N(u.minutes * 60),
                "999",
                "GR",
                "25",
                "N",
                "",
                "",
                "",
                N(u.number),
                "",
                "0",
                "0",
                "0",
                "99999",
                "01-01-1971",
                "",
                "",
                "The SysOp",
                u.alias,
                "none",
                "Y",
                "N",
                "Y",
                "7",
                "0",
                "01-01-1971",
                "00:00",
                "00:00",
                "32768",
                "0",
                "0",
                "0",
                "None.",
                "0",
                "0"},
               "\r\n");
}

std::string GameSrvDoor32(const BoardUser& u, int handle) {
  // "2", Connection.Handle, "57600", ProductName + " v" + Version (a stand-in version), UserId,
  // the alias twice, AccessLevel, MinutesLeft, the emulation, the node.
  return Joined({"2", N(handle), "57600", "GameSrv v2.0.0", N(u.number), u.alias, u.alias,
                 N(u.level), N(u.minutes), "1", N(u.node)},
                "\r\n");
}

std::string GameSrvDoorSys(const BoardUser& u) {
  // Line 10 the alias, 18 SecondsLeft, 19 MinutesLeft, 26 UserId - 1, 36 the alias.
  return Joined({"COM1:",
                 "57600",
                 "8",
                 N(u.node),
                 "57600",
                 "Y",
                 "Y",
                 "Y",
                 "Y",
                 u.alias,
                 "City, State",
                 "555-555-5555",
                 "555-555-5555",
                 "PASSWORD",
                 N(u.level),
                 "1",
                 "00/00/00",
                 N(u.minutes * 60),
                 N(u.minutes),
                 "GR",
                 "24",
                 "N",
                 "",
                 "",
                 "00/00/00",
                 N(u.number - 1),
                 "Z",
                 "0",
                 "0",
                 "0",
                 "0",
                 "00/00/00",
                 "/gamesrv",
                 "/gamesrv",
                 "Sysop Sam",
                 u.alias,
                 "00:00",
                 "Y",
                 "Y",
                 "Y",
                 "7",
                 "0",
                 "00/00/00",
                 "00:00",
                 "00:00",
                 "0",
                 "0",
                 "0",
                 "0",
                 "No Comment",
                 "0",
                 "0"},
                "\r\n");
}

}  // namespace vtr::testing
