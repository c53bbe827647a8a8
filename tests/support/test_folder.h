#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/files/posix_file_system.h"
#include "support/memory_file_system.h"
#include "support/temp_dir.h"

namespace vtr::testing {

// Where a test's files are kept.
enum class Storage {
  kDisk,    // real files in a fresh temporary folder
  kMemory,  // a MemoryFileSystem, whose faults the test may switch on
};

inline void PrintTo(Storage storage, std::ostream* out) {
  *out << (storage == Storage::kDisk ? "Disk" : "Memory");
}

// A test's working folder: a fresh temporary folder on the disk or, under the same name, in
// memory. The test reads and writes the files through it, untouched by any fault; the code under
// test reaches them through files().
class TestFolder final {
 public:
  explicit TestFolder(Storage storage = Storage::kDisk);
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  FileSystem& files();
  // The memory file system; only for a folder kept in memory.
  MemoryFileSystem& memory();
  const std::filesystem::path& path() const { return dir_.path(); }
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

  void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) const;
  bool Exists(const std::filesystem::path& path) const;
  // A symbolic link to `target` in the place of whatever is at `path`.
  void Link(const std::filesystem::path& path, const std::filesystem::path& target);

 private:
  Storage storage_;
  TempDir dir_;
  PosixFileSystem disk_;
  MemoryFileSystem memory_;
};

}  // namespace vtr::testing
