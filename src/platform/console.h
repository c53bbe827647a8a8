#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/charset.h"
#include "platform/compact_stream.h"
#include "platform/shadow_screen.h"
#include "platform/terminal.h"

namespace vtr {

struct Rect {
  int left = 1;
  int top = 1;
  int right = 80;
  int bottom = 25;
};

// The caller's screen as the door sees it: the byte stream through the ANSI driver, the console
// operations that bypass it, and direct writes into the cells. Every operation keeps the shadow
// screen and the terminal showing the same cells; output to the terminal is batched until Flush.
// A direct write into the last cell (80, 25) fills it without the terminal's cursor passing it,
// which would make a caller's terminal scroll.
class Console {
 public:
  Console(Terminal& terminal, Charset charset);

  // Bytes interpreted by the ANSI driver.
  void Write(std::string_view bytes);

  // Console operations outside the byte stream: the local cursor and clearing to the end of the
  // line in a given attribute (the console's own text attribute, not the driver's colour).
  void SetCursor(int column, int row);
  void ClearToEndOfLine(uint8_t attribute);

  // Direct cell writes, from (column, row) on, running on into the next row and dropped past
  // row 25; the cursor does not move.
  void PutCells(int column, int row, std::string_view characters, uint8_t attribute);
  void PutCharacters(int column, int row, std::string_view characters);
  // Direct writes of whole cells, each with its own attribute, placed as PutCells places them.
  void PutCells(int column, int row, std::span<const Cell> cells);
  // Copies the cells of a rectangle so that its top-left corner lands on (column, row).
  void MoveBlock(const Rect& source, int column, int row);

  // From now on the caller gets the compact stream (platform/compact_stream.h) at each flush
  // instead of the door's own bytes; the screen drawn is the same.
  void UseCompactStream();
  bool compact() const { return compact_.has_value(); }

  const ShadowScreen& screen() const { return screen_; }
  int cursor_column() const { return screen_.cursor_column(); }
  int cursor_row() const { return screen_.cursor_row(); }

  void Flush();
  // Waits for a key; the terminal sends what is queued before it blocks.
  KeyEvent WaitKey(std::chrono::milliseconds timeout);
  // Flushes, then lets the time pass (Terminal::Delay).
  KeyEvent Delay(Clock& clock, std::chrono::milliseconds duration);

 private:
  void WriteToModernTerminal(std::string_view bytes);
  // A direct write of characters in `attribute`, or in the attribute of each of `attributes`
  // (one cell per character), or with neither keeping the cells' own.
  void PutGlyphs(int column, int row, std::string_view characters, std::optional<uint8_t> attribute,
                 std::span<const Cell> attributes = {});
  // Sends bytes that both the shadow screen and the terminal interpret, so that the two end in
  // the same state (cursor, colour and the driver's rendition).
  void SendSequence(const std::string& bytes);
  // The cells from linear index `first` on, one for each entry of `before`.
  std::vector<Cell> Snapshot(int first, int count) const;
  // Draws on the terminal the cells from `first` on that differ from `before`, then puts the
  // terminal's cursor and colour back to the driver's.
  void ShowChanges(int first, const std::vector<Cell>& before);
  // Compact stream: what changed on the screen since the last flush, and the bells rung since.
  void SendCompactUpdate();

  Terminal& terminal_;
  Charset charset_;
  StreamEncoder encoder_;
  ShadowScreen screen_;
  std::string pending_;
  // Where the last cursor sequence sent put the terminal's cursor, while no text has been sent
  // since (text may leave a terminal's cursor elsewhere than the shadow screen's, as at a wrap).
  std::optional<std::pair<int, int>> cursor_placed_;
  std::optional<CompactEncoder> compact_;
  int bells_ = 0;
};

}  // namespace vtr
