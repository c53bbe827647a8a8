#pragma once

#include <cstdint>
#include <stdexcept>

#include "platform/process/hang_up_cause.h"

namespace vtr {

// Run-time error codes as DOS and the run-time library report them.
namespace dos_error {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kBadHandle = 6;
inline constexpr int kReadPastEnd = 100;
inline constexpr int kDiskWrite = 101;
inline constexpr int kFileNotOpen = 103;
// A value outside its range: an internal error of the program, not of a file.
inline constexpr int kRangeCheck = 201;
}  // namespace dos_error

// Where a run-time error was raised, as two 16-bit numbers (shown as segment and offset).
struct CodeLocation {
  uint16_t segment = 0;
  uint16_t offset = 0;
};

// The file and line of the code that raised a run-time error. As a default argument it takes the
// caller's place: the compiler builtins behind it (g++ and clang++ both have them) see the call.
struct RaiseSite {
  static constexpr RaiseSite Here(const char* file = __builtin_FILE(),
                                  unsigned line = __builtin_LINE()) {
    return {file, line};
  }
  const char* file;
  unsigned line;
};

CodeLocation LocationOf(RaiseSite where);

// A failing operation stops the program with its run-time error code.
class RunTimeError : public std::runtime_error {
 public:
  RunTimeError(int code, CodeLocation where, std::string file = {}, std::string cause = {});
  int code() const { return code_; }
  CodeLocation where() const { return where_; }
  // The path of the file whose operation failed; empty when the error concerns no one file.
  const std::string& file() const { return file_; }
  // What the SysOp needs to know to put it right, when more is known than the code says.
  const std::string& cause() const { return cause_; }

 private:
  int code_;
  CodeLocation where_;
  std::string file_;
  std::string cause_;
};

// A lock another node held longer than the door waits (or the wait that a closing signal ended):
// run-time error 5 where nothing takes care of it.
class LockUnavailable final : public RunTimeError {
 public:
  explicit LockUnavailable(CodeLocation where) : RunTimeError(dos_error::kAccessDenied, where) {}
};

// The program stops with an exit code (a normal end, the time limit, a start-up failure).
class ProgramExit final : public std::runtime_error {
 public:
  explicit ProgramExit(int code);
  int code() const { return code_; }

 private:
  int code_;
};

// The caller is gone, or the session was ended from outside (the cause tells which): the visit
// ends as a hang-up.
class CallerHungUp final : public std::runtime_error {
 public:
  explicit CallerHungUp(HangUpCause cause = HangUpCause::kInputClosed);
  HangUpCause cause() const { return cause_; }

 private:
  HangUpCause cause_;
};

[[noreturn]] void RaiseRunTimeError(int code, RaiseSite where = RaiseSite::Here());
[[noreturn]] void RaiseLockUnavailable(RaiseSite where = RaiseSite::Here());
// The same for an operation on the file at `path`, which the error names.
[[noreturn]] void RaiseFileError(int code, const std::string& path,
                                 RaiseSite where = RaiseSite::Here());
[[noreturn]] void StopProgram(int exit_code);

// The DOS error code for a failed system call's errno.
int DosErrorFromErrno(int error_number);

}  // namespace vtr
