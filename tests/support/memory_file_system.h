#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/files/file_system.h"

namespace vtr::testing {

enum class FileOperation { kOpen, kRead, kWrite, kSize, kTruncate, kLock, kSync, kClose, kRename };

// Files and folders kept in memory, with the faults a disk shows on demand. Every handle open on
// a file sees the same bytes, as the nodes of a BBS share one disk. Errors are the errno values
// the POSIX calls report in the same situation.
//
// Record locks behave as fcntl's do for one process: a lock never waits for another handle of the
// same file system (they all stand for this node), and closing any handle of a file releases every
// lock on it. The tests ask which writes happened outside a lock. What a power cut would leave of
// a file is kept too: the bytes at its last Sync (or as the test set them).
class MemoryFileSystem final : public FileSystem {
 public:
  // The current folder exists, empty; relative paths are taken from it.
  explicit MemoryFileSystem(std::filesystem::path current_folder = "/casino");
  ~MemoryFileSystem() override;

  // The files as a test sets them up and looks at them; these never meet a fault.
  void AddFolder(const std::filesystem::path& path);  // and the folders above it
  void SetFile(const std::filesystem::path& path, std::vector<uint8_t> bytes);  // folders too
  bool HasFile(const std::filesystem::path& path) const;
  bool HasFolder(const std::filesystem::path& path) const;
  // A missing file fails the test.
  std::vector<uint8_t> FileBytes(const std::filesystem::path& path) const;
  void RemoveFile(const std::filesystem::path& path);
  // A symbolic link at `path` to `target` (taken from the link's folder when relative). An open
  // follows it, as the system does, unless it refuses links: then it fails with ELOOP.
  void AddLink(const std::filesystem::path& path, const std::filesystem::path& target);
  // Handles opened and not yet closed.
  int OpenFiles() const { return open_files_; }
  // Whether a lock is held on every byte of [offset, offset + length); length 0: to the end.
  bool IsLocked(const std::filesystem::path& path, uint64_t offset = 0, uint64_t length = 0) const;
  // Another node holds a lock on [offset, offset + length) of the file (length 0: to the end) and
  // keeps it: a lock that meets it fails as a bounded wait that ran out (ETIMEDOUT), a try at
  // once (EAGAIN).
  void HoldLockOnOtherNode(const std::filesystem::path& path, uint64_t offset, uint64_t length);
  void ReleaseOtherNodeLocks(const std::filesystem::path& path);
  // Writes and truncations of the file that changed bytes no lock covered.
  int WritesOutsideLocks(const std::filesystem::path& path) const;
  // The bytes the file would keep after a power cut: as at its last Sync, or as the test set them.
  std::vector<uint8_t> DurableBytes(const std::filesystem::path& path) const;

  // Faults.
  // The file may be opened for reading only, as one without write permission: opening it for
  // writing fails with EACCES.
  void MakeReadOnly(const std::filesystem::path& path);
  // A full disk: the files may grow by `bytes` in all. A write that needs more writes what
  // still fits, and the next write fails with ENOSPC.
  void SetFreeSpace(uint64_t bytes);
  // Operations of that kind on the file fail with `error`, all of them after the first `after`;
  // with `times`, only that many of them (a passing fault), and the later ones go through again.
  void Fail(FileOperation operation, const std::filesystem::path& path, int error, int after = 0,
            std::optional<int> times = std::nullopt);
  // Every read and write of the file moves at most `bytes` bytes (short reads and writes).
  void LimitTransfers(const std::filesystem::path& path, size_t bytes);
  // Runs `change` on the file's bytes once, just before the next operation of that kind on it:
  // another node grows or shrinks the file under the door.
  void BeforeNext(FileOperation operation, const std::filesystem::path& path,
                  std::function<void(std::vector<uint8_t>&)> change);
  // The current folder is removed: it can no longer be read.
  void RemoveCurrentFolder() { current_folder_gone_ = true; }

  using FileSystem::Open;
  Opened Open(const std::filesystem::path& path, OpenMode mode, Links links) override;
  bool Exists(const std::filesystem::path& path) override;
  bool IsFolder(const std::filesystem::path& path) override;
  std::optional<std::filesystem::path> CurrentFolder() override;
  // A rename is on the disk at once (its folder is taken as synced with it).
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int Remove(const std::filesystem::path& path) override;

 private:
  class Handle;
  struct LockedRange {
    uint64_t begin;
    uint64_t end;  // past the last byte
  };
  struct File {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> durable;
    std::vector<LockedRange> locks;
    std::vector<LockedRange> other_node_locks;
    int writes_outside_locks = 0;
  };
  struct Fault {
    FileOperation operation;
    std::filesystem::path path;
    int error;
    int successes_left;
    std::optional<int> failures_left;  // none: every later operation fails
  };
  struct Change {
    FileOperation operation;
    std::filesystem::path path;
    std::function<void(std::vector<uint8_t>&)> change;
  };

  std::filesystem::path Absolute(const std::filesystem::path& path) const;
  // The path with the links in its last place followed; nothing for a loop of links.
  std::optional<std::filesystem::path> Resolved(std::filesystem::path absolute) const;
  const File* Find(const std::filesystem::path& path) const;
  // Runs the pending changes of the operation and gives the error of its fault, or 0.
  int Meet(FileOperation operation, const std::filesystem::path& path);
  uint64_t UsedSpace() const;
  // How many of `wanted` bytes a write at `offset` may move before the disk is full.
  size_t Writable(const File& file, uint64_t offset, size_t wanted) const;
  size_t TransferLimit(const std::filesystem::path& path, size_t wanted) const;

  std::filesystem::path current_folder_;
  bool current_folder_gone_ = false;
  std::set<std::filesystem::path> folders_;
  std::map<std::filesystem::path, std::shared_ptr<File>> files_;
  std::map<std::filesystem::path, std::filesystem::path> links_;
  std::set<std::filesystem::path> read_only_;
  std::optional<uint64_t> capacity_;
  std::vector<Fault> faults_;
  std::vector<Change> changes_;
  std::map<std::filesystem::path, size_t> transfer_limits_;
  int open_files_ = 0;
};

}  // namespace vtr::testing
