/*
 * Keeps a disk in memory: a map leads from absolute paths to shared File objects, and the handles
 * that Open gives out work on those same objects, so bytes, locks and counters are common to them.
 * Paths go through Absolute first, because the maps and the faults compare them exactly. An
 * operation that can be made to fail calls Meet before it touches the bytes; a write is then cut
 * by TransferLimit and Writable, and NoteWrite checks it against the locks. Handles refer back to
 * the file system, which must outlive them.
 */
#include "support/memory_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace vtr::testing {
namespace {

constexpr uint64_t kToTheEnd = UINT64_MAX;

// Length 0 reaches to the end, and so does a length that would overflow: offset UINT64_MAX - 5
// with length 10 gives kToTheEnd instead of wrapping round to a small number.
uint64_t EndOf(uint64_t offset, uint64_t length) {
  return length == 0 || length > kToTheEnd - offset ? kToTheEnd : offset + length;
}

// Whether the ranges together cover [begin, end).
template <typename Ranges>
bool Covered(Ranges ranges, uint64_t begin, uint64_t end) {
  // Sorted, one pass is enough: `begin` moves up to the first byte not yet covered. With [0, 10)
  // and [10, 20), asking for [5, 15) moves it from 5 to 10 to 20, and all is covered; were the
  // second range [12, 20), the gap at 10 would end the search. An empty [begin, end) is covered
  // even without ranges.
  std::sort(ranges.begin(), ranges.end(),
            [](const auto& a, const auto& b) { return a.begin < b.begin; });
  for (const auto& range : ranges) {
    if (begin >= end) break;
    if (range.begin > begin) return false;
    begin = std::max(begin, range.end);
  }
  return begin >= end;
}

// Whether any of the ranges meets [begin, end).
template <typename Ranges>
bool Overlapped(const Ranges& ranges, uint64_t begin, uint64_t end) {
  // The ends are exclusive, so [0, 10) does not meet [10, 20).
  return std::any_of(ranges.begin(), ranges.end(),
                     [&](const auto& range) { return range.begin < end && begin < range.end; });
}

// The ranges without [begin, end).
template <typename Ranges>
Ranges Without(const Ranges& ranges, uint64_t begin, uint64_t end) {
  Ranges left;
  for (const auto& range : ranges) {
    if (range.end <= begin || range.begin >= end) {
      left.push_back(range);
      continue;
    }
    // A cut in the middle leaves both ends: [0, 100) without [40, 60) becomes [0, 40) and [60,
    // 100).
    if (range.begin < begin) left.push_back({range.begin, begin});
    if (range.end > end) left.push_back({end, range.end});
  }
  return left;
}

}  // namespace

// An open file. It shares ownership of the File, so it goes on working on the same bytes after the
// file is removed or renamed. Its path_ stays the one found at opening, links followed, and faults
// and transfer limits are looked up by that path.
class MemoryFileSystem::Handle final : public FileHandle {
 public:
  Handle(MemoryFileSystem& files, std::filesystem::path path, std::shared_ptr<File> file,
         OpenMode mode)
      : files_(files), path_(std::move(path)), file_(std::move(file)), mode_(mode) {
    ++files_.open_files_;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  // Dropping an open handle releases the locks as Close does, but meets no kClose fault, since a
  // destructor has no error to return.
  ~Handle() override {
    if (!file_) return;
    file_->locks.clear();
    --files_.open_files_;
  }

  IoResult ReadAt(uint64_t offset, std::span<uint8_t> bytes) override {
    if (!file_ || mode_ == OpenMode::kAppend) return {0, EBADF};
    if (int error = files_.Meet(FileOperation::kRead, path_)) return {0, error};
    const std::vector<uint8_t>& data = file_->bytes;
    // At or past the end a read moves nothing and reports no error. The size is looked at after
    // Meet, whose change may just have shrunk the file.
    if (offset >= data.size()) return {0, 0};
    size_t count = std::min<uint64_t>(bytes.size(), data.size() - offset);
    count = files_.TransferLimit(path_, count);
    std::copy_n(data.begin() + std::ptrdiff_t(offset), count, bytes.begin());
    return {count, 0};
  }

  IoResult WriteAt(uint64_t offset, std::span<const uint8_t> bytes) override {
    if (!file_ || mode_ == OpenMode::kRead) return {0, EBADF};
    if (int error = files_.Meet(FileOperation::kWrite, path_)) return {0, error};
    std::vector<uint8_t>& data = file_->bytes;
    // Taken after Meet, so an append lands behind whatever a pending change has added.
    if (mode_ == OpenMode::kAppend) offset = data.size();
    size_t count = files_.Writable(*file_, offset, files_.TransferLimit(path_, bytes.size()));
    if (count == 0 && !bytes.empty()) return {0, ENOSPC};
    // A write that starts past the end fills the gap with zeros.
    if (offset + count > data.size()) data.resize(offset + count, 0);
    std::copy_n(bytes.begin(), count, data.begin() + std::ptrdiff_t(offset));
    NoteWrite(offset, offset + count);
    return {count, 0};
  }

  int Size(uint64_t& bytes) override {
    if (!file_) return EBADF;
    if (int error = files_.Meet(FileOperation::kSize, path_)) return error;
    bytes = file_->bytes.size();
    return 0;
  }

  int Truncate(uint64_t length) override {
    if (!file_ || mode_ == OpenMode::kRead) return EBADF;
    if (int error = files_.Meet(FileOperation::kTruncate, path_)) return error;
    uint64_t before = file_->bytes.size();
    file_->bytes.resize(length, 0);
    // All bytes from the shorter length on count as changed: cutting 100 bytes to 40 needs a lock
    // from 40 to the end, and one on [40, 100) is not enough.
    if (before != length) NoteWrite(std::min<uint64_t>(before, length), kToTheEnd);
    return 0;
  }

  int Lock(uint64_t offset, uint64_t length) override {
    if (!file_ || mode_ == OpenMode::kRead) return EBADF;  // a write lock needs a writable file
    if (int error = files_.Meet(FileOperation::kLock, path_)) return error;
    // Another node keeps it beyond the bounded wait.
    if (Overlapped(file_->other_node_locks, offset, EndOf(offset, length))) return ETIMEDOUT;
    // This node's own locks are not checked, so overlapping ones pile up as separate ranges;
    // Covered joins them and Without cuts them all.
    file_->locks.push_back({offset, EndOf(offset, length)});
    return 0;
  }

  int TryLock(uint64_t offset, uint64_t length) override {
    if (!file_ || mode_ == OpenMode::kRead) return EBADF;
    // Meet is not called here: kLock faults and changes act on Lock alone.
    if (Overlapped(file_->other_node_locks, offset, EndOf(offset, length))) return EAGAIN;
    file_->locks.push_back({offset, EndOf(offset, length)});
    return 0;
  }

  int Unlock(uint64_t offset, uint64_t length) override {
    if (!file_) return EBADF;
    // The locks belong to the file, so this also releases what another handle locked. A range that
    // was not locked is no error.
    file_->locks = Without(file_->locks, offset, EndOf(offset, length));
    return 0;
  }

  int Sync() override {
    if (!file_) return EBADF;
    // A failed sync returns before the copy, and the durable bytes stay those of the last good
    // one.
    if (int error = files_.Meet(FileOperation::kSync, path_)) return error;
    file_->durable = file_->bytes;
    return 0;
  }

  int Close() override {
    if (!file_) return EBADF;
    // The error is only reported; the handle closes all the same. A second Close gives EBADF, and
    // the destructor then finds no file, so open_files_ goes down once.
    int error = files_.Meet(FileOperation::kClose, path_);
    file_->locks.clear();  // as fcntl: any close releases the process's locks on the file
    file_.reset();
    --files_.open_files_;
    return error;
  }

 private:
  // Adds one for a whole write, however many of its bytes lie outside the locks. A write of no
  // bytes is an empty range and adds nothing.
  void NoteWrite(uint64_t begin, uint64_t end) {
    if (!Covered(file_->locks, begin, end)) ++file_->writes_outside_locks;
  }

  MemoryFileSystem& files_;
  std::filesystem::path path_;
  std::shared_ptr<File> file_;  // empty once closed
  OpenMode mode_;
};

MemoryFileSystem::MemoryFileSystem(std::filesystem::path current_folder)
    : current_folder_(std::filesystem::path("/") / current_folder) {
  // With the root put in front, "casino" and "/casino" both end up as "/casino".
  current_folder_ = Absolute(current_folder_);
  AddFolder(current_folder_);
}

MemoryFileSystem::~MemoryFileSystem() = default;

// Gives a path one spelling. An absolute path replaces the current folder; from "/casino", "../x"
// becomes "/x", and "data/" loses the empty last part its slash leaves. Links are not followed
// here.
std::filesystem::path MemoryFileSystem::Absolute(const std::filesystem::path& path) const {
  std::filesystem::path absolute = (current_folder_ / path).lexically_normal();
  if (!absolute.has_filename() && absolute != absolute.root_path()) {
    absolute = absolute.parent_path();
  }
  return absolute;
}

void MemoryFileSystem::AddFolder(const std::filesystem::path& path) {
  for (std::filesystem::path folder = Absolute(path);; folder = folder.parent_path()) {
    folders_.insert(folder);
    // The root is its own parent, so without this stop the loop would not end.
    if (folder == folder.root_path()) break;
  }
}

void MemoryFileSystem::SetFile(const std::filesystem::path& path, std::vector<uint8_t> bytes) {
  std::filesystem::path absolute = Absolute(path);
  AddFolder(absolute.parent_path());
  std::shared_ptr<File>& file = files_[absolute];
  // A File already there is kept, so open handles see the new bytes, and its locks and write count
  // stay.
  if (!file) file = std::make_shared<File>();
  file->bytes = std::move(bytes);
  file->durable = file->bytes;
}

bool MemoryFileSystem::HasFile(const std::filesystem::path& path) const {
  return files_.contains(Absolute(path));
}

const MemoryFileSystem::File* MemoryFileSystem::Find(const std::filesystem::path& path) const {
  auto found = files_.find(Absolute(path));
  if (found == files_.end()) {
    // Marks the test as failed without ending it, so callers must handle the null pointer.
    ADD_FAILURE() << "no file " << path;
    return nullptr;
  }
  return found->second.get();
}

std::vector<uint8_t> MemoryFileSystem::FileBytes(const std::filesystem::path& path) const {
  const File* file = Find(path);
  return file ? file->bytes : std::vector<uint8_t>{};
}

std::vector<uint8_t> MemoryFileSystem::DurableBytes(const std::filesystem::path& path) const {
  const File* file = Find(path);
  return file ? file->durable : std::vector<uint8_t>{};
}

bool MemoryFileSystem::IsLocked(const std::filesystem::path& path, uint64_t offset,
                                uint64_t length) const {
  const File* file = Find(path);
  return file && Covered(file->locks, offset, EndOf(offset, length));
}

void MemoryFileSystem::HoldLockOnOtherNode(const std::filesystem::path& path, uint64_t offset,
                                           uint64_t length) {
  auto found = files_.find(Absolute(path));
  // On failure this returns from the function, which keeps the missing entry from being used
  // below.
  ASSERT_NE(found, files_.end()) << path;
  found->second->other_node_locks.push_back({offset, EndOf(offset, length)});
}

void MemoryFileSystem::ReleaseOtherNodeLocks(const std::filesystem::path& path) {
  auto found = files_.find(Absolute(path));
  if (found != files_.end()) found->second->other_node_locks.clear();
}

int MemoryFileSystem::WritesOutsideLocks(const std::filesystem::path& path) const {
  const File* file = Find(path);
  return file ? file->writes_outside_locks : 0;
}

void MemoryFileSystem::RemoveFile(const std::filesystem::path& path) {
  files_.erase(Absolute(path));
  // A file created later under this name is writable again.
  read_only_.erase(Absolute(path));
}

void MemoryFileSystem::MakeReadOnly(const std::filesystem::path& path) {
  read_only_.insert(Absolute(path));
}

// Stored as a total: with 100 bytes in use and 20 free the limit is 120, so removing or shortening
// a file gives room back.
void MemoryFileSystem::SetFreeSpace(uint64_t bytes) { capacity_ = UsedSpace() + bytes; }

void MemoryFileSystem::Fail(FileOperation operation, const std::filesystem::path& path, int error,
                            int after, std::optional<int> times) {
  // With `after` 2 and `times` 1, two operations pass, the third fails and the fourth passes.
  faults_.push_back({operation, Absolute(path), error, after, times});
}

void MemoryFileSystem::LimitTransfers(const std::filesystem::path& path, size_t bytes) {
  transfer_limits_[Absolute(path)] = bytes;
}

void MemoryFileSystem::BeforeNext(FileOperation operation, const std::filesystem::path& path,
                                  std::function<void(std::vector<uint8_t>&)> change) {
  changes_.push_back({operation, Absolute(path), std::move(change)});
}

int MemoryFileSystem::Meet(FileOperation operation, const std::filesystem::path& path) {
  // Takes the first match only: several changes for one operation run one at a time, in the order
  // they were set.
  auto change = std::find_if(changes_.begin(), changes_.end(), [&](const Change& pending) {
    return pending.operation == operation && pending.path == path;
  });
  if (change != changes_.end()) {
    // Taken off first: the change may set up the next one.
    auto run = std::move(change->change);
    changes_.erase(change);
    auto file = files_.find(path);
    // The change goes straight to the bytes, so it neither counts as a write outside the locks nor
    // reaches the durable bytes before a Sync. If the file is missing, the change is dropped.
    if (file != files_.end()) run(file->second->bytes);
  }
  // A fault still counting successes, or used up, lets the next one be tried. The first that fails
  // ends the search, so those after it do not count this operation.
  for (Fault& fault : faults_) {
    if (fault.operation != operation || fault.path != path) continue;
    if (fault.successes_left > 0) {
      --fault.successes_left;
    } else if (!fault.failures_left) {
      return fault.error;
    } else if (*fault.failures_left > 0) {
      --*fault.failures_left;
      return fault.error;
    }
  }
  return 0;
}

uint64_t MemoryFileSystem::UsedSpace() const {
  uint64_t used = 0;
  for (const auto& [path, file] : files_) used += file->bytes.size();
  return used;
}

size_t MemoryFileSystem::Writable(const File& file, uint64_t offset, size_t wanted) const {
  if (!capacity_) return wanted;
  uint64_t used = UsedSpace();
  uint64_t free = *capacity_ > used ? *capacity_ - used : 0;
  // Overwriting needs no new space: with 10 bytes in the file and 5 free the end is 15, so a write
  // of 8 at offset 8 moves 7.
  uint64_t end = file.bytes.size() + free;  // the file may reach this far
  if (offset >= end) return 0;
  return size_t(std::min<uint64_t>(wanted, end - offset));
}

size_t MemoryFileSystem::TransferLimit(const std::filesystem::path& path, size_t wanted) const {
  auto limit = transfer_limits_.find(path);
  return limit == transfer_limits_.end() ? wanted : std::min(wanted, limit->second);
}

void MemoryFileSystem::AddLink(const std::filesystem::path& path,
                               const std::filesystem::path& target) {
  std::filesystem::path absolute = Absolute(path);
  AddFolder(absolute.parent_path());
  // The link takes the place of a file at this path. Its target need not exist.
  files_.erase(absolute);
  links_[absolute] = (absolute.parent_path() / target).lexically_normal();
}

std::optional<std::filesystem::path> MemoryFileSystem::Resolved(
    std::filesystem::path absolute) const {
  // The system gives up after 40 links in a row.
  for (int followed = 0; followed <= 40; ++followed) {
    // A chain of 40 links still resolves, as the last round finds a plain path; a 41st link gives
    // nothing.
    auto link = links_.find(absolute);
    if (link == links_.end()) return absolute;
    absolute = link->second;
  }
  return std::nullopt;
}

FileSystem::Opened MemoryFileSystem::Open(const std::filesystem::path& path, OpenMode mode,
                                          Links links) {
  std::filesystem::path absolute = Absolute(path);
  // Met before links are followed, so a kOpen fault for a link is set on the link's own path,
  // while the handle's later operations go by the target's.
  if (int error = Meet(FileOperation::kOpen, absolute)) return {nullptr, error};
  if (links == Links::kRefuse && links_.contains(absolute)) return {nullptr, ELOOP};
  std::optional<std::filesystem::path> resolved = Resolved(absolute);
  if (!resolved) return {nullptr, ELOOP};
  absolute = *resolved;
  if (folders_.contains(absolute)) return {nullptr, EISDIR};
  std::filesystem::path folder = absolute.parent_path();
  if (files_.contains(folder)) return {nullptr, ENOTDIR};
  auto found = files_.find(absolute);
  if (found == files_.end()) {
    // The other modes create the file, but only in a folder that exists.
    if (mode == OpenMode::kRead || mode == OpenMode::kReadWrite) return {nullptr, ENOENT};
    if (!folders_.contains(folder)) return {nullptr, ENOENT};
    found = files_.emplace(absolute, std::make_shared<File>()).first;
  } else if (mode != OpenMode::kRead && read_only_.contains(absolute)) {
    return {nullptr, EACCES};
  } else if (mode == OpenMode::kCreate) {
    // The durable bytes stay until a Sync, so a power cut before it would bring the old contents
    // back.
    found->second->bytes.clear();
  }
  return {std::make_unique<Handle>(*this, absolute, found->second, mode), 0};
}

bool MemoryFileSystem::Exists(const std::filesystem::path& path) {
  // A link counts for what it leads to: one without a target, or in a loop, does not exist.
  std::optional<std::filesystem::path> resolved = Resolved(Absolute(path));
  return resolved && (HasFile(*resolved) || HasFolder(*resolved));
}

int MemoryFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  const std::filesystem::path source = Absolute(from);
  const std::filesystem::path target = Absolute(to);
  if (int error = Meet(FileOperation::kRename, source)) return error;
  auto file = files_.find(source);
  if (file == files_.end()) return links_.contains(source) ? EXDEV : ENOENT;
  if (HasFolder(target)) return EISDIR;
  // A link at the target is itself replaced; the file it led to is untouched.
  links_.erase(target);
  // Taken out before the erase, which ends the iterator, and put back last, so renaming a file to
  // its own name keeps it.
  auto moved = std::move(file->second);
  files_.erase(source);
  // A rename reaches the disk with its folder: what the file held at its last sync moves too.
  files_[target] = std::move(moved);
  return 0;
}

int MemoryFileSystem::Remove(const std::filesystem::path& path) {
  const std::filesystem::path absolute = Absolute(path);
  // Removes the link and leaves its target alone.
  if (links_.erase(absolute) > 0) return 0;
  if (files_.erase(absolute) == 0) return HasFolder(absolute) ? EISDIR : ENOENT;
  return 0;
}

bool MemoryFileSystem::HasFolder(const std::filesystem::path& path) const {
  return folders_.contains(Absolute(path));
}

bool MemoryFileSystem::IsFolder(const std::filesystem::path& path) { return HasFolder(path); }

std::optional<std::filesystem::path> MemoryFileSystem::CurrentFolder() {
  // Only this answer changes; Absolute goes on taking relative paths from current_folder_.
  if (current_folder_gone_) return std::nullopt;
  return current_folder_;
}

}  // namespace vtr::testing
