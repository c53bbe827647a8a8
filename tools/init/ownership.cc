/*
 * Reads the --owner flag and gives files to the user it names. TakeOwnerArgument removes the flag,
 * so the parsers that run afterwards never meet it; OwnerNamed turns its value into numeric ids
 * through ResolveOwner. The callers ask MayGiveTo before they write anything, and RunInit calls
 * HandOver once the folder's files exist. HandOver changes owner and mode path by path through
 * GiveAway and stops at the first failure, leaving the paths already done with their new owner.
 */
#include "init/ownership.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/files/user_names.h"

namespace vtr {

namespace {

constexpr std::string_view kOwnerFlag = "--owner";

// Reads errno, so the failed call's value must still be in it when this is called.
std::runtime_error Failure(const std::string& what, const std::filesystem::path& path) {
  return std::runtime_error("cannot " + what + " " + path.string() + ": " + std::strerror(errno));
}

// Owner and mode of one path, never through a symbolic link: opened without following one, then
// changed through the descriptor.
void GiveAway(const std::filesystem::path& path, const FolderOwner& owner, mode_t mode, int flags) {
  // O_NONBLOCK keeps the open from waiting for a writer if the path has become a FIFO since the
  // folder was listed.
  const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw Failure("open", path);
  const bool owned = ::fchown(fd, owner.uid, owner.gid) == 0;
  const bool moded = owned && ::fchmod(fd, mode) == 0;
  // Saved because close may change errno, and Failure builds its message from it. When fchown
  // fails, fchmod is not tried, so the value is that of the call that failed.
  const int error = errno;
  ::close(fd);
  errno = error;
  if (!owned) throw Failure("give away", path);
  if (!moded) throw Failure("set the mode of", path);
}

// Four digits with leading zeros, so 0660 prints as "0660".
std::string Octal(mode_t mode) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04o", unsigned(mode));
  return digits;
}

}  // namespace

Result<std::optional<std::string>> TakeOwnerArgument(std::vector<std::string>& arguments) {
  std::optional<std::string> owner;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string value;
    size_t taken = 0;
    if (arguments[i] == kOwnerFlag) {
      if (i + 1 >= arguments.size()) return Problem("--owner needs a user: --owner USER[:GROUP]");
      value = arguments[i + 1];
      taken = 2;
    } else if (arguments[i].rfind(std::string(kOwnerFlag) + "=", 0) == 0) {
      value = arguments[i].substr(kOwnerFlag.size() + 1);
      taken = 1;
    } else {
      continue;
    }
    if (owner) return Problem("--owner is given twice");
    if (value.empty()) return Problem("--owner needs a user: --owner USER[:GROUP]");
    owner = value;
    // Takes out the flag with its separate value (2 elements) or the joined form (1).
    arguments.erase(arguments.begin() + long(i), arguments.begin() + long(i + taken));
    // The next argument has moved into place i, so i steps back before the loop adds one. At i = 0
    // the unsigned value wraps round and the increment brings it back to 0.
    --i;
  }
  return owner;
}

Result<FolderOwner> ResolveOwner(const std::string& text) {
  // Without a colon, substr takes the whole text as the user and the group stays the user's
  // primary one. "bbs:door" splits at 3 into "bbs" and "door".
  const size_t colon = text.find(':');
  const std::string user_name = text.substr(0, colon);
  std::optional<NamedUser> user = FindUser(user_name);
  if (!user) return Problem("there is no user \"" + user_name + "\" on this system");
  FolderOwner owner{text, user->uid, user->primary_gid};
  if (colon != std::string::npos) {
    const std::string group_name = text.substr(colon + 1);
    std::optional<gid_t> group = FindGroup(group_name);
    if (!group) return Problem("there is no group \"" + group_name + "\" on this system");
    owner.gid = *group;
  }
  return owner;
}

Result<std::optional<FolderOwner>> OwnerNamed(const Result<std::optional<std::string>>& owner_text,
                                              bool look_up) {
  if (!owner_text.ok()) return Problem(owner_text.problem());
  // When the other arguments are bad, no look-up is made and no owner problem is added to theirs.
  if (!look_up || !owner_text.value()) return std::optional<FolderOwner>();
  Result<FolderOwner> owner = ResolveOwner(*owner_text.value());
  if (!owner.ok()) return Problem(owner.problem());
  return std::optional<FolderOwner>(std::move(owner).value());
}

// Only the user is checked here. A group the system will not allow shows up later, as a failure of
// the change of owner itself.
Status MayGiveTo(const FolderOwner& owner) {
  if (::geteuid() == 0 || owner.uid == ::geteuid()) return {};
  return Problem("only root may give the folder to another user (" + UserName(owner.uid) +
                 "); run vantorra-init as root, or as " + UserName(owner.uid) + " itself");
}

void HandOver(const std::filesystem::path& folder, const FolderOwner& owner) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_symlink() || !entry.is_regular_file()) continue;
    GiveAway(entry.path(), owner, kFileMode, O_RDONLY);
  }
  // The folder last: until then it keeps whoever runs this program in.
  GiveAway(folder, owner, kFolderMode, O_RDONLY | O_DIRECTORY);
}

std::string HandOverText(const std::filesystem::path& folder, const FolderOwner& owner) {
  return "Gave " + folder.string() + " and its files to " + UserName(owner.uid) + ":" +
         GroupName(owner.gid) + " (uid " + std::to_string(owner.uid) + ", gid " +
         std::to_string(owner.gid) + "): folder mode " + Octal(kFolderMode) + ", files " +
         Octal(kFileMode) +
         "; other users are kept out of the folder and of "
         "everything the door makes in it\n";
}

}  // namespace vtr
