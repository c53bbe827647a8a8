#pragma once

#include <string>

namespace vtr::testing {

// Drop files written line by line as each BBS package's own source writes them: every line, the
// line ends, the end of the file and the letter case of the file name. Each function names the
// source it follows (the repository and path); values a package takes from its configuration or
// the moment (paths, dates, versions) are plausible stand-ins, marked as such.

// One user of a board, as the package keeps it.
struct BoardUser {
  int number = 1;                     // the user's record number on the board (from 1)
  std::string real_name;              // the real name
  std::string alias;                  // the user name (alias, handle) the board knows the user by
  std::string chat_handle;            // Synchronet's chat handle (at most 8 characters)
  int level = 50;                     // security level
  int minutes = 45;                   // minutes left in the call
  std::string birthday = "07/04/76";  // MM/DD/YY
  int node = 1;
};

// Synchronet 3.20: SynchronetBBS/sbbs src/sbbs3/xtrn_sec.cpp (sbbs_t::xtrndat), for a native
// program ("Native Executable" Yes: lfexpand adds no CR, so lines end in LF). DOOR32.SYS with the
// I/O method "Standard" writes connection type 0 and INVALID_SOCKET (-1); "Socket" writes 2 and
// the duplicated socket's descriptor.
inline constexpr const char* kSynchronetDoor32Name = "DOOR32.SYS";
inline constexpr const char* kSynchronetDoorSysName = "DOOR.SYS";
std::string SynchronetDoor32(const BoardUser& user, int socket = -1);
std::string SynchronetDoorSys(const BoardUser& user);

// ENiGMA½: NuSkooler/enigma-bbs core/dropfile.js (commit 4881c212). Lines end in CR LF, the last
// one too. DOOR32.SYS is "door32.sys"; DORINFOn.DEF is DORINFO1.DEF on node 1.
inline constexpr const char* kEnigmaDoor32Name = "door32.sys";
inline constexpr const char* kEnigmaDoorSysName = "DOOR.SYS";
inline constexpr const char* kEnigmaDorInfoName = "DORINFO1.DEF";
std::string EnigmaDoor32(const BoardUser& user);
std::string EnigmaDoorSys(const BoardUser& user);
std::string EnigmaDorInfo(const BoardUser& user);

// WWIV 5.7: wwivbbs/wwiv bbs/dropfile.cpp (the 2021 version: TextFile "wt" and "wd" with "\n"
// written by hand, so LF on Linux) with core/textfile.cpp; on Linux the DOOR32.SYS connection
// type is 0.
inline constexpr const char* kWwivDoor32Name = "door32.sys";
inline constexpr const char* kWwivDoorSysName = "door.sys";
std::string WwivDoor32(const BoardUser& user);
std::string WwivDoorSys(const BoardUser& user);

// Mystic 1.10: FIDOSOFT/mysticbbs mystic/bbs_doors.pas (Write_DOOR32): on Unix connection type 2
// with handle 0 (the door runs on standard input and output). The line end is Mystic's LineTerm
// unless the command asks for /DOS (CR LF); LF is taken here (LineTerm's value is not verified).
inline constexpr const char* kMysticDoor32Name = "door32.sys";
std::string MysticDoor32(const BoardUser& user);

// Talisman: Ramius1701/talisman Talisman/Door.cpp (Door::createDropfiles). Lines end in CR LF.
// DOOR32.SYS names connection type 2 and Talisman's own socket, while runExternal relays the
// door's pseudo-terminal to it.
inline constexpr const char* kTalismanDoor32Name = "door32.sys";
inline constexpr const char* kTalismanDoorSysName = "door.sys";
std::string TalismanDoor32(const BoardUser& user, int socket);
std::string TalismanDoorSys(const BoardUser& user);

// GameSrv: rickparrish/GameSrv GameSrv/Threads/ClientThread/Classes/RunDoor.cs
// (CreateNodeDirectory): lines joined by CR LF, no line end after the last. DOOR32.SYS names
// connection type 2 and `Connection.Handle`, GameSrv's own handle; DOOR.SYS line 26 counts from 0.
inline constexpr const char* kGameSrvDoor32Name = "door32.sys";
inline constexpr const char* kGameSrvDoorSysName = "door.sys";
std::string GameSrvDoor32(const BoardUser& user, int handle);
std::string GameSrvDoorSys(const BoardUser& user);

}  // namespace vtr::testing
