/*
 * Puts a counting layer between the code under test and another file system. Open passes the
 * request on and wraps an opened file in a handle that counts some of the calls and hands every
 * result back unchanged. Handles on files of the same name share one set of counts, whichever
 * folder they came from.
 */
#include "support/counting_file_system.h"

namespace vtr::testing {

// Owns the wrapped file but only refers to the counts, so the CountingFileSystem must outlive its
// handles.
class CountingFileSystem::Handle final : public FileHandle {
 public:
  Handle(std::unique_ptr<FileHandle> file, CountingFileSystem& counts, DiskCalls& calls)
      : file_(std::move(file)), counts_(counts), calls_(calls) {}
  IoResult ReadAt(uint64_t offset, std::span<uint8_t> bytes) override {
    ++counts_.reads;
    ++calls_.reads;
    return file_->ReadAt(offset, bytes);
  }
  IoResult WriteAt(uint64_t offset, std::span<const uint8_t> bytes) override {
    ++calls_.writes;
    return file_->WriteAt(offset, bytes);
  }
  int Size(uint64_t& bytes) override {
    ++counts_.size_lookups;
    ++calls_.size_lookups;
    return file_->Size(bytes);
  }
  int Truncate(uint64_t length) override { return file_->Truncate(length); }
  int Lock(uint64_t offset, uint64_t length) override { return file_->Lock(offset, length); }
  int TryLock(uint64_t offset, uint64_t length) override {
    ++calls_.lock_tries;
    const int error = file_->TryLock(offset, length);
    // A refused try counts in both fields: two tries with one refusal give lock_tries 2 and
    // failed_lock_tries 1.
    if (error != 0) ++calls_.failed_lock_tries;
    return error;
  }
  int Unlock(uint64_t offset, uint64_t length) override { return file_->Unlock(offset, length); }
  int Sync() override {
    ++calls_.syncs;
    return file_->Sync();
  }
  int Close() override { return file_->Close(); }

 private:
  std::unique_ptr<FileHandle> file_;
  CountingFileSystem& counts_;
  DiskCalls& calls_;
};

FileSystem::Opened CountingFileSystem::Open(const std::filesystem::path& path, OpenMode mode,
                                            Links links) {
  Opened opened = files_.Open(path, mode, links);
  if (opened.file) {
    // std::map keeps its elements in place, so the handle may hold on to its file's counts.
    DiskCalls& calls = by_name_[path.filename().string()];
    opened.file = std::make_unique<Handle>(std::move(opened.file), *this, calls);
  }
  return opened;
}

DiskCalls CountingFileSystem::Of(const std::string& file_name) const {
  // Looks up without operator[], which would add an entry; a name never opened gives zeros.
  auto calls = by_name_.find(file_name);
  return calls == by_name_.end() ? DiskCalls{} : calls->second;
}

}  // namespace vtr::testing
