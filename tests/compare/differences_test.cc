// The comparator's own logic: where two streams or two folders first differ, and what it shows.
#include "compare/differences.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "scratch_folder.h"

namespace vtr::compare {
namespace {

namespace fs = std::filesystem;

// Missing parent folders are made first, so a nested name such as "NODE1/DOOR32.SYS" works in an
// empty scratch folder. The stream is a temporary that closes at the end of the statement, so the
// bytes are in the file before CompareFolders reads it.
void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// The row of a printed screen, as the description shows it: marker, number, the 80 cells.
std::string PrintedRow(bool marked, int row, const std::string& cells) {
  char number[16];
  std::snprintf(number, sizeof number, "%s %2d |", marked ? ">>" : "  ", row);
  // The padding counts bytes, so cells must be plain ASCII of at most 80 characters: a longer
  // string would wrap the unsigned subtraction, and a multi-byte glyph would leave the row short.
  return "  " + std::string(number) + cells + std::string(80 - cells.size(), ' ') + "|";
}

TEST(StreamDifference, IsTheFirstByteThatDiffersOrTheEndOfTheShorterStream) {
  EXPECT_EQ(FirstDifference("abc", "abc"), std::nullopt);
  EXPECT_EQ(FirstDifference("", ""), std::nullopt);
  EXPECT_EQ(FirstDifference("abcd", "abXd"), 2u);
  // Where one stream is the beginning of the other, the answer is the shorter length, whichever
  // side is cut short: 3 both here and with the arguments swapped.
  EXPECT_EQ(FirstDifference("abc", "abcdef"), 3u);
  EXPECT_EQ(FirstDifference("abcdef", "abc"), 3u);
  // The lengths are given because a plain literal would end at its NUL. The differing byte lies
  // behind that NUL, so a comparison that stopped there would miss it.
  EXPECT_EQ(FirstDifference(std::string("a\0b", 3), std::string("a\0c", 3)), 2u);
}

TEST(StreamDifference, ShowsBothScreensAsTheyStandOnceTheDifferingByteHasCome) {
  // The escapes clear the screen and put the texts at row 1, column 1 and row 3, column 5, hence
  // the four blanks before "Hello, w" in the expected rows.
  const std::string start = "\x1b[2J\x1b[1;1HTop line\x1b[3;5HHello, w";
  const std::string base = start + "orld\x1b[10;1HLater text";
  const std::string work = start + "urld\x1b[10;1HLater text";
  const size_t offset = start.size();
  ASSERT_EQ(FirstDifference(base, work), offset);

  const std::string shown = DescribeStreamDifference(base, work, offset);
  EXPECT_NE(shown.find("first difference at byte " + std::to_string(offset)), std::string::npos)
      << shown;
  // Each side's row 3 up to the differing glyph, marked; row 1 alike on both, unmarked; what
  // follows the differing byte is not on either screen yet.
  const size_t base_screen = shown.find("base screen once byte " + std::to_string(offset));
  const size_t work_screen = shown.find("work screen once byte " + std::to_string(offset));
  // These must stop the test: substr below throws if it is given npos as a start.
  ASSERT_NE(base_screen, std::string::npos) << shown;
  ASSERT_NE(work_screen, std::string::npos) << shown;
  ASSERT_LT(base_screen, work_screen);
  // Cutting the text at the second heading keeps a row found on one side from satisfying the check
  // for the other.
  const std::string base_part = shown.substr(base_screen, work_screen - base_screen);
  const std::string work_part = shown.substr(work_screen);
  EXPECT_NE(base_part.find(PrintedRow(true, 3, "    Hello, wo")), std::string::npos) << shown;
  EXPECT_NE(work_part.find(PrintedRow(true, 3, "    Hello, wu")), std::string::npos) << shown;
  EXPECT_NE(base_part.find(PrintedRow(false, 1, "Top line")), std::string::npos) << shown;
  EXPECT_NE(work_part.find(PrintedRow(false, 1, "Top line")), std::string::npos) << shown;
  // The byte listing is cut off before the search because it goes on past the offset and may hold
  // the later text.
  const std::string screens = shown.substr(0, shown.find("base bytes:"));
  EXPECT_EQ(screens.find("Later text"), std::string::npos) << shown;
  // The bytes around the offset, the differing one in brackets, escapes written out.
  EXPECT_NE(shown.find("Hello, w[o]rld\\e[10;1H"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Hello, w[u]rld\\e[10;1H"), std::string::npos) << shown;
}

TEST(StreamDifference, ShowsCodePage437GlyphsAsATerminalDrawsThem) {
  // A box corner and a card suit of code page 437.
  const std::vector<std::string> rows = ScreenRows("\x1b[2;3H\xda\x03");
  ASSERT_EQ(rows.size(), 25u);
  // The cursor was sent to row 2, column 3, which is index 1 after two blanks. Two glyphs and 76
  // blanks fill the 80 cells; 0x03 has to be drawn although it is a control code.
  EXPECT_EQ(rows[1], "  ┌♥" + std::string(76, ' '));
  EXPECT_EQ(rows[0], std::string(80, ' '));
}

TEST(FolderDifference, IdenticalFoldersCompareEqual) {
  ScratchFolder base, work;
  for (const fs::path& folder : {base.path(), work.path()}) {
    Write(folder / "SETUP.VTR", std::string(14132, '\x07'));
    Write(folder / "GAMBLERS.VTR", "gambler");
    Write(folder / "NODE1/DOOR32.SYS", "drop file");
  }
  FolderComparison compared = CompareFolders(base.path(), work.path());
  // A path present on both sides counts once, and files in subfolders count too: 3, not 6.
  EXPECT_EQ(compared.files, 3u);
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(compared.differences.empty()) << compared.differences.front();
  EXPECT_TRUE(compared.not_compared.empty());
}

TEST(FolderDifference, OneChangedByteIsFoundAtItsOffsetWithTheBytesAroundIt) {
  ScratchFolder base, work;
  std::string bytes(4000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
  Write(base.path() / "GAMBLERS.VTR", bytes);
  Write(base.path() / "USERS.DAT", "same");
  bytes[1234] = '\x5a';
  Write(work.path() / "GAMBLERS.VTR", bytes);
  Write(work.path() / "USERS.DAT", "same");

  FolderComparison compared = CompareFolders(base.path(), work.path());
  // The count covers equal files as well: USERS.DAT is one of the two but adds no difference.
  EXPECT_EQ(compared.files, 2u);
  ASSERT_EQ(compared.differences.size(), 1u);
  const std::string& shown = compared.differences[0];
  EXPECT_NE(shown.find("GAMBLERS.VTR: first difference at offset 1234 (0x4D2)"), std::string::npos)
      << shown;
  // 1234 % 251 = 230 (0xE6) before, 0x5A after, on the line that starts at 0x4D0.
  EXPECT_NE(shown.find("000004D0  E4  E5 [E6]"), std::string::npos) << shown;
  EXPECT_NE(shown.find("000004D0  E4  E5 [5A]"), std::string::npos) << shown;
}

TEST(FolderDifference, AFileOnOneSideOnlyOrCutShortDiffers) {
  ScratchFolder base, work;
  Write(base.path() / "PROG_ERR.LOG", "error");
  Write(base.path() / "JOURNAL.VTR", "abcdef");
  Write(work.path() / "JOURNAL.VTR", "abc");
  Write(work.path() / "VISITS.LOG", "visit");

  FolderComparison compared = CompareFolders(base.path(), work.path());
  EXPECT_EQ(compared.files, 3u);
  // The entries come in order of name, not grouped by side, and the indexes below rely on that.
  ASSERT_EQ(compared.differences.size(), 3u);
  EXPECT_NE(compared.differences[0].find("JOURNAL.VTR: first difference at offset 3"),
            std::string::npos)
      << compared.differences[0];
  EXPECT_NE(compared.differences[0].find("base 6 bytes, work 3 bytes"), std::string::npos);
  EXPECT_NE(compared.differences[1].find("PROG_ERR.LOG: only in base"), std::string::npos);
  EXPECT_NE(compared.differences[2].find("VISITS.LOG: only in work"), std::string::npos);
}

TEST(FolderDifference, ASocketIsLeftOutAndSaidSo) {
  ScratchFolder base, work;
  for (const fs::path& folder : {base.path(), work.path()}) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (folder / "watch-node1.sock").string();
    // sun_path is a short fixed array, so a long temporary folder could overflow it. The strict
    // comparison leaves room for the closing NUL.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    // Binding is what creates the socket's entry in the folder. Closing the descriptor does not
    // remove it, so it is still there for the comparison.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
  }
  FolderComparison compared = CompareFolders(base.path(), work.path());
  EXPECT_EQ(compared.files, 0u);
  EXPECT_TRUE(compared.differences.empty());
  // Both folders hold the socket, yet it is reported once, and it stays out of the file count.
  ASSERT_EQ(compared.not_compared.size(), 1u);
  EXPECT_NE(compared.not_compared[0].find("watch-node1.sock (a socket"), std::string::npos);
}

}  // namespace
}  // namespace vtr::compare
