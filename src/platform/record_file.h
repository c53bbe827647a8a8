#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace vtr {

// A file of fixed-size records, opened for reading and writing and shared with other nodes
// (no locking). Every failing operation raises the matching run-time error.
class RecordFile {
 public:
  // Opens an existing file; a missing file raises run-time error 2 (3 when its folder is missing).
  static RecordFile Open(const std::filesystem::path& path, size_t record_size);
  // The existence test of start-up: nothing when the file cannot be opened.
  static std::optional<RecordFile> TryOpen(const std::filesystem::path& path, size_t record_size);
  // Creates the file empty, or empties an existing one.
  static RecordFile Create(const std::filesystem::path& path, size_t record_size);

  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  void Seek(uint32_t record);
  // Reads the record at the position and moves past it; a short or missing record raises 100.
  void Read(std::span<uint8_t> record);
  // Writes the record at the position and moves past it; a failed write raises 101.
  void Write(std::span<const uint8_t> record);
  // Number of whole records in the file.
  uint32_t Size() const;
  bool AtEnd() const;
  uint32_t Position() const { return position_; }
  void Truncate();
  void Close();

 private:
  RecordFile(int fd, size_t record_size);
  void RequireOpen() const;

  int fd_ = -1;
  size_t record_size_ = 0;
  uint32_t position_ = 0;
};

}  // namespace vtr
