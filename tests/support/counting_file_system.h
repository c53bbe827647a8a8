#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/files/file_system.h"

namespace vtr::testing {

// The disk calls a piece of the door made.
struct DiskCalls {
  int reads = 0;
  int size_lookups = 0;
  int writes = 0;
  int syncs = 0;
  // Locks tried without waiting, and those another process held.
  int lock_tries = 0;
  int failed_lock_tries = 0;
};

// The file system of a folder, with the calls on its files counted, in all and per file name.
class CountingFileSystem final : public FileSystem {
 public:
  explicit CountingFileSystem(FileSystem& files) : files_(files) {}

  using FileSystem::Open;
  Opened Open(const std::filesystem::path& path, OpenMode mode, Links links) override;
  bool Exists(const std::filesystem::path& path) override { return files_.Exists(path); }
  bool IsFolder(const std::filesystem::path& path) override { return files_.IsFolder(path); }
  std::optional<std::filesystem::path> CurrentFolder() override { return files_.CurrentFolder(); }
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return files_.Rename(from, to);
  }
  int Remove(const std::filesystem::path& path) override { return files_.Remove(path); }

  // The calls on the files of that name (the last part of the path), whichever folder.
  DiskCalls Of(const std::string& file_name) const;

  int reads = 0;
  int size_lookups = 0;

 private:
  class Handle;

  FileSystem& files_;
  std::map<std::string, DiskCalls> by_name_;
};

}  // namespace vtr::testing
