#include "support/ansi_picture.h"

#include <fstream>
#include <optional>
#include <stdexcept>

#include "platform/ansi.h"

namespace vtr::testing {

namespace {

// Bytes that every ANSI renderer takes as a control, never as a glyph (SUB ends an ANSI file).
bool CarriedAsGlyph(uint8_t character) {
  return character != '\t' && character != '\n' && character != '\r' && character != 0x1a &&
         character != 0x1b;
}

}  // namespace

std::string AnsiPicture(const ShadowScreen& screen) {
  std::string picture;
  std::optional<Colour> colour;
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    picture += CursorSequence(1, row);
    for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
      const Cell cell = screen.At(column, row);
      if (!CarriedAsGlyph(cell.character)) {
        throw std::invalid_argument("cell (" + std::to_string(column) + ", " + std::to_string(row) +
                                    ") holds control byte " + std::to_string(cell.character));
      }
      const Colour wanted = ColourOfAttribute(cell.attribute);
      picture += ColourChange(colour, wanted);
      colour = wanted;
      picture += static_cast<char>(cell.character);
    }
  }
  // The terminal's colours back to normal; a rendition change moves nothing.
  return picture + "\x1b[0m";
}

bool WriteAnsiPicture(const ShadowScreen& screen, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string picture = AnsiPicture(screen);
  out.write(picture.data(), std::streamsize(picture.size()));
  out.close();
  return bool(out);
}

}  // namespace vtr::testing
