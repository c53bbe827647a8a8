#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/process/result.h"

namespace vtr {

// The user and group a BBS runs its doors as, who get the door folder and its files.
struct FolderOwner {
  std::string name;  // as given: "bbs", "bbs:bbs", "1000:1000"
  uid_t uid = 0;
  gid_t gid = 0;
};

// The modes the folder and its files get: the owner and the group (the SysOp's, when the SysOp
// is in it) read and write, every other user is kept out. Files the door makes later inside the
// folder are out of other users' reach whatever their own modes, since the folder is.
inline constexpr mode_t kFolderMode = 0770;
inline constexpr mode_t kFileMode = 0660;

// Takes "--owner USER[:GROUP]" (or "--owner=USER[:GROUP]") out of the arguments: its value, or
// nothing when it is not there; a problem when it is there without a value, or twice.
Result<std::optional<std::string>> TakeOwnerArgument(std::vector<std::string>& arguments);

// The user (a name or a number) and the group (the user's own when none is given); a problem
// when the system knows no such user or group.
Result<FolderOwner> ResolveOwner(const std::string& text);
// The owner "--owner" named (TakeOwnerArgument), found on the system only once the rest of the
// command line is sound (`look_up`): nothing when the flag was not given or not looked up; the
// problem of the flag or of the look-up.
Result<std::optional<FolderOwner>> OwnerNamed(const Result<std::optional<std::string>>& owner_text,
                                              bool look_up);
// Whether this program may give files to the owner: only root may give them to another user than
// itself. The problem says why not.
Status MayGiveTo(const FolderOwner& owner);

// Gives the folder and every regular file directly in it (symbolic links and anything else are
// left alone) to the owner, with the modes above. Throws with the path that failed.
void HandOver(const std::filesystem::path& folder, const FolderOwner& owner);

// What `HandOver` did, as one line of the program's output.
std::string HandOverText(const std::filesystem::path& folder, const FolderOwner& owner);

}  // namespace vtr
