/*
 * Draws card faces, card backs and the outlines of empty places, each from the position of its top
 * left corner. Faces and backs are sets of five finished lines with colour codes inside; they
 * share the top and bottom edges, which are built once, and go out through WriteCardLines. The
 * outlines hold no codes and are written in one ink with WriteAt.
 */
#include "table/card_drawing.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/box_glyphs.h"
#include "door/output.h"
#include "screen/screen_text.h"
#include "table/box_line.h"

namespace vtr {

namespace {

constexpr int kInnerWidth = kCardWidth - 2;
constexpr int kCardsInRow = 5;
constexpr Colour kOutlineInk = ink::kBlue;  // empty places and row frames: blue on grey

// A card's lines carry their own colour codes. An ink of the cloth starts with the whole colour
// after a reset; the code after it makes the rest of the line black again.
std::string InkCode(std::optional<Colour> cloth_ink) {
  return cloth_ink ? ColourChange(std::nullopt, *cloth_ink) : "";
}
// Takes the same ink as the InkCode before it, since the code is worked out as a change from that
// ink.
std::string BlackAgain(std::optional<Colour> cloth_ink) {
  return cloth_ink ? ColourChange(*cloth_ink, ink::kBlack) : "";
}

// Must stay above kCardTop and kCardBottom: these strings are built at start-up in the order they
// are defined, and both edges copy this one.
const std::string kBlackOnGrey = InkCode(ink::kBlack);
constexpr std::string_view kBrightEdge = "\x1b[1;37;47m";  // top and left: bright white
// Sets the background back to black, so the grey does not run on into text written after the card.
constexpr std::string_view kEndOfLine = "\x1b[40m";
const std::string kCardTop = std::string("\x1b[0;1;47m") + kSingleLine.top_left +
                             std::string(kInnerWidth, kSingleLine.horizontal) +
                             std::string(kBlackOnGrey) + kSingleLine.top_right +
                             std::string(kEndOfLine);
const std::string kCardBottom = std::string(kBrightEdge) + kSingleLine.bottom_left +
                                std::string(kBlackOnGrey) +
                                std::string(kInnerWidth, kSingleLine.horizontal) +
                                kSingleLine.bottom_right + std::string(kEndOfLine);

struct SuitLook {
  char symbol;
  std::optional<Colour> ink;  // nothing: the suit's texts carry no colour code
};

// Indexed by suit, 1 to 4. Entry 0 stands in for a suit out of range and shows a blank symbol.
constexpr std::array<SuitLook, kSuits + 1> kSuitLooks{{
    {' ', std::nullopt},
    {'\x03', ink::kRed},    // Hearts
    {'\x04', ink::kRed},    // Diamonds
    {'\x05', ink::kBlack},  // Clubs
    {'\x06', ink::kBlack},  // Spades
}};

std::string RankLabel(CardRank rank) {
  switch (rank) {
    case kAce:
      return "A";
    case kJack:
      return "J";
    case kQueen:
      return "Q";
    case kKing:
      return "K";
    default:
      // Number ranks show their own value; 10 is the one label of a playing card that takes two
      // characters.
      return std::to_string(rank);
  }
}

// A line between the edges: the bright left edge, the inside, the black right edge.
std::string InnerLine(std::string_view inside) {
  // The right edge has no code of its own and takes the colour the inside ends in, which is why
  // inked texts close with BlackAgain. The inside must fill exactly kInnerWidth cells, not
  // counting codes, or the edge moves out of line.
  return std::string(kBrightEdge) + kSingleLine.vertical + std::string(inside) +
         kSingleLine.vertical + std::string(kEndOfLine);
}

void WriteCardLines(Door& door, Position at, const std::array<std::string, kCardHeight>& lines) {
  for (int line = 0; line < kCardHeight; ++line) {
    MoveCursor(door, {at.column, at.row + line});
    DoorWrite(door, kBoxWriteColour, lines[line]);
  }
}

std::string Repeated(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// Only the corners are drawn; the cells between them are blanks.
const std::string kOutlineTop =
    std::string(1, kSingleLine.top_left) + std::string(kInnerWidth, ' ') + kSingleLine.top_right;
const std::string kOutlineBottom = std::string(1, kSingleLine.bottom_left) +
                                   std::string(kInnerWidth, ' ') + kSingleLine.bottom_right;

}  // namespace

void DrawCardFace(Door& door, Position at, CardSuit suit, CardRank rank) {
  // A suit above kSuits falls back to entry 0, which keeps the index inside the table.
  const SuitLook& look = kSuitLooks[suit <= kSuits ? suit : 0];
  const std::string label = RankLabel(rank);
  // Labels are padded to two cells so that "7" and "10" give equally wide lines. The top label is
  // padded on the right and the bottom one on the left, so each stands against its own edge.
  const std::string top_text = label.size() == 1 ? label + " " : label;
  const std::string bottom_text = label.size() == 1 ? " " + label : label;
  const std::string colour = InkCode(look.ink);
  const std::string closing = BlackAgain(look.ink);
  // Each inside comes to five cells: two for the label and three blanks in the first and last, and
  // the symbol with two blanks on either side in the middle.
  WriteCardLines(door, at,
                 {kCardTop, InnerLine(colour + top_text + "   " + closing),
                  InnerLine("  " + colour + look.symbol + "  " + closing),
                  InnerLine("   " + colour + bottom_text + closing), kCardBottom});
}

void DrawCardFace(Door& door, Position at, Card card) {
  DrawCardFace(door, at, card.suit, card.rank);
}

void DrawCardBack(Door& door, Position at) {
  // "V", "T" and "R" in inner cells 1, 3 and 5 of the three middle lines.
  const auto initials_line = [](std::string_view inside) {
    // Each text is five cells wide, with its blanks placing the letter one step further along the
    // diagonal.
    return InnerLine(InkCode(ink::kBlue) + std::string(inside) + BlackAgain(ink::kBlue));
  };
  WriteCardLines(door, at,
                 {kCardTop, initials_line("V    "), initials_line("  T  "), initials_line("    R"),
                  kCardBottom});
}

void DrawEmptyCardPlace(Door& door, Position at) {
  WriteAt(door, at, kOutlineInk, kOutlineTop);
  for (int line = 1; line < kCardHeight - 1; ++line) {
    // The full card width is blanked, side edges included, so a card drawn here before disappears.
    WriteAt(door, {at.column, at.row + line}, kOutlineInk, std::string(kCardWidth, ' '));
  }
  WriteAt(door, {at.column, at.row + kCardHeight - 1}, kOutlineInk, kOutlineBottom);
}

void DrawCardRowFrame(Door& door, Position at) {
  // Five outlines stand side by side without a gap. Only the top and bottom rows are written, so
  // whatever is between them stays.
  WriteAt(door, at, kOutlineInk, Repeated(kOutlineTop, kCardsInRow));
  WriteAt(door, {at.column, at.row + kCardHeight - 1}, kOutlineInk,
          Repeated(kOutlineBottom, kCardsInRow));
}

void EraseCardRowFrame(Door& door, Position at) {
  const std::string blanks(kCardWidth * kCardsInRow, ' ');
  // Blanks just the two rows that DrawCardRowFrame writes. The inks differ, but blanks show only
  // the grey background, so both rows look the same.
  WriteAt(door, at, ink::kBlack, blanks);
  WriteAt(door, {at.column, at.row + kCardHeight - 1}, kOutlineInk, blanks);
}

}  // namespace vtr
