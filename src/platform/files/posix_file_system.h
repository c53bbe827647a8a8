#pragma once

#include "platform/files/file_system.h"

namespace vtr {

// The machine's own files, through the POSIX calls. Interrupted calls are repeated.
class PosixFileSystem final : public FileSystem {
 public:
  using FileSystem::Open;
  Opened Open(const std::filesystem::path& path, OpenMode mode, Links links) override;
  bool Exists(const std::filesystem::path& path) override;
  bool IsFolder(const std::filesystem::path& path) override;
  std::optional<std::filesystem::path> CurrentFolder() override;
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int Remove(const std::filesystem::path& path) override;
  std::optional<FileOwnership> OwnershipOf(const std::filesystem::path& path) override;
  std::string AccessedAs() override;
};

// A write past the file-size limit (ulimit -f) fails with EFBIG from then on, and is reported as
// every failed write is, instead of ending the program at once with SIGXFSZ.
void IgnoreFileSizeLimitSignal();

}  // namespace vtr
