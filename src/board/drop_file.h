#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "board/drop_file_formats.h"
#include "common/board_package.h"
#include "platform/files/file_system.h"
#include "platform/process/result.h"
#include "visit/visit.h"

namespace vtr {

// The caller's identity as the BBS vouches for it. The BBS writes a drop file for the caller it
// has logged in; where the visit has one, only that user's name may be typed, so that nobody can
// type another user's name and spend that user's credits.

// The user a drop file names: the real name and the handle (empty where the format or the file
// has none), each trimmed and in upper case.
struct DropFileUser {
  DropFileFormat format = DropFileFormat::kDorInfo;
  std::string real_name;
  std::string handle;
  // DOOR32.SYS also tells how the caller is connected: line 1, the connection type (0 local, 1
  // serial, 2 telnet), and line 2, for type 2 the descriptor of the caller's socket, as written
  // (packages write -1, or nothing, for none).
  uint32_t connection_type = 0;
  std::string handle_line;
  // The caller's security level and minutes left in the call, as the BBS gives them; nothing when
  // the file has no such line or no whole number on it.
  std::optional<uint32_t> security_level;
  std::optional<uint32_t> minutes_left;
  // The package writes a fixed number where the minutes belong: the file tells no time left, and
  // `minutes_left` is nothing.
  bool minutes_unknown = false;
  // The package that wrote the file (see drop_file_quirks.h); kUnknown when it cannot be told.
  BoardPackage package = BoardPackage::kUnknown;
  // The user's number on the board (DOOR32.SYS line 5, DOOR.SYS line 26, counted from 1); nothing
  // where the file gives none (DORINFO1.DEF) or no whole number above 0.
  std::optional<uint32_t> user_number;
  // The name a board of the door's own users files the caller under, trimmed and in upper case:
  // the user name the package knows its user by (the handle, or the real name where the file has
  // no handle, except where the package's quirks say otherwise).
  std::string caller_name;
  // False where the package's names cannot tell two users apart (ENiGMA½'s DORINFO1.DEF).
  bool tells_users_apart = true;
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
  // The name earlier versions of the door filed a caller of a board of its own users under: the
  // handle, or the real name where the file has no handle. Records made under it are found by it.
  const std::string& KnownName() const { return handle.empty() ? real_name : handle; }
};

inline constexpr uint32_t kSlowLineSpeed = 9600;

// A drop file's text, recognised by its contents; the file name (DORINFOn.DEF, DOOR.SYS,
// DOOR32.SYS, in any case) decides only between formats that the contents leave open. Lines end
// in CR LF or LF. The package that wrote it is recognised (`folder`: the package the door folder
// was made for) and its quirks are read as the package means them. Gives its user, or why it
// vouches for nobody.
Result<DropFileUser> ParseDropFile(std::string_view text, std::string_view file_name,
                                   BoardPackage folder = BoardPackage::kUnknown);
// Reads and parses a drop file: its user, or the problem when it cannot be read, is far larger
// than any drop file, is none of the formats or ends before its user's name.
Result<DropFileUser> ReadDropFile(FileSystem& files, const std::filesystem::path& path,
                                  BoardPackage folder = BoardPackage::kUnknown);

// What a DOOR32.SYS says of the caller's connection.
struct SocketHandover {
  enum class Kind {
    kStandardIo,  // connection type 0 or 1, or type 2 with no socket (-1, none, or 0 and 1,
                  // which name standard input and output)
    kSocket,      // type 2 and `handle`
    kNoNumber     // type 2 and a handle that is no number: a connection problem
  };
  Kind kind = Kind::kStandardIo;
  int64_t handle = -1;
  // kSocket: a handle that is no socket of the door's process is the board's own, and the
  // caller is then on standard input and output, which is no connection problem.
  bool may_be_the_boards_own = false;
};
// Pure: from the connection lines and the package's quirks.
SocketHandover HandedOverSocket(const DropFileUser& user);

// A caller on a slow line gets the compact stream from here on.
void SuitTheLine(const Visit& visit, const DropFileUser& user);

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
