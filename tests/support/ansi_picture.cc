#include "support/ansi_picture.h"

#include <fstream>
#include <optional>
#include <stdexcept>

#include "platform/screen/ansi.h"

namespace vtr::testing {

namespace {

constexpr int kLastColumn = ShadowScreen::kColumns;
constexpr int kLastRow = ShadowScreen::kRows;

// Bytes that every ANSI renderer takes as a control, never as a glyph (SUB ends an ANSI file).
bool CarriedAsGlyph(uint8_t character) {
  return character != '\t' && character != '\n' && character != '\r' && character != 0x1a &&
         character != 0x1b;
}

// Builds the stream, sending a colour only when it changes.
class PictureStream final {
 public:
  void Glyph(const Cell& cell, Position at) {
    if (!CarriedAsGlyph(cell.character)) {
      throw std::invalid_argument("cell (" + std::to_string(at.column) + ", " +
                                  std::to_string(at.row) + ") holds control byte " +
                                  std::to_string(cell.character));
    }
    Colour(cell.attribute);
    text_ += static_cast<char>(cell.character);
  }
  void Colour(uint8_t attribute) {
    const vtr::Colour wanted = ColourOfAttribute(attribute);
    text_ += ColourChange(colour_, wanted);
    colour_ = wanted;
  }
  void Sequence(const std::string& sequence) { text_ += sequence; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::optional<vtr::Colour> colour_;
};

// A glyph in the last cell would scroll the caller's terminal at once. A blank is put there by
// erasing to the end of the row in its colour; any other glyph is drawn in column 79 and pushed
// into column 80 by inserting a blank before it, and column 79 is drawn again.
void FillLastCell(const ShadowScreen& screen, PictureStream& stream) {
  const Cell last = screen.At({kLastColumn, kLastRow});
  if (last.character == ' ') {
    stream.Sequence(CursorSequence({kLastColumn, kLastRow}));
    stream.Colour(last.attribute);
    stream.Sequence("\x1b[K");
    return;
  }
  stream.Sequence(CursorSequence({kLastColumn - 1, kLastRow}));
  stream.Glyph(last, {kLastColumn, kLastRow});
  stream.Sequence(CursorSequence({kLastColumn - 1, kLastRow}) + "\x1b[@");
  stream.Glyph(screen.At({kLastColumn - 1, kLastRow}), {kLastColumn - 1, kLastRow});
}

bool WriteFile(const std::filesystem::path& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), std::streamsize(contents.size()));
  out.close();
  return bool(out);
}

}  // namespace

std::string AnsiPicture(const ShadowScreen& screen) {
  PictureStream stream;
  for (int row = 1; row <= kLastRow; ++row) {
    stream.Sequence(CursorSequence({1, row}));
    const int columns = row == kLastRow ? kLastColumn - 1 : kLastColumn;
    for (int column = 1; column <= columns; ++column) {
      stream.Glyph(screen.At({column, row}), {column, row});
    }
  }
  FillLastCell(screen, stream);
  // The terminal's colours back to normal; a rendition change moves nothing.
  return stream.text() + "\x1b[0m";
}

std::string ScreenMemory(const ShadowScreen& screen) {
  std::string memory;
  for (int row = 1; row <= kLastRow; ++row) {
    for (int column = 1; column <= kLastColumn; ++column) {
      const Cell cell = screen.At({column, row});
      memory += static_cast<char>(cell.character);
      memory += static_cast<char>(cell.attribute);
    }
  }
  return memory;
}

bool WritePictureFiles(const ShadowScreen& screen, const std::filesystem::path& folder,
                       const std::string& name) {
  const bool ansi = WriteFile(folder / (name + ".ans"), AnsiPicture(screen));
  const bool memory = WriteFile(folder / (name + ".bin"), ScreenMemory(screen));
  return ansi && memory;
}

}  // namespace vtr::testing
