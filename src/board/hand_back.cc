/*
 * Tells whether a board takes credits back through a file, places that file beside the drop file,
 * and clears a leftover one once the visit's hand-back is set.
 */
#include "board/hand_back.h"

#include <cerrno>

#include "common/text.h"
#include "platform/process/errors.h"
#include "store/hand_back_file.h"

namespace vtr {

bool BoardTakesHandBack(const DropFileUser& caller) {
  return caller.format == DropFileFormat::kDoor32Sys &&
         UpperCase(caller.software).starts_with("SYNCHRONET");
}

std::filesystem::path HandBackFile(const std::filesystem::path& drop_file) {
  const std::string name = drop_file.filename().string();
  // One capital is enough for the upper-case name: door32.sys gives moduser.dat, Door32.sys gives
  // MODUSER.DAT.
  const bool lower_case = UpperCase(name) != name &&
                          name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
  return drop_file.parent_path() / (lower_case ? "moduser.dat" : "MODUSER.DAT");
}

void ClearHandBack(Visit& visit) {
  if (!visit.board_credits.hand_back) return;
  visit.board_credits.hand_back->handed_back = HandBackText(SynchronetCredits{});
  // Removed, not written: a link in its place goes with it, and what it points at stays.
  const int error = visit.files.Remove(visit.board_credits.hand_back->file);
  // ENOENT only means that nothing was left over.
  if (error != 0 && error != ENOENT) RaiseRunTimeError(DosErrorFromErrno(error));
}

}  // namespace vtr
