#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "visit/visit.h"

namespace vtr {

// The caller's identity as the BBS vouches for it. The BBS writes a drop file for the caller it
// has logged in; where the visit has one, only that user's name may be typed, so that nobody can
// type another user's name and spend that user's credits.

// The drop files BBS packages write for a door.
enum class DropFileFormat {
  kDorInfo,    // DORINFO1.DEF (DORINFOn.DEF): first and last name on lines 7 and 8
  kDoorSys,    // DOOR.SYS, 52 lines (or the older 31): full name on line 10, handle on line 36
  kDoor32Sys,  // DOOR32.SYS, 11 lines: real name on line 6, handle on line 7
};

// The user a drop file names: the real name and the handle (empty where the format or the file
// has none), each trimmed and in upper case.
struct DropFileUser {
  DropFileFormat format = DropFileFormat::kDorInfo;
  std::string real_name;
  std::string handle;
  // DOOR32.SYS also tells how the caller is connected: line 1, the connection type (0 local, 1
  // serial, 2 telnet), and line 2, for type 2 the descriptor of the caller's socket.
  uint32_t connection_type = 0;
  uint32_t connection_handle = 0;
  // The caller's security level and minutes left in the call, as the BBS gives them; nothing when
  // the file has no such line or no whole number on it.
  std::optional<uint32_t> security_level;
  std::optional<uint32_t> minutes_left;
  // The BBS software that wrote the file (DOOR32.SYS line 4); empty in the other formats.
  std::string software;
  // The caller's birthday as MM-DD-YY (DOOR.SYS line 32, written with "/" or "-" and a year of
  // two or four digits); empty where the file has none or it is no date.
  std::string birthday;
  // The caller's line speed in bit/s (0 for a local or a telnet caller in most BBS packages);
  // nothing when the file has no whole number there.
  std::optional<uint32_t> line_speed;

  // Whether a typed (upper-case) name is this user's real name or handle.
  bool Names(std::string_view typed) const;
  // A line of at most kSlowLineSpeed bit/s: the caller gets the compact stream.
  bool OnSlowLine() const;
  // The name a board of the door's own users knows the caller by: the handle, the name other
  // callers know, or the real name where the file has no handle (DORINFO1.DEF, which boards fill
  // with the alias when they use aliases, and the older DOOR.SYS).
  const std::string& KnownName() const { return handle.empty() ? real_name : handle; }
};

inline constexpr uint32_t kSlowLineSpeed = 9600;

// What reading a drop file found: its user, or why it vouches for nobody.
struct DropFileReading {
  std::optional<DropFileUser> user;
  std::string problem;  // empty when there is a user
};

// A drop file's text, recognised by its contents; the file name (DORINFOn.DEF, DOOR.SYS,
// DOOR32.SYS, in any case) decides only between formats that the contents leave open. Lines end
// in CR LF or LF.
DropFileReading ParseDropFile(std::string_view text, std::string_view file_name);
// Reads and parses a drop file: no user, and the problem, when it cannot be read, is far larger
// than any drop file, is none of the formats or ends before its user's name.
DropFileReading ReadDropFile(FileSystem& files, const std::filesystem::path& path);

// A caller on a slow line gets the compact stream from here on.
void SuitTheLine(Visit& visit, const DropFileUser& user);

// How the typed name is checked on this visit, decided from the command line and SETUP.VTR.
struct NameCheck {
  enum class Kind {
    kTrustTypedName,  // no drop file anywhere on this board: local play
    kDropFile,        // only the user of `drop_file`
    kRefuseEveryName  // a board with drop files, and none for this node: `reason` says why
  };
  Kind kind = Kind::kTrustTypedName;
  std::filesystem::path drop_file;
  std::string reason;
};

// A drop file on the command line is used for any node; otherwise SETUP.VTR's path for nodes
// 1-4, the node argument being nothing but that number. A board whose SETUP.VTR names a drop file
// for some node refuses every name on a node without one.
NameCheck ChooseNameCheck(const Visit& visit);
// The same before the visit starts: from the command line's words and SETUP.VTR's drop file
// paths, relative paths taken from the working folder `dir`.
NameCheck ChooseNameCheck(const DoorArguments& arguments,
                          const std::array<std::string, 4>& drop_file_paths,
                          const std::filesystem::path& dir);
// Whether the typed (upper-case) name may be used on this visit. A refusal says why on standard
// error and keeps the reason for the visit log.
bool CallerMayUseName(Visit& visit, std::string_view name);
// The reason a visit is refused: told on standard error and kept for the visit log.
void NoteRefusal(Visit& visit, const std::string& reason);

}  // namespace vtr
