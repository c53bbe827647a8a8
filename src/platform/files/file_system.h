#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace vtr {

// How a file is opened. No mode locks the file: the other nodes may have it open at the same time
// (FileHandle::Lock keeps them out of a record for one operation).
enum class OpenMode {
  kRead,       // an existing file, for reading only
  kReadWrite,  // an existing file, for reading and writing
  kCreate,     // for reading and writing; created, or emptied when it exists
  kAppend,     // for writing at its end only; created when missing
};

// Whether an open follows a symbolic link in the path's last place. A refused link fails the
// open with ELOOP, and nothing is created or changed behind it.
enum class Links { kFollow, kRefuse };

// A file of the program's own folder (SETUP.VTR, the casino files, PROG_ERR.LOG). Opened as one,
// it is never reached through a symbolic link: a link planted in the folder cannot send the
// program's writes to a file anywhere else. (Paths the SysOp sets are plain paths and may point
// anywhere.) There is deliberately no conversion to a plain path.
class OwnFile final {
 public:
  explicit OwnFile(std::filesystem::path path) : path_(std::move(path)) {}
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The error of an open that found something other than a regular file or a folder at the path (a
// FIFO, a device, a socket): such a file could hold the program up or never end. (No open of a
// file system reports it otherwise: the flags are always valid.)
inline constexpr int kNotARegularFile = EINVAL;

// What a read or a write did: the bytes it moved and, when it failed, the errno value. One call
// that fails moves nothing; ReadFully and WriteFully tell how far they got before the failure.
struct IoResult {
  size_t bytes = 0;
  int error = 0;
};

// An open file. Like the system calls they stand for, reads and writes may move fewer bytes than
// asked for; ReadFully and WriteFully below go on until all are moved.
class FileHandle {
 public:
  FileHandle() = default;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  virtual ~FileHandle() = default;

  // Reads at most `bytes.size()` bytes from the offset on; 0 bytes without an error at the end.
  virtual IoResult ReadAt(uint64_t offset, std::span<uint8_t> bytes) = 0;
  // Writes at the offset (in append mode at the end, wherever the offset points); a write that
  // reaches past the end makes the file longer.
  virtual IoResult WriteAt(uint64_t offset, std::span<const uint8_t> bytes) = 0;
  // The length in bytes as it is now: another node may change it at any time. 0 or the errno.
  virtual int Size(uint64_t& bytes) = 0;
  // Cuts or extends the file to `length` bytes. 0 or the errno.
  virtual int Truncate(uint64_t length) = 0;
  // Takes an advisory write lock (an fcntl record lock) on `length` bytes from `offset` on, or
  // from `offset` to the end however far the file grows when `length` is 0, waiting while another
  // process holds a lock that overlaps it: at most kLockWaitLimit, and not at all once a closing
  // signal has come (ETIMEDOUT, EINTR). Locks keep only other processes out, and they belong to
  // the process, not to the handle: closing any handle of the file releases them all. 0 or the
  // errno.
  virtual int Lock(uint64_t offset, uint64_t length) = 0;
  // The same without waiting: EAGAIN while another process holds an overlapping lock.
  virtual int TryLock(uint64_t offset, uint64_t length) = 0;
  // Releases the lock on that range. 0 or the errno.
  virtual int Unlock(uint64_t offset, uint64_t length) = 0;
  // Waits until the bytes written so far are on the disk itself (fdatasync). 0 or the errno.
  virtual int Sync() = 0;
  // Closes the file; a late write error may show only here. The file is closed either way and
  // no other operation may follow. 0 or the errno.
  virtual int Close() = 0;
};

// The files of the machine the door runs on. The door reaches every file through this, so that
// tests can run it on files kept in memory, with the faults a disk shows.
// Who holds a file or folder and what its permission bits allow, as the SysOp is told it.
struct FileOwnership {
  std::string owner;  // the user's name, or the number when the system knows no name
  std::string group;
  uint32_t mode = 0;  // the permission bits, 0777 at most
  bool link = false;  // a symbolic link stands at the path (told of the link, not its target)
};

class FileSystem {
 public:
  struct Opened {
    std::unique_ptr<FileHandle> file;  // empty when the open failed
    int error = 0;                     // then: the errno value
  };

  FileSystem() = default;
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  virtual ~FileSystem() = default;

  // Opens a regular file; a folder fails with EISDIR, anything else with kNotARegularFile. The
  // open itself never waits (for the other end of a FIFO, say).
  virtual Opened Open(const std::filesystem::path& path, OpenMode mode, Links links) = 0;
  Opened Open(const std::filesystem::path& path, OpenMode mode) {
    return Open(path, mode, Links::kFollow);
  }
  Opened Open(const OwnFile& file, OpenMode mode) {
    return Open(file.path(), mode, Links::kRefuse);
  }
  // Whether anything (a file or a folder) is at the path.
  virtual bool Exists(const std::filesystem::path& path) = 0;
  // Whether the path names a folder that could be made the current one.
  virtual bool IsFolder(const std::filesystem::path& path) = 0;
  // The current folder; nothing when it cannot be read (it has been removed, for one).
  virtual std::optional<std::filesystem::path> CurrentFolder() = 0;
  // Puts the file at `from` in the place of `to` in one step (a file at `to` is replaced, and
  // no moment shows neither): 0, or the errno value. A link at `to` is replaced, not followed.
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Removes the file (a link itself, not what it points at): 0, or the errno value.
  virtual int Remove(const std::filesystem::path& path) = 0;
  // Who holds what stands at the path; nothing when nothing does or the file system cannot tell.
  virtual std::optional<FileOwnership> OwnershipOf(const std::filesystem::path&) {
    return std::nullopt;
  }
  // The user and group the files are used as; empty when the file system cannot tell.
  virtual std::string AccessedAs() { return {}; }
};

// Reads until `bytes` is full, the file ends or a read fails: the bytes read and the first error.
IoResult ReadFully(FileHandle& file, uint64_t offset, std::span<uint8_t> bytes);
// Writes until every byte is written or a write fails: the bytes written and the first error (a
// write that moves nothing without an error counts as a full disk).
IoResult WriteFully(FileHandle& file, uint64_t offset, std::span<const uint8_t> bytes);

}  // namespace vtr
