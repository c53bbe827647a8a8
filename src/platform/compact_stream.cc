#include "platform/compact_stream.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/ansi.h"

namespace vtr {

namespace {

constexpr int kColumns = ShadowScreen::kColumns;
constexpr int kRows = ShadowScreen::kRows;
constexpr int kCells = CompactEncoder::kCells;
constexpr int kLastCell = kCells - 1;
// From this many changed cells on, clearing the screen first is tried as well.
constexpr int kChangesWorthAClear = 160;
// A blank tail of a row with this many changed cells or more is erased rather than drawn.
constexpr int kChangesWorthAnErase = 4;

int ColumnOf(int index) { return index % kColumns + 1; }
int RowOf(int index) { return index / kColumns + 1; }

std::string Sequence(int count, char final_byte) {
  return "\x1b[" + (count == 1 ? std::string() : std::to_string(count)) + final_byte;
}

std::string AbsoluteMove(Position to) {
  if (to.column == 1) return to.row == 1 ? "\x1b[H" : "\x1b[" + std::to_string(to.row) + "H";
  return CursorSequence(to);
}

std::string ColumnMove(int from, int to) {
  if (from == to) return "";
  if (to == from - 1) return "\b";
  if (to == from - 2) return "\b\b";
  std::string best = to > from ? Sequence(to - from, 'C') : Sequence(from - to, 'D');
  std::string carriage = to == 1 ? "\r" : "\r" + Sequence(to - 1, 'C');
  return carriage.size() < best.size() ? carriage : best;
}

// The shortest way from one cell to another: absolute, or up or down and then along the row.
std::string ShortestMove(std::optional<int> from, int to) {
  std::string absolute = AbsoluteMove(PlaceOfCell(to));
  if (!from) return absolute;
  const int rows = RowOf(to) - RowOf(*from);
  std::string relative = rows > 0 ? Sequence(rows, 'B') : rows < 0 ? Sequence(-rows, 'A') : "";
  relative += ColumnMove(ColumnOf(*from), ColumnOf(to));
  return relative.size() < absolute.size() ? relative : absolute;
}

bool IsBlank(const Cell& cell, uint8_t attribute) {
  return cell.character == ' ' && cell.attribute == attribute;
}

// One way of drawing the update: the bytes so far and what the caller's terminal shows after them.
struct Pen {
  Charset charset;
  CompactEncoder::Cells cells;
  std::optional<int> cursor;
  std::optional<uint8_t> attribute;
  std::string out;

  void Colour(uint8_t wanted) {
    if (attribute == wanted) return;
    std::optional<vtr::Colour> from;
    if (attribute) from = ColourOfAttribute(*attribute);
    out += ColourChange(from, ColourOfAttribute(wanted));
    attribute = wanted;
  }

  void MoveTo(int index) {
    if (cursor == index) return;
    out += ShortestMove(cursor, index);
    cursor = index;
  }

  void Glyph(const Cell& cell) {
    EncodeGlyphs(charset, {reinterpret_cast<const char*>(&cell.character), 1}, out);
  }

  // Draws a cell where the cursor stands. After column 80 terminals differ on where the cursor
  // goes, so it is taken as unknown.
  void Draw(const Cell& cell) {
    Colour(cell.attribute);
    Glyph(cell);
    cells[*cursor] = cell;
    cursor = ColumnOf(*cursor) == kColumns ? std::nullopt : std::optional<int>(*cursor + 1);
  }

  // The last cell's glyph is drawn in column 79 and pushed into column 80 by inserting a blank
  // before it; then column 79 is drawn again.
  void DrawLastCell(const Cell& last, const Cell& before_last) {
    MoveTo(kLastCell - 1);
    Draw(last);
    out += "\b\x1b[@";
    cursor = kLastCell - 1;
    cells[kLastCell] = last;
    Draw(before_last);
  }

  void EraseToEndOfRow(int index, uint8_t blank) {
    MoveTo(index);
    Colour(blank);
    out += "\x1b[K";
    const int row_end = (RowOf(index)) * kColumns;
    std::fill(cells.begin() + index, cells.begin() + row_end, Cell{' ', blank});
  }

  // Modern terminals leave the cursor where it was; ANSI.SYS homes it.
  void ClearScreen(uint8_t blank) {
    Colour(blank);
    out += "\x1b[2J";
    cells.fill(Cell{' ', blank});
    cursor.reset();
  }

  // Reaches `index` on the row the cursor is on by drawing the unchanged cells before it again,
  // when they are in the colour set and that is shorter than a cursor move.
  bool RedrawUpTo(int index, const ShadowScreen& wanted) {
    if (!cursor || *cursor >= index || RowOf(*cursor) != RowOf(index)) return false;
    std::string gap;
    for (int at = *cursor; at < index; ++at) {
      const Cell cell = wanted.At(PlaceOfCell(at));
      if (cell.attribute != attribute || cells[at] != cell) return false;
      EncodeGlyphs(charset, {reinterpret_cast<const char*>(&cell.character), 1}, gap);
    }
    if (gap.size() >= ShortestMove(cursor, index).size()) return false;
    out += gap;
    cursor = index;
    return true;
  }

  // Where a row's blank tail (blanks in one colour up to column 80) is best erased rather than
  // drawn: from its first changed cell, when enough of it changed or the last cell must be
  // blanked; the row's end when it is not.
  int ErasedFrom(int row, const ShadowScreen& wanted, uint8_t& tail_colour) const {
    const int first = (row - 1) * kColumns;
    const int end = first + kColumns;
    tail_colour = wanted.At({kColumns, row}).attribute;
    int tail = end;
    while (tail > first && IsBlank(wanted.At({ColumnOf(tail - 1), row}), tail_colour)) --tail;
    int changed = 0;
    int first_changed = end;
    for (int at = tail; at < end; ++at) {
      if (cells[at] == wanted.At({ColumnOf(at), row})) continue;
      ++changed;
      first_changed = std::min(first_changed, at);
    }
    const bool last_cell_blanked =
        row == kRows && tail < end && cells[kLastCell] != wanted.At({kColumns, kRows});
    return changed >= kChangesWorthAnErase || last_cell_blanked ? first_changed : end;
  }

  // Draws a changed cell (the last cell of the screen its own way).
  void DrawCell(int at, const ShadowScreen& wanted) {
    const Cell cell = wanted.At(PlaceOfCell(at));
    if (at == kLastCell) {
      DrawLastCell(cell, wanted.At({kColumns - 1, kRows}));
      return;
    }
    if (!RedrawUpTo(at, wanted)) MoveTo(at);
    Draw(cell);
  }

  // Row by row, left to right.
  void DrawInScreenOrder(const ShadowScreen& wanted) {
    for (int row = 1; row <= kRows; ++row) {
      const int first = (row - 1) * kColumns;
      uint8_t tail_colour = 0;
      const int erased_from = ErasedFrom(row, wanted, tail_colour);
      for (int at = first; at < erased_from; ++at) {
        if (cells[at] != wanted.At({ColumnOf(at), row})) DrawCell(at, wanted);
      }
      if (erased_from < first + kColumns) EraseToEndOfRow(erased_from, tail_colour);
    }
  }

  // The blank tails erased first, then the other changed cells colour by colour (the colour set
  // now first): a screen whose colours alternate along its rows then changes colour once a colour
  // rather than once a run, at the price of more cursor moves.
  void DrawByColour(const ShadowScreen& wanted) {
    std::vector<int> changed;
    for (int row = 1; row <= kRows; ++row) {
      const int first = (row - 1) * kColumns;
      uint8_t tail_colour = 0;
      const int erased_from = ErasedFrom(row, wanted, tail_colour);
      for (int at = first; at < erased_from; ++at) {
        if (cells[at] != wanted.At({ColumnOf(at), row})) changed.push_back(at);
      }
      if (erased_from < first + kColumns) EraseToEndOfRow(erased_from, tail_colour);
    }
    auto colour_of = [&](int at) { return wanted.At(PlaceOfCell(at)).attribute; };
    const int current = attribute ? *attribute : -1;
    std::stable_sort(changed.begin(), changed.end(), [&](int a, int b) {
      const bool a_now = colour_of(a) == current;
      const bool b_now = colour_of(b) == current;
      if (a_now != b_now) return a_now;
      return colour_of(a) < colour_of(b);
    });
    // The last cell goes last: drawing it draws column 79 again, in whatever colour that has.
    auto last = std::find(changed.begin(), changed.end(), kLastCell);
    if (last != changed.end()) std::rotate(last, last + 1, changed.end());
    for (int at : changed) {
      if (cells[at] != wanted.At(PlaceOfCell(at))) DrawCell(at, wanted);
    }
  }

  void Park(const ShadowScreen& wanted) {
    MoveTo((wanted.cursor_row() - 1) * kColumns + wanted.cursor_column() - 1);
  }
};

// The shorter of the two orders of drawing, from where `start` stands.
Pen Drawn(const Pen& start, const ShadowScreen& wanted) {
  Pen in_order = start;
  in_order.DrawInScreenOrder(wanted);
  in_order.Park(wanted);
  Pen by_colour = start;
  by_colour.DrawByColour(wanted);
  by_colour.Park(wanted);
  return by_colour.out.size() < in_order.out.size() ? by_colour : in_order;
}

// The colour most of the screen's blanks have: what a clear should leave.
uint8_t MostCommonBlankColour(const ShadowScreen& wanted) {
  std::array<int, 256> counts{};
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell cell = wanted.At({column, row});
      if (cell.character == ' ') ++counts[cell.attribute];
    }
  }
  return static_cast<uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

int ChangedCells(const CompactEncoder::Cells& shown, const ShadowScreen& wanted) {
  int changed = 0;
  for (int at = 0; at < kCells; ++at) changed += shown[at] != wanted.At(PlaceOfCell(at));
  return changed;
}

}  // namespace

void CompactEncoder::Assume(const ShadowScreen& shown) {
  for (int at = 0; at < kCells; ++at) shown_[at] = shown.At(PlaceOfCell(at));
  known_ = true;
  cursor_.reset();
  attribute_.reset();
}

std::string CompactEncoder::Update(const ShadowScreen& wanted) {
  const Pen start{charset_, shown_, cursor_, attribute_, ""};
  std::optional<Pen> best;
  if (known_) best = Drawn(start, wanted);
  if (!known_ || ChangedCells(shown_, wanted) >= kChangesWorthAClear) {
    Pen cleared = start;
    cleared.ClearScreen(MostCommonBlankColour(wanted));
    Pen drawn = Drawn(cleared, wanted);
    if (!best || drawn.out.size() < best->out.size()) best = std::move(drawn);
  }
  shown_ = best->cells;
  cursor_ = best->cursor;
  attribute_ = best->attribute;
  known_ = true;
  return std::move(best->out);
}

}  // namespace vtr
