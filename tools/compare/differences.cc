/*
 * Finds where two streams or two door folders first part and describes that place in readable
 * text. A stream difference is shown by replaying both streams into a shadow screen up to the
 * differing byte and printing the two screens and the bytes around it; a file difference is shown
 * as hex lines. CompareFolders lists both folders, pairs the entries by their path inside and
 * compares the contents of regular files. Offsets count from 0 and come from FirstDifference, so
 * they lie at most at the end of the shorter input, which the printing functions rely on.
 */
#include "compare/differences.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "platform/screen/shadow_screen.h"
#include "platform/terminal/charset.h"

namespace vtr::compare {
namespace {

namespace fs = std::filesystem;

constexpr size_t kBytesAround = 24;
constexpr size_t kHexLine = 16;

}  // namespace

// Keeps printable ASCII and escapes the rest, so an escape character followed by "[2J" shows as
// \e[2J and the byte B0 as \xB0. A backslash is doubled, or text that holds \e could not be told
// from a real escape character.
std::string EscapedBytes(std::string_view bytes) {
  std::string shown;
  // Unsigned, so bytes above 127 do not turn negative where plain char is signed.
  for (unsigned char c : bytes) {
    if (c == '\\') {
      shown += "\\\\";
    } else if (c == 0x1b) {
      shown += "\\e";
    } else if (c < 32 || c >= 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

namespace {

// The bytes before the offset, the byte there in brackets, and the bytes after it.
std::string BytesAround(std::string_view stream, size_t offset) {
  // The test keeps the unsigned subtraction from wrapping: offset 100 starts at 76, offset 10
  // starts at 0.
  size_t from = offset > kBytesAround ? offset - kBytesAround : 0;
  std::string shown = EscapedBytes(stream.substr(from, offset - from));
  // The offset equals the size when this stream is the beginning of the other one; there is no
  // byte to bracket then.
  if (offset < stream.size()) {
    shown += "[" + EscapedBytes(stream.substr(offset, 1)) + "]";
    shown += EscapedBytes(stream.substr(offset + 1, kBytesAround));
  } else {
    shown += "[end]";
  }
  return shown;
}

struct Screen {
  std::vector<std::string> rows;
  int cursor_row = 1;
  int cursor_column = 1;
};

// Replays from the first byte, because the screen depends on the cursor moves and attributes that
// came before.
Screen ScreenAfter(std::string_view stream) {
  ShadowScreen screen(WrapStyle::kModernTerminal);
  screen.Feed(stream);
  Screen shown;
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    shown.rows.push_back(ScreenRowText(screen, row));
  }
  shown.cursor_row = screen.cursor_row();
  shown.cursor_column = screen.cursor_column();
  return shown;
}

void PrintScreen(std::ostringstream& out, const char* side, size_t offset, const Screen& screen,
                 const Screen& other) {
  out << "  " << side << " screen once byte " << offset << " has come (cursor at row "
      << screen.cursor_row << ", column " << screen.cursor_column << "):\n";
  out << "        +" << std::string(ShadowScreen::kColumns, '-') << "+\n";
  for (size_t row = 0; row < screen.rows.size(); ++row) {
    // The number takes six characters and two spaces go before it, which puts the row's bar under
    // the plus sign of the border. Rows whose text differs from the other side get ">>"; a
    // difference in colour alone does not mark a row.
    char number[32];
    std::snprintf(number, sizeof number, "%s %2zu ",
                  screen.rows[row] != other.rows[row] ? ">>" : "  ", row + 1);
    out << "  " << number << "|" << screen.rows[row] << "|\n";
  }
  out << "        +" << std::string(ShadowScreen::kColumns, '-') << "+\n";
}

std::string HexLines(std::string_view bytes, size_t offset) {
  std::ostringstream out;
  size_t first_line = offset / kHexLine;
  size_t from = (first_line > 0 ? first_line - 1 : 0) * kHexLine;
  size_t to = std::min(bytes.size(), (first_line + 2) * kHexLine);
  for (size_t line = from; line < to; line += kHexLine) {
    char address[32];
    std::snprintf(address, sizeof address, "%08zX ", line);
    out << "    " << address;
    for (size_t i = line; i < line + kHexLine && i < bytes.size(); ++i) {
      char hex[16];
      std::snprintf(hex, sizeof hex, i == offset ? "[%02X]" : " %02X ",
                    static_cast<unsigned char>(bytes[i]));
      out << hex;
    }
    out << "\n";
  }
  // With an offset from FirstDifference this is reached only for an empty file. A longer file that
  // ends right at the offset shows its last lines without a bracketed byte.
  if (to <= from) out << "    (no byte there: the file ends before)\n";
  return out.str();
}

}  // namespace

std::string ScreenRowText(const ShadowScreen& screen, int row) {
  std::string text;
  for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
    // A cell holding character 0 is shown as a space. Each cell adds one character, though it may
    // take several bytes in UTF-8, so the text's size in bytes is not its width.
    uint8_t glyph = screen.At({column, row}).character;
    AppendUtf8(glyph == 0 ? U' ' : Cp437ToUnicode(glyph), text);
  }
  return text;
}

std::optional<size_t> FirstDifference(std::string_view base, std::string_view work) {
  // The form with both ends stops at the shorter input: "abc" against "abcd" gives 3, the size of
  // the shorter one. Only equal inputs of equal length give no offset.
  auto [in_base, in_work] = std::mismatch(base.begin(), base.end(), work.begin(), work.end());
  if (in_base == base.end() && in_work == work.end()) return std::nullopt;
  return static_cast<size_t>(in_base - base.begin());
}

std::vector<std::string> ScreenRows(std::string_view stream) { return ScreenAfter(stream).rows; }

std::string DescribeStreamDifference(std::string_view base, std::string_view work, size_t offset) {
  std::ostringstream out;
  out << "  first difference at byte " << offset << " (base " << base.size() << " bytes, work "
      << work.size() << " bytes)\n";
  // One more than the offset, so the differing byte itself is taken in; substr stops at the end of
  // a shorter stream. The screens can still look alike, for instance in the middle of an escape
  // sequence, and then the byte lines below tell the difference.
  Screen base_screen = ScreenAfter(base.substr(0, offset + 1));
  Screen work_screen = ScreenAfter(work.substr(0, offset + 1));
  PrintScreen(out, "base", offset, base_screen, work_screen);
  PrintScreen(out, "work", offset, work_screen, base_screen);
  out << "  base bytes: " << BytesAround(base, offset) << "\n";
  out << "  work bytes: " << BytesAround(work, offset) << "\n";
  return out.str();
}

std::string DescribeFileDifference(const std::string& name, std::string_view base,
                                   std::string_view work, size_t offset) {
  std::ostringstream out;
  char at[32];
  std::snprintf(at, sizeof at, "0x%zX", offset);
  out << "  " << name << ": first difference at offset " << offset << " (" << at << "); base "
      << base.size() << " bytes, work " << work.size() << " bytes\n";
  out << "   base:\n" << HexLines(base, offset);
  out << "   work:\n" << HexLines(work, offset);
  return out.str();
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

// Every entry below the folder by its path inside, with whether it is a regular file.
std::map<std::string, fs::file_status> Entries(const fs::path& folder) {
  std::map<std::string, fs::file_status> entries;
  // With the error code, a folder that cannot be opened gives an empty map instead of an
  // exception.
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    // Does not follow a symbolic link, so the link is listed as a link and not as what it points
    // to.
    fs::file_status status = it->symlink_status();
    // Folders appear only through the entries inside them, so an empty folder on one side is no
    // difference.
    if (fs::is_directory(status)) continue;
    entries[fs::relative(it->path(), folder).generic_string()] = status;
  }
  return entries;
}

const char* KindOf(const fs::file_status& status) {
  switch (status.type()) {
    case fs::file_type::symlink:
      return "a symbolic link";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::fifo:
      return "a named pipe";
    default:
      return "no regular file";
  }
}

}  // namespace

FolderComparison CompareFolders(const fs::path& base, const fs::path& work) {
  FolderComparison result;
  std::map<std::string, fs::file_status> base_entries = Entries(base);
  std::map<std::string, fs::file_status> work_entries = Entries(work);
  // The map is sorted by name, so the report's order does not depend on the order in which the
  // file system lists entries.
  std::map<std::string, int> names;  // 1 base only, 2 work only, 3 both
  for (const auto& [name, status] : base_entries) names[name] |= 1;
  for (const auto& [name, status] : work_entries) names[name] |= 2;
  for (const auto& [name, sides] : names) {
    ++result.files;
    // A name on one side counts as a file and as a difference, whatever its kind.
    if (sides != 3) {
      result.differences.push_back("  " + name + ": only in " + (sides == 1 ? "base" : "work") +
                                   "\n");
      continue;
    }
    const fs::file_status& in_base = base_entries[name];
    const fs::file_status& in_work = work_entries[name];
    if (!fs::is_regular_file(in_base) || !fs::is_regular_file(in_work)) {
      // Takes back the count from above, so files that are not compared do not enter the total.
      --result.files;
      result.not_compared.push_back(name + " (" +
                                    KindOf(fs::is_regular_file(in_base) ? in_work : in_base) +
                                    ": its contents are no file's bytes)");
      continue;
    }
    std::string base_bytes = FileBytes(base / name);
    std::string work_bytes = FileBytes(work / name);
    if (std::optional<size_t> offset = FirstDifference(base_bytes, work_bytes)) {
      result.differences.push_back(DescribeFileDifference(name, base_bytes, work_bytes, *offset));
    }
  }
  return result;
}

}  // namespace vtr::compare
