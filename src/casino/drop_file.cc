/*
 * Decides whether a typed name may be used by comparing it with the name in the node's drop file.
 * The node number selects a path from the setup, the file's text is split into lines, and two of
 * them form the name. No configured path lets every name through, while a configured file that
 * yields no name refuses them all.
 */
#include "casino/drop_file.h"

#include <vector>

#include "common/text.h"

namespace vtr {

namespace {

constexpr size_t kFirstNameLine = 7;
constexpr size_t kLastNameLine = 8;
// A drop file is a few hundred bytes; anything far larger is not one.
constexpr size_t kMaxDropFileSize = 64 * 1024;

// The result is a view into `text`, so it must not outlive it.
std::string_view Trim(std::string_view text) {
  const char* blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// Lines end in CR LF or LF; a last line without a line end counts too.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // Steps past the line end; without a final LF this passes the text's size and ends the loop.
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::optional<std::filesystem::path> DropFileFor(const Visit& visit) {
  // Keeps the index below within 0 to 3.
  if (visit.NodeNumber < 1 || visit.NodeNumber > 4) return std::nullopt;
  std::string_view path = Trim(visit.setup.DropFilePath[visit.NodeNumber - 1]);
  if (path.empty()) return std::nullopt;
  return visit.BbsFile(std::string(path));
}

std::optional<std::string> ReadDropFileName(FileSystem& files, const std::filesystem::path& path) {
  FileSystem::Opened opened = files.Open(path, OpenMode::kRead);
  if (!opened.file) return std::nullopt;
  // The extra byte tells a file of exactly the limit from a longer one, which is refused below.
  std::vector<uint8_t> bytes(kMaxDropFileSize + 1);
  IoResult read = ReadFully(*opened.file, 0, bytes);
  opened.file->Close();  // read only: nothing can be lost on closing
  if (read.error != 0 || read.bytes > kMaxDropFileSize) return std::nullopt;
  std::string text(bytes.begin(), bytes.begin() + std::ptrdiff_t(read.bytes));
  std::vector<std::string> lines = SplitLines(text);
  if (lines.size() < kLastNameLine) return std::nullopt;
  std::string name = std::string(Trim(lines[kFirstNameLine - 1])) + " " +
                     std::string(Trim(lines[kLastNameLine - 1]));
  // Trimming again drops the joining space when either part is blank.
  return UpperCase(Trim(name));
}

bool CallerMayUseName(const Visit& visit, std::string_view name) {
  std::optional<std::filesystem::path> drop_file = DropFileFor(visit);
  if (!drop_file) return true;
  std::optional<std::string> logged_in = ReadDropFileName(visit.files, *drop_file);
  // The match is exact, so `name` must already be in upper case.
  return logged_in && !logged_in->empty() && *logged_in == name;
}

}  // namespace vtr
