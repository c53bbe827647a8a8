#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/records.h"
#include "platform/files/file_system.h"

namespace vtr {

// SETUP.VTR could not be read or written. The message names the file and the system's reason;
// the exit code is the run-time error code of the failure, as the door reports file errors.
class SetupFileError final : public std::runtime_error {
 public:
  SetupFileError(const std::string& message, int exit_code, bool partly_written = false)
      : std::runtime_error(message), exit_code_(exit_code), partly_written_(partly_written) {}
  int exit_code() const { return exit_code_; }
  // A write failed and what it had already written could not be put back: the file holds part
  // of the edits. Otherwise a failed save leaves the file as it was.
  bool partly_written() const { return partly_written_; }

 private:
  int exit_code_;
  bool partly_written_;
};

// Reads the setup record (record 0) whole. The file must exist, hold a whole record and be
// writable, since the program writes the record back when the SysOp leaves; it is not changed.
SetupRecord LoadSetupFile(FileSystem& files, const std::filesystem::path& path);

// Writes the SysOp's edits over record 0 of the existing file. The record is read again just
// before: every byte that no edit changed keeps what the file holds now, so that what another
// program wrote in the meantime stays (the door records a new weekday at its start). Only the
// bytes that differ from the file are written, in place; whatever follows the record stays. A
// write that fails half-way puts back the bytes it had written.
void StoreSetupFile(FileSystem& files, const std::filesystem::path& path, const SetupRecord& setup);

}  // namespace vtr
