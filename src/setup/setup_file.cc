#include "setup/setup_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/errors.h"
#include "platform/posix_file_system.h"

namespace vtr {

namespace {

std::string ReasonOf(int error) {
  return error == kNotARegularFile ? "not a regular file" : std::strerror(error);
}

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what, int error,
                       int exit_code) {
  throw SetupFileError(what + " " + path.string() + ": " + ReasonOf(error), exit_code);
}

// SETUP.VTR opened for reading and writing, as a regular file only (a FIFO or a device in its
// place could hold the program up for good).
std::unique_ptr<FileHandle> OpenSetupFile(const std::filesystem::path& path) {
  PosixFileSystem files;
  FileSystem::Opened opened = files.Open(path, OpenMode::kReadWrite);
  if (!opened.file) Fail(path, "cannot open", opened.error, DosErrorFromErrno(opened.error));
  return std::move(opened.file);
}

// The record as it was read with the bytes that the edits changed. Encoding alone would also
// tidy what decoding tidied (a text's length byte beyond the field's capacity reads as the
// capacity); this way every byte no edit changed is written back exactly as it was read.
std::array<uint8_t, SetupRecord::kSize> BytesToWrite(const SetupRecord& setup) {
  std::array<uint8_t, SetupRecord::kSize> edited = Encode(setup);
  std::array<uint8_t, SetupRecord::kSize> unedited = Encode(DecodeSetupRecord(setup.raw));
  std::array<uint8_t, SetupRecord::kSize> bytes = setup.raw;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (edited[i] != unedited[i]) bytes[i] = edited[i];
  }
  return bytes;
}

}  // namespace

SetupRecord LoadSetupFile(const std::filesystem::path& path) {
  std::unique_ptr<FileHandle> file = OpenSetupFile(path);
  std::array<uint8_t, SetupRecord::kSize> bytes{};
  IoResult read = ReadFully(*file, 0, bytes);
  file->Close();  // read only so far: nothing can be lost on closing
  if (read.error != 0) Fail(path, "cannot read", read.error, DosErrorFromErrno(read.error));
  if (read.bytes < bytes.size()) {
    throw SetupFileError(path.string() + " is " + std::to_string(read.bytes) +
                             " bytes long, shorter than a setup record of " +
                             std::to_string(SetupRecord::kSize) + " bytes",
                         dos_error::kReadPastEnd);
  }
  return DecodeSetupRecord(bytes);
}

void StoreSetupFile(const std::filesystem::path& path, const SetupRecord& setup) {
  std::unique_ptr<FileHandle> file = OpenSetupFile(path);
  std::array<uint8_t, SetupRecord::kSize> bytes = BytesToWrite(setup);
  IoResult written = WriteFully(*file, 0, bytes);
  int closed = file->Close();
  if (written.error != 0) Fail(path, "cannot write", written.error, dos_error::kDiskWrite);
  if (closed != 0) Fail(path, "cannot write", closed, dos_error::kDiskWrite);
}

}  // namespace vtr
