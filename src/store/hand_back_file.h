#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/files/file_system.h"
#include "visit/visit.h"

namespace vtr {

// Synchronet takes a door's changes to its caller back from MODUSER.DAT, in the folder of the
// drop file, the moment the door's process ends (with the program's "Program Can Modify User
// Data" option on), and removes it before it runs the next program: line 1 a credit adjustment
// in bytes, line 9 a minute adjustment to the minute bank; blank lines change nothing
// (SynchronetBBS/sbbs src/sbbs3/xtrn_sec.cpp, sbbs_t::moduserdat and sbbs_t::exec_xtrn). Since
// nothing can be finished after the process ends, every commit of the visit that changes the
// board's credits puts the whole file in place at once, with the net change of everything
// committed so far.

// The text of MODUSER.DAT for the visit's change of the minute bank and the credits.
std::string HandBackText(const SynchronetCredits& credits);

// A hand-back a commit puts in place: the board's file and its whole new text.
struct HandBackWrite {
  std::filesystem::path file;
  std::string text;
};
// The hand-back of a commit that leaves the credits as `committed`; nothing on a board that takes
// none, or when the board's file holds that text already.
std::optional<HandBackWrite> PendingHandBack(const Visit& visit,
                                             const SynchronetCredits& committed);

// Where the new text waits, beside the board's file, until it is renamed over it.
std::filesystem::path WaitingHandBackFile(const std::filesystem::path& file);
// Writes a whole file and waits until it is on the disk; a link in its place is refused, so that
// the write cannot be sent to any other file. Raises the run-time error of a failure.
void WriteWholeBoardFile(FileSystem& files, const std::filesystem::path& path,
                         const std::string& text);

}  // namespace vtr
