#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/records.h"

namespace vtr {

// SETUP.VTR could not be read or written. The message names the file and the system's reason;
// the exit code is the run-time error code of the failure, as the door reports file errors.
class SetupFileError : public std::runtime_error {
 public:
  SetupFileError(const std::string& message, int exit_code)
      : std::runtime_error(message), exit_code_(exit_code) {}
  int exit_code() const { return exit_code_; }

 private:
  int exit_code_;
};

// Reads the setup record (record 0) whole. The file must exist, hold a whole record and be
// writable, since the program writes the record back when the SysOp leaves; it is not changed.
SetupRecord LoadSetupFile(const std::filesystem::path& path);
// Writes the setup record whole over record 0 of the existing file; whatever follows it in the
// file stays.
void StoreSetupFile(const std::filesystem::path& path, const SetupRecord& setup);

}  // namespace vtr
