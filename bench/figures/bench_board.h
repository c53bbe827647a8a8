#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace vtr::bench {

// The caller of every measured visit: the last user of the BBS and the last gambler.
inline constexpr const char* kCaller = "THE LAST CALLER";

// An installation to measure on: the shipped SETUP.VTR, a BBS user file of `users` users with its
// configuration, and as many gamblers, the caller last in both files.
void WriteBenchBoard(const std::filesystem::path& folder, size_t users);

// The bytes of the two files a login searches.
uint64_t SearchedBytes(const std::filesystem::path& folder);

}  // namespace vtr::bench
