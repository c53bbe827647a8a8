#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/screen/shadow_screen.h"
#include "platform/terminal/charset.h"

namespace vtr {

inline constexpr int kScreenCells = ShadowScreen::kColumns * ShadowScreen::kRows;

// The cells a terminal shows, by linear index (PlaceOfCell).
using ScreenCells = std::array<Cell, kScreenCells>;

// How a painter spends its bytes. The console and the compact stream have always sent different
// bytes for the same change; each keeps its own.
struct PaintPolicy {
  // Cursor moves: the shortest of a place and moves up, down and along the row; otherwise always
  // ESC "[" row ";" column "H".
  bool shortest_moves = true;
  // Colour changes: only what changes; otherwise the whole colour from a reset.
  bool shortest_colours = true;
  // After a glyph in column 80 the cursor is taken to stand at the start of the next row (the ANSI
  // driver moves it there, a modern terminal with the next glyph); otherwise it is not known.
  bool wraps_known = false;
  // Unchanged cells in the colour set drawn again to reach the next change: at most this many;
  // 0: whenever that is shorter than the cursor move.
  int longest_redrawn_gap = 0;
};

// The console drawing direct cell writes on its terminal: a run of four unchanged cells or fewer
// costs about as many bytes as the cursor place that jumps it.
inline constexpr PaintPolicy kConsolePainting{.shortest_moves = false,
                                              .shortest_colours = false,
                                              .wraps_known = true,
                                              .longest_redrawn_gap = 4};
// The compact stream for slow lines: as few bytes as it finds.
inline constexpr PaintPolicy kCompactPainting{};

// Turns the cells a terminal shows into the cells of a wanted screen, and says in bytes how: it
// keeps the bytes so far and what the terminal shows after them (its cells, where its cursor
// stands and which colour it draws in, where known). It never writes a glyph into the last cell
// (80, 25) in a way that moves the cursor past it, which would scroll the terminal's screen.
class ScreenPainter final {
 public:
  ScreenPainter(Charset charset, PaintPolicy policy, const ScreenCells& shown,
                std::optional<int> cursor, std::optional<uint8_t> attribute)
      : charset_(charset), policy_(policy), cells_(shown), cursor_(cursor), attribute_(attribute) {}

  // Draws every cell of `wanted` from linear index `first` up to `last` that the terminal does
  // not show yet, left to right.
  void DrawChanges(int first, int last, const ShadowScreen& wanted);
  // Row by row, left to right, a row's blank tail erased where that is worth it.
  void DrawInScreenOrder(const ShadowScreen& wanted);
  // The blank tails erased first, then the other changed cells colour by colour (the colour set
  // now first): a screen whose colours alternate along its rows then changes colour once a colour
  // rather than once a run, at the price of more cursor moves.
  void DrawByColour(const ShadowScreen& wanted);
  // Clears the whole screen to blanks in a colour.
  void ClearScreen(uint8_t blank);
  // Moves the cursor to where `wanted` has it.
  void Park(const ShadowScreen& wanted);

  const std::string& bytes() const { return out_; }
  std::string TakeBytes() { return std::move(out_); }
  const ScreenCells& cells() const { return cells_; }
  std::optional<int> cursor() const { return cursor_; }
  std::optional<uint8_t> attribute() const { return attribute_; }
  // A colour sequence was sent (even one that ended in the colour the painter started with).
  bool colour_sent() const { return colour_sent_; }

 private:
  void Colour(uint8_t wanted);
  void MoveTo(int index);
  void Glyph(const Cell& cell, std::string& out) const;
  void Draw(const Cell& cell);
  void DrawCell(int at, const ShadowScreen& wanted);
  void DrawLastCell(const ShadowScreen& wanted);
  void EraseToEndOfRow(int index, uint8_t blank);
  bool RedrawUpTo(int index, const ShadowScreen& wanted);
  int ErasedFrom(int row, const ShadowScreen& wanted, uint8_t& tail_colour) const;

  Charset charset_;
  PaintPolicy policy_;
  ScreenCells cells_;
  std::optional<int> cursor_;         // index of the cell the cursor is on; nothing: not known
  std::optional<uint8_t> attribute_;  // the colour the terminal draws in; nothing: not known
  bool colour_sent_ = false;
  std::string out_;
};

}  // namespace vtr
