#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/files/file_system.h"

namespace vtr {

// How a record file is opened: the door folder's own file (a link in its place refused), or a
// path the SysOp set, which may lead anywhere.
enum class RecordPlace { kOwnFile, kSysOpPath };

// The first record of a file of fixed-size records, as the setup program saves it.
struct RecordFile {
  std::filesystem::path path;
  RecordPlace place = RecordPlace::kOwnFile;
  size_t size = 0;
  std::string record_name;  // "a setup record": told when the file is shorter than one
};

// Opens the file for reading and writing (it must exist) and reads the record whole. Raises
// SetupFileError (setup_file.h) with the system's reason.
std::unique_ptr<FileHandle> OpenRecordFile(FileSystem& files, const RecordFile& record);
std::vector<uint8_t> ReadRecordBytes(FileHandle& file, const RecordFile& record);

// Saves edits over the record under a lock of it: the record is read again, `edit` puts the edited
// bytes into what the file holds now, and only the bytes that then differ are written, in place;
// whatever follows the record stays. A write that fails half-way puts back the bytes it had
// written; a saved record is synced to the disk before the file is closed.
void StoreRecordEdits(FileSystem& files, const RecordFile& record,
                      const std::function<void(std::span<uint8_t>)>& edit);

}  // namespace vtr
