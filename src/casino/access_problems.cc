/*
 * Builds run-time errors that keep the original code and place but carry a cause in words. One
 * function looks up the owners and modes of a refused file and its folder, and gives nothing when
 * it cannot explain the error; the other words a lock wait that ran out.
 */
#include "casino/access_problems.h"

#include <cstdio>
#include <optional>
#include <string>

#include "common/text.h"
#include "platform/files/lock_wait.h"

namespace vtr {

namespace {

// At least four digits, padded with zeros: a mode of 420 becomes "0644".
std::string Octal(uint32_t mode) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04o", unsigned(mode));
  return digits;
}

std::string Described(const FileOwnership& ownership) {
  return ownership.owner + ":" + ownership.group + ", mode " + Octal(ownership.mode);
}

}  // namespace

std::optional<RunTimeError> WithFolderAccessCause(const Visit& visit, const RunTimeError& error) {
  // An error that already has a cause keeps it, and without a file name there is no folder to look
  // at.
  if (error.code() != dos_error::kAccessDenied || error.file().empty() || !error.cause().empty()) {
    return std::nullopt;
  }
  const std::filesystem::path file(error.file());
  const std::filesystem::path folder = file.parent_path();
  std::optional<FileOwnership> of_file = visit.files.OwnershipOf(file);
  std::optional<FileOwnership> of_folder = visit.files.OwnershipOf(folder);
  const std::string running_as = visit.files.AccessedAs();
  // A link in the place of the file is refused for what it is, whoever owns it.
  if ((of_file && of_file->link) || !of_folder || running_as.empty()) return std::nullopt;
  std::string cause = "the door runs as " + running_as + " and may not open " +
                      file.filename().string() + " for writing";
  // No ownership for the file is taken as the file not being there, so the folder's mode is what
  // matters.
  cause += of_file ? " (" + Described(*of_file) + ")" : " (not there, and may not make it)";
  cause += " in the folder " + folder.string() + " (" + Described(*of_folder) +
           "): give the folder and its files to the user the BBS runs doors as, with "
           "vantorra-init --owner USER[:GROUP] " +
           folder.string();
  return RunTimeError(error.code(), error.where(), error.file(), cause);
}

RunTimeError LoginLockedOut(const Visit& visit, const LockUnavailable& error) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(kLockWaitLimit).count();
  // The name is still empty when the lock ran out before a user record was loaded.
  const std::string records = visit.user.Name.empty()
                                  ? "the door's user file"
                                  : "the records of \"" + ShownAsText(visit.user.Name) + "\"";
  std::string cause = "the login could not be written: another node kept " + records +
                      " locked for more than " + std::to_string(seconds) +
                      " seconds (a node stopped or stuck in a gift or a commit, or a signal ended "
                      "the wait); the caller may come back once that node has ended";
  // The file stays empty, so WithFolderAccessCause passes this error by and the lock remains the
  // stated cause.
  return RunTimeError(error.code(), error.where(), "", cause);
}

}  // namespace vtr
