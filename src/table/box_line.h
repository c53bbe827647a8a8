#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "door/door.h"
#include "screen/screen_text.h"

namespace vtr {

// Box strings carry their own colour codes; they are written in this colour.
inline constexpr Colour kBoxWriteColour = kCodedTextColour;

// Inks on the grey table cloth.
namespace ink {
inline constexpr uint8_t kCloth = pc_colour::kLightGrey;
inline constexpr Colour kBlack{pc_colour::kBlack, kCloth, 0};
inline constexpr Colour kWhite{pc_colour::kWhite, kCloth, 0};
inline constexpr Colour kYellow{pc_colour::kYellow, kCloth, 0};
inline constexpr Colour kRed{pc_colour::kRed, kCloth, 0};
inline constexpr Colour kBlue{pc_colour::kBlue, kCloth, 0};
inline constexpr Colour kLightGreen{pc_colour::kLightGreen, kCloth, 0};
inline constexpr Colour kDarkGrey{pc_colour::kDarkGrey, kCloth, 0};
inline constexpr Colour kLightGrey{pc_colour::kLightGrey, kCloth, 0};
}  // namespace ink

// One screen line of a box as a string with its own colour codes, all on grey. The first code
// of a line sets everything; later ones only what changes, which keeps a line of five small
// boxes within the 255 bytes of one write.
class BoxLine final {
 public:
  BoxLine& Add(Colour ink, std::string_view text);
  BoxLine& Blanks(Colour ink, int count) { return Add(ink, std::string(count, ' ')); }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
  std::optional<Colour> ink_;  // nothing before the first code
};

struct BoxStyle {
  Colour top_left;      // top edge and left edge
  Colour bottom_right;  // bottom edge and right edge
};
inline constexpr BoxStyle kRaised{ink::kWhite, ink::kBlack};
inline constexpr BoxStyle kSunken{ink::kBlack, ink::kWhite};

// The parts of a box line. As on the cards, the left column of a box, both its corners included,
// is in the colour of the left edge and the right column in that of the right edge; the lines
// between the corners take the colour of the top or the bottom edge.
void AddTop(BoxLine& line, BoxStyle style, int width);
void AddBottom(BoxLine& line, BoxStyle style, int width);
void AddLeftSide(BoxLine& line, BoxStyle style);
void AddRightSide(BoxLine& line, BoxStyle style);
// The small raised boxes that number card places are five columns wide.
inline constexpr int kNumberedBoxWidth = 5;
// The middle line of such a box, its number in yellow.
void AddNumberedBoxMiddle(BoxLine& line, int number);

// A box on the table cloth, its frame on the edges of `place`, every line written at its place;
// the inside is blank grey.
void DrawBox(Door& door, BoxStyle style, const Rect& place);
// The frame of a box alone, written glyph by glyph in the colours of the cloth; what is inside
// stays as it was.
void DrawBoxFrame(Door& door, BoxStyle style, const Rect& place);
// A line across a box at `place`, in `row`, joined to its sides; it takes the top edge's colour.
void DrawBoxSeparator(Door& door, BoxStyle style, const Rect& place, int row);
// A small raised box of 5 x 3 with its number in yellow in the middle, labelling a card place.
void DrawNumberedBox(Door& door, int left, int top, int number);

}  // namespace vtr
