#include "platform/screen/screen_painter.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/screen/ansi.h"

namespace vtr {

namespace {

constexpr int kColumns = ShadowScreen::kColumns;
constexpr int kRows = ShadowScreen::kRows;
constexpr int kLastCell = kScreenCells - 1;
// A blank tail of a row with this many changed cells or more is erased rather than drawn.
constexpr int kChangesWorthAnErase = 4;

int ColumnOf(int index) { return PlaceOfCell(index).column; }
int RowOf(int index) { return PlaceOfCell(index).row; }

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

}  // namespace

void ScreenPainter::Colour(uint8_t wanted) {
  if (attribute_ == wanted) return;
  std::optional<vtr::Colour> from;
  if (attribute_ && policy_.shortest_colours) from = ColourOfAttribute(*attribute_);
  out_ += ColourChange(from, ColourOfAttribute(wanted));
  attribute_ = wanted;
  colour_sent_ = true;
}

void ScreenPainter::MoveTo(int index) {
  if (cursor_ == index) return;
  out_ +=
      policy_.shortest_moves ? ShortestMove(cursor_, index) : CursorSequence(PlaceOfCell(index));
  cursor_ = index;
}

void ScreenPainter::Glyph(const Cell& cell, std::string& out) const {
  EncodeGlyphs(charset_, {reinterpret_cast<const char*>(&cell.character), 1}, out);
}

// Draws a cell where the cursor stands. After column 80 terminals differ on where the cursor goes,
// so it is taken as unknown unless the policy says otherwise.
void ScreenPainter::Draw(const Cell& cell) {
  Colour(cell.attribute);
  Glyph(cell, out_);
  cells_[*cursor_] = cell;
  const bool wraps = ColumnOf(*cursor_) == kColumns;
  cursor_ = wraps && !policy_.wraps_known ? std::nullopt : std::optional<int>(*cursor_ + 1);
}

// A blank last cell is erased in its colour. Any other glyph is drawn in column 79 and pushed
// into column 80 by inserting a blank before it; then column 79 is drawn again.
void ScreenPainter::DrawLastCell(const ShadowScreen& wanted) {
  const Cell last = wanted.At(PlaceOfCell(kLastCell));
  // Placing the cursor by its row and column, the console places it afresh here.
  if (!policy_.shortest_moves) cursor_.reset();
  if (last.character == ' ') {
    EraseToEndOfRow(kLastCell, last.attribute);
    return;
  }
  MoveTo(kLastCell - 1);
  Draw(last);
  MoveTo(kLastCell - 1);
  out_ += "\x1b[@";
  cells_[kLastCell] = last;
  Draw(wanted.At(PlaceOfCell(kLastCell - 1)));
}

void ScreenPainter::EraseToEndOfRow(int index, uint8_t blank) {
  MoveTo(index);
  Colour(blank);
  out_ += "\x1b[K";
  const int row_end = CellIndex({kColumns, RowOf(index)}) + 1;
  std::fill(cells_.begin() + index, cells_.begin() + row_end, Cell{' ', blank});
}

// Modern terminals leave the cursor where it was; ANSI.SYS homes it.
void ScreenPainter::ClearScreen(uint8_t blank) {
  Colour(blank);
  out_ += "\x1b[2J";
  cells_.fill(Cell{' ', blank});
  cursor_.reset();
}

// Reaches `index` by drawing the unchanged cells before it again, when they are in the colour set
// and the policy finds that better than a cursor move.
bool ScreenPainter::RedrawUpTo(int index, const ShadowScreen& wanted) {
  if (!cursor_ || *cursor_ >= index) return false;
  if (!policy_.wraps_known && RowOf(*cursor_) != RowOf(index)) return false;
  const int longest = policy_.longest_redrawn_gap;
  if (longest > 0 && index - *cursor_ > longest) return false;
  std::string gap;
  for (int at = *cursor_; at < index; ++at) {
    const Cell cell = wanted.At(PlaceOfCell(at));
    if (cell.attribute != attribute_ || cells_[at] != cell) return false;
    Glyph(cell, gap);
  }
  if (longest == 0 && gap.size() >= ShortestMove(cursor_, index).size()) return false;
  out_ += gap;
  cursor_ = index;
  return true;
}

// Where a row's blank tail (blanks in one colour up to column 80) is best erased rather than
// drawn: from its first changed cell, when enough of it changed or the last cell must be blanked;
// the row's end when it is not.
int ScreenPainter::ErasedFrom(int row, const ShadowScreen& wanted, uint8_t& tail_colour) const {
  const int first = CellIndex({1, row});
  const int end = first + kColumns;
  tail_colour = wanted.At({kColumns, row}).attribute;
  int tail = end;
  while (tail > first && IsBlank(wanted.At({ColumnOf(tail - 1), row}), tail_colour)) --tail;
  int changed = 0;
  int first_changed = end;
  for (int at = tail; at < end; ++at) {
    if (cells_[at] == wanted.At({ColumnOf(at), row})) continue;
    ++changed;
    first_changed = std::min(first_changed, at);
  }
  const bool last_cell_blanked =
      row == kRows && tail < end && cells_[kLastCell] != wanted.At({kColumns, kRows});
  return changed >= kChangesWorthAnErase || last_cell_blanked ? first_changed : end;
}

// Draws a changed cell (the last cell of the screen its own way).
void ScreenPainter::DrawCell(int at, const ShadowScreen& wanted) {
  if (at == kLastCell) {
    DrawLastCell(wanted);
    return;
  }
  if (!RedrawUpTo(at, wanted)) MoveTo(at);
  Draw(wanted.At(PlaceOfCell(at)));
}

void ScreenPainter::DrawChanges(int first, int last, const ShadowScreen& wanted) {
  for (int at = first; at < last; ++at) {
    if (cells_[at] != wanted.At(PlaceOfCell(at))) DrawCell(at, wanted);
  }
}

void ScreenPainter::DrawInScreenOrder(const ShadowScreen& wanted) {
  for (int row = 1; row <= kRows; ++row) {
    const int first = CellIndex({1, row});
    uint8_t tail_colour = 0;
    const int erased_from = ErasedFrom(row, wanted, tail_colour);
    DrawChanges(first, erased_from, wanted);
    if (erased_from < first + kColumns) EraseToEndOfRow(erased_from, tail_colour);
  }
}

void ScreenPainter::DrawByColour(const ShadowScreen& wanted) {
  std::vector<int> changed;
  for (int row = 1; row <= kRows; ++row) {
    const int first = CellIndex({1, row});
    uint8_t tail_colour = 0;
    const int erased_from = ErasedFrom(row, wanted, tail_colour);
    for (int at = first; at < erased_from; ++at) {
      if (cells_[at] != wanted.At({ColumnOf(at), row})) changed.push_back(at);
    }
    if (erased_from < first + kColumns) EraseToEndOfRow(erased_from, tail_colour);
  }
  auto colour_of = [&](int at) { return wanted.At(PlaceOfCell(at)).attribute; };
  const int current = attribute_ ? *attribute_ : -1;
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
    if (cells_[at] != wanted.At(PlaceOfCell(at))) DrawCell(at, wanted);
  }
}

void ScreenPainter::Park(const ShadowScreen& wanted) { MoveTo(CellIndex(wanted.cursor())); }

}  // namespace vtr
