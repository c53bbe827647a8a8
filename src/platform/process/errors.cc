/*
 * Builds and throws the exceptions that stop the program, and maps errno values to DOS codes. The
 * raise functions turn their call site into a CodeLocation through LocationOf before throwing, so
 * the error carries two small numbers in place of a source path.
 */
#include "platform/process/errors.h"

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>

namespace vtr {

CodeLocation LocationOf(RaiseSite where) {
  // A stable pair: a hash of the file name and the line of the raising site.
  uint32_t hash = 2166136261u;
  for (char c : std::string_view(where.file)) {
    // The cast keeps a negative char from spreading its sign into the upper bits of the hash.
    hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  }
  // Folds the upper half of the hash into the lower so that both halves count: 0x12345678 gives
  // 0x1234 ^ 0x5678 = 0x444C. The line keeps only its low 16 bits, so 65537 would show as 1.
  return {static_cast<uint16_t>(hash ^ (hash >> 16)), static_cast<uint16_t>(where.line)};
}

RunTimeError::RunTimeError(int code, CodeLocation where, std::string file, std::string cause)
    : std::runtime_error("run-time error " + std::to_string(code)),
      code_(code),
      where_(where),
      file_(std::move(file)),
      cause_(std::move(cause)) {}

ProgramExit::ProgramExit(int code)
    : std::runtime_error("exit code " + std::to_string(code)), code_(code) {}

CallerHungUp::CallerHungUp(HangUpCause cause)
    : std::runtime_error(cause == HangUpCause::kIdle ? "the caller was idle too long"
                                                     : "the caller hung up"),
      cause_(cause) {}

void RaiseRunTimeError(int code, RaiseSite where) { throw RunTimeError(code, LocationOf(where)); }

void RaiseLockUnavailable(RaiseSite where) { throw LockUnavailable(LocationOf(where)); }
void RaiseFileError(int code, const std::string& path, RaiseSite where) {
  throw RunTimeError(code, LocationOf(where), path);
}

void StopProgram(int exit_code) { throw ProgramExit(exit_code); }

int DosErrorFromErrno(int error_number) {
  switch (error_number) {
    case ENOENT:
      return dos_error::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return dos_error::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return dos_error::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ELOOP:  // also a symbolic link refused in place of one of the program's own files
      return dos_error::kAccessDenied;
    case EBADF:
      return dos_error::kBadHandle;
    // An errno not listed, such as EIO, also becomes error 5.
    default:
      return dos_error::kAccessDenied;
  }
}

}  // namespace vtr
