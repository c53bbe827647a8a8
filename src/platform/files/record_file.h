#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "platform/files/file_system.h"
#include "platform/process/errors.h"

namespace vtr {

// A file of fixed-size records, opened for reading and writing and shared with other nodes, which
// keep out of each other's way with record locks (RecordLock below) around every read-modify-write.
// Every failing operation raises the matching run-time error.
class RecordFile final {
 public:
  // Opens an existing file; a missing file raises run-time error 2 (3 when its folder is missing).
  static RecordFile Open(FileSystem& files, const std::filesystem::path& path, size_t record_size,
                         Links links = Links::kFollow);
  // The existence test of start-up: nothing when the file cannot be opened.
  static std::optional<RecordFile> TryOpen(FileSystem& files, const std::filesystem::path& path,
                                           size_t record_size, Links links = Links::kFollow);
  // Creates the file empty, or empties an existing one.
  static RecordFile Create(FileSystem& files, const std::filesystem::path& path, size_t record_size,
                           Links links = Links::kFollow);
  // The same for a file of the program's own folder: a symbolic link in its place is refused
  // (run-time error 5) and left as it is, and so is the file it points to.
  static RecordFile Open(FileSystem& files, const OwnFile& file, size_t record_size) {
    return Open(files, file.path(), record_size, Links::kRefuse);
  }
  static std::optional<RecordFile> TryOpen(FileSystem& files, const OwnFile& file,
                                           size_t record_size) {
    return TryOpen(files, file.path(), record_size, Links::kRefuse);
  }
  static RecordFile Create(FileSystem& files, const OwnFile& file, size_t record_size) {
    return Create(files, file.path(), record_size, Links::kRefuse);
  }

  RecordFile(RecordFile&& other) noexcept = default;
  RecordFile& operator=(RecordFile&& other) noexcept = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile() = default;

  void Seek(uint32_t record);
  // Reads the record at the position and moves past it; a short or missing record raises 100.
  void Read(std::span<uint8_t> record);
  // Reads the records from `first` on into `bytes` as far as the file goes, without moving the
  // position: the bytes read (a partial last record among them) and the error of a failed read.
  // It raises nothing: the caller decides what a short block means.
  IoResult ReadRecords(uint32_t first, std::span<uint8_t> bytes);
  // Writes the record at the position and moves past it; a failed write raises 101. A record
  // appended only in part (the disk filled up half-way) is taken off again, so that the file
  // still ends with a whole record; a record overwritten only in part gets `previous` back (the
  // bytes it held, when the caller knows them).
  void Write(std::span<const uint8_t> record, std::span<const uint8_t> previous = {});
  // Record locks on `count` records from `first` on; a count of 0 reaches past the end, however
  // far the file grows (what an append needs). Where the file system has no locks the file is
  // used without them, as before there were any. A lock another node holds beyond the bounded
  // wait (or after a closing signal) raises LockUnavailable.
  void Lock(uint32_t first, uint32_t count);
  void Unlock(uint32_t first, uint32_t count);
  // Waits until everything written is on the disk; a failure raises 101.
  void Sync();
  // Number of whole records in the file.
  uint32_t Size() const;
  // Length of the file in bytes, a partial last record included.
  uint64_t ByteSize() const;
  bool AtEnd() const;
  uint32_t Position() const { return position_; }
  void Truncate();
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }

 private:
  RecordFile(std::unique_ptr<FileHandle> file, size_t record_size, std::filesystem::path path);
  void RequireOpen() const;
  // Stops with a run-time error that names the file.
  [[noreturn]] void Fail(int code, RaiseSite where = RaiseSite::Here()) const;

  std::unique_ptr<FileHandle> file_;
  std::filesystem::path path_;
  size_t record_size_ = 0;
  uint32_t position_ = 0;
};

// A record lock for one record operation: taken when made, released when it goes (or when the file
// is closed first).
class RecordLock final {
 public:
  RecordLock(RecordFile& file, uint32_t first, uint32_t count);
  ~RecordLock();
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;

 private:
  RecordFile& file_;
  uint32_t first_;
  uint32_t count_;
};

}  // namespace vtr
