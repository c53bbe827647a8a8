#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vtr {

// The drop files BBS packages write for a door, and where each keeps what the door reads: one
// row a format (drop_file_formats.cc). A new format is a row there, plus its packages' quirks in
// drop_file_quirks.cc; reading it is the same for every format (drop_file.cc).
enum class DropFileFormat {
  kDorInfo,    // DORINFO1.DEF (DORINFOn.DEF): first and last name on lines 7 and 8
  kDoorSys,    // DOOR.SYS, 52 lines (or the older 31): full name on line 10, handle on line 36
  kDoor32Sys,  // DOOR32.SYS, 11 lines: real name on line 6, handle on line 7
};

// A drop file's lines, each trimmed: lines end in CR LF or LF, and a last line without a line end
// counts too.
using DropFileLines = std::vector<std::string_view>;
DropFileLines SplitLines(std::string_view text);
// Line n (from 1); empty past the end.
std::string_view Line(std::span<const std::string_view> lines, size_t n);

// Where a format keeps its user's names (line numbers from 1; 0: no such line).
struct NameLines {
  size_t real_name;
  size_t last_name;  // DORINFO's second half of the real name
  size_t handle;
  bool handle_required;  // the format always has the handle's line
};

// Where a format keeps the caller's security level and minutes left, the BBS software, the
// line speed (its first word: DORINFO1.DEF says "2400 BAUD,N,8,1"), the caller's birthday and the
// user's record number on the board (0: none).
struct CallerLines {
  size_t security_level;
  size_t minutes_left;
  size_t software;
  size_t line_speed;
  size_t birthday;
  size_t user_number;
};

struct DropFileLayout {
  DropFileFormat format;
  NameLines names;
  CallerLines caller;
  // What the format's first lines always hold, whoever the user is.
  bool (*looks_like)(const DropFileLines& lines);
  // Whether a file of this name is one (in any letter case).
  bool (*named_by)(std::string_view upper_case_name);
};

// Every format, DORINFO1.DEF, DOOR.SYS, DOOR32.SYS in that order.
std::span<const DropFileLayout> DropFileLayouts();
const DropFileLayout& LayoutOf(DropFileFormat format);

// The format a file's name names, if any.
std::optional<DropFileFormat> FormatNamedBy(std::string_view file_name);

// DOOR.SYS line 18: the seconds left in the call.
inline constexpr size_t kDoorSysSecondsLine = 18;

}  // namespace vtr
