/*
 * Sends a test's file operations to the disk or to the memory file system, as chosen at
 * construction. Both exist in either case, and the memory one is given the temporary folder's
 * path, so the same paths serve both.
 */
#include "support/test_folder.h"

#include <gtest/gtest.h>

namespace vtr::testing {

// Relies on dir_ being declared before memory_, which takes its path here.
TestFolder::TestFolder(Storage storage) : storage_(storage), memory_(dir_.path()) {}

FileSystem& TestFolder::files() {
  if (storage_ == Storage::kMemory) return memory_;
  return disk_;
}

MemoryFileSystem& TestFolder::memory() {
  EXPECT_EQ(storage_, Storage::kMemory) << "the files are on the disk";
  return memory_;
}

void TestFolder::WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  if (storage_ == Storage::kMemory) {
    memory_.SetFile(path, bytes);
  } else {
    WriteFileBytes(path, bytes);
  }
}

std::vector<uint8_t> TestFolder::ReadBytes(const std::filesystem::path& path) const {
  if (storage_ == Storage::kMemory) return memory_.FileBytes(path);
  return ReadFileBytes(path);
}

bool TestFolder::Exists(const std::filesystem::path& path) const {
  if (storage_ == Storage::kMemory) return memory_.HasFile(path) || memory_.HasFolder(path);
  return std::filesystem::exists(path);
}

void TestFolder::Link(const std::filesystem::path& path, const std::filesystem::path& target) {
  if (storage_ == Storage::kMemory) {
    memory_.AddLink(path, target);
  } else {
    // create_symlink fails when the name is taken, so the old entry goes first; a missing one is
    // no error for remove.
    std::filesystem::remove(path);
    std::filesystem::create_symlink(target, path);
  }
}

}  // namespace vtr::testing
