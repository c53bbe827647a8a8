#pragma once

#include "door/door.h"
#include "table/cards.h"

namespace vtr {

// A card on the screen is a box of 7 columns and 5 rows with its top-left corner at (column,
// row); the cards of a row lie 7 columns apart, edge to edge.
inline constexpr int kCardWidth = 7;
inline constexpr int kCardHeight = 5;

// The face: bright white top and left edges, black bottom and right edges, grey inside, the rank
// top left and bottom right and the suit's symbol in the middle, Hearts and Diamonds in red,
// Clubs and Spades in black.
void DrawCardFace(Door& door, Position at, CardSuit suit, CardRank rank);
void DrawCardFace(Door& door, Position at, Card card);
// The back: the product's initials on a diagonal in blue.
void DrawCardBack(Door& door, Position at);
// An empty card outline in blue on grey, where a card was taken off the table.
void DrawEmptyCardPlace(Door& door, Position at);
// The corner marks of five card places side by side, from `at`.
void DrawCardRowFrame(Door& door, Position at);
// Blanks the top and bottom rows of those five places.
void EraseCardRowFrame(Door& door, Position at);

}  // namespace vtr
