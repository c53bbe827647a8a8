#pragma once

#include <string>
#include <string_view>

#include "door/door.h"

namespace vtr {

// Box strings carry their own colour codes; they are written with this colour.
inline constexpr Colour kBoxWriteColour{1, 0, 0};

// CP437 single-line frame characters.
inline constexpr char kTopLeft = '\xda';
inline constexpr char kHorizontal = '\xc4';
inline constexpr char kTopRight = '\xbf';
inline constexpr char kVertical = '\xb3';
inline constexpr char kBottomLeft = '\xc0';
inline constexpr char kBottomRight = '\xd9';

// Inks on the grey table cloth.
enum class Ink { kBlack, kWhite, kYellow, kRed, kBlue, kLightGreen };

// One screen line of boxes as a string with its own colour codes, all on grey. The first code
// of a line sets everything; later ones only what changes, which keeps a line of five small
// boxes within the 255 bytes of one write.
class BoxLine {
 public:
  BoxLine& Add(Ink ink, std::string_view text);
  BoxLine& Blanks(Ink ink, int count) { return Add(ink, std::string(count, ' ')); }
  const std::string& str() const { return text_; }

 private:
  void AddCode(Ink ink);

  std::string text_;
  bool started_ = false;
  Ink ink_ = Ink::kBlack;
};

struct BoxStyle {
  Ink top_left;      // top edge and left edge
  Ink bottom_right;  // bottom edge and right edge
};
inline constexpr BoxStyle kRaised{Ink::kWhite, Ink::kBlack};
inline constexpr BoxStyle kSunken{Ink::kBlack, Ink::kWhite};

// As on the cards: the left column of a box, both its corners included, is in the colour of the
// left edge and the right column in that of the right edge; the lines between the corners take
// the colour of the top or the bottom edge.
void AddTop(BoxLine& line, BoxStyle style, int width);
void AddBottom(BoxLine& line, BoxStyle style, int width);
void AddLeftSide(BoxLine& line, BoxStyle style);
void AddRightSide(BoxLine& line, BoxStyle style);

// The five small raised boxes, numbered 1 to 5 in yellow, that label the card places of a poker
// hand: boxes of five columns two apart. Part 0 adds their tops, 1 their numbers, 2 their bottoms;
// the line goes on in the ink of their right edges.
inline constexpr int kNumberedBoxesWidth = 33;
void AddNumberedBoxes(BoxLine& line, int part);

}  // namespace vtr
