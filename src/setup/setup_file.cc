#include "setup/setup_file.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>

#include "setup/record_store.h"

namespace vtr {

namespace {

using RecordBytes = std::array<uint8_t, SetupRecord::kSize>;

RecordFile SetupRecordFile(const std::filesystem::path& path) {
  return {path, RecordPlace::kOwnFile, SetupRecord::kSize, "a setup record"};
}

// The record as the file holds it now with the bytes that the edits changed. The edits are
// found by comparing the encodings of the edited record and of the record as it was read:
// encoding alone would also tidy what decoding tidied (a text's length byte beyond the field's
// capacity reads as the capacity), so every byte no edit changed comes from the file.
void PutEdits(std::span<uint8_t> now, const SetupRecord& setup) {
  RecordBytes edited = Encode(setup);
  RecordBytes unedited = Encode(DecodeSetupRecord(setup.raw));
  for (size_t i = 0; i < now.size(); ++i) {
    if (edited[i] != unedited[i]) now[i] = edited[i];
  }
}

}  // namespace

SetupRecord LoadSetupFile(FileSystem& files, const std::filesystem::path& path) {
  const RecordFile record = SetupRecordFile(path);
  std::unique_ptr<FileHandle> file = OpenRecordFile(files, record);
  RecordBytes bytes{};
  const std::vector<uint8_t> read = ReadRecordBytes(*file, record);
  std::copy(read.begin(), read.end(), bytes.begin());
  return DecodeSetupRecord(bytes);
}

void StoreSetupFile(FileSystem& files, const std::filesystem::path& path,
                    const SetupRecord& setup) {
  // The door records a new weekday under the same record lock.
  StoreRecordEdits(files, SetupRecordFile(path),
                   [&setup](std::span<uint8_t> now) { PutEdits(now, setup); });
}

}  // namespace vtr
