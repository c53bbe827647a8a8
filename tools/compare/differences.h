#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/shadow_screen.h"

namespace vtr::compare {

// Where two byte strings first differ (the length of the shorter one when it is the other's
// start); nothing when they are the same.
std::optional<size_t> FirstDifference(std::string_view base, std::string_view work);

// One row of the screen in UTF-8, each cell's code page 437 glyph (a NUL cell as a blank).
std::string ScreenRowText(const ShadowScreen& screen, int row);

// The 25 rows of 80 characters (UTF-8) that a terminal of 80 x 25 shows after the bytes.
std::vector<std::string> ScreenRows(std::string_view stream);

// Two streams that first differ at `offset`: the offset, what each terminal shows once the byte
// there has come (rows that differ marked), and the bytes around it.
std::string DescribeStreamDifference(std::string_view base, std::string_view work, size_t offset);

// Two files that first differ at `offset`: the offset, the sizes and the bytes around it in hex.
std::string DescribeFileDifference(const std::string& name, std::string_view base,
                                   std::string_view work, size_t offset);

// Two folders compared file by file (every regular file below them, by its path inside).
struct FolderComparison {
  size_t files = 0;                       // paths found on either side
  std::vector<std::string> differences;   // one description per path that differs
  std::vector<std::string> not_compared;  // what is no regular file, and why it is left out
};
FolderComparison CompareFolders(const std::filesystem::path& base,
                                const std::filesystem::path& work);

// Bytes as C writes them in a string: printable ASCII as it is, ESC as \\e, others in hex.
std::string EscapedBytes(std::string_view bytes);

// The bytes of a file; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& file);

}  // namespace vtr::compare
