#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/compact_stream.h"
#include "platform/screen/local_link.h"
#include "platform/screen/position.h"
#include "platform/screen/shadow_screen.h"
#include "platform/terminal/charset.h"
#include "platform/terminal/terminal.h"

namespace vtr {

// Which screens a direct cell write reaches.
enum class Reach { kLocalScreen, kBothScreens };

// The door's screens. The local screen is the model the door draws on: the byte stream through
// the ANSI driver, the console operations that bypass it, and direct writes into the cells. The
// terminal shows one of two things:
// - local play (the default): the terminal is the local screen; every operation keeps the two
//   showing the same cells.
// - a remote visit: the terminal is the caller's, and receives the byte stream alone (Write); the
//   local-only output (WriteLocal, the cursor and line-clearing operations, direct writes) stays
//   on the local screen, which whoever watches the node sees through the local link. Before any
//   stream bytes the caller's cursor is brought to where local-only output (SetCursor,
//   WriteLocal) left the local screen's, and its colour to the local screen's, so that the bytes
//   land where the door means them. The local screen's own moves (MoveLocalCursor: the status
//   line's, which keeps the door's output off its rows 24-25) are never followed: the caller's
//   stream is what it would be without them.
// Output to the terminal is batched until Flush. A direct write into the last cell (80, 25)
// fills it without the terminal's cursor passing it, which would make a caller's terminal scroll.
class Console final {
 public:
  Console(Terminal& terminal, Charset charset);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // A remote visit from here on: the terminal is the caller's (its Esc and a letter are two keys),
  // no longer the local screen. Meant for the start, before anything is written.
  void SetRemote();
  bool remote() const { return remote_; }
  // Whoever watches the node: shown the local screen before each wait, and its keys are the
  // local keyboard's. Nothing: nobody.
  void SetLocalLink(LocalLink* link);

  // Bytes interpreted by the ANSI driver, on both screens.
  void Write(std::string_view bytes);
  // Bytes for the local screen only (the title bar, row 25 of the status bar).
  void WriteLocal(std::string_view bytes);
  // Bytes for the caller's terminal only, in place of what the local screen does instead; nothing
  // in local play.
  void WriteToCaller(std::string_view bytes);
  // The echo of keys typed by the caller: as Write, unless the caller's terminal echoes them
  // itself (caller_echoes()); then they are drawn on the screens the console keeps, the one that
  // mirrors the caller's terminal included, and not sent.
  void WriteEcho(std::string_view bytes);
  bool caller_echoes() const { return remote_ && terminal_.CallerEchoes(); }

  // Console operations outside the byte stream: the local cursor and clearing to the end of the
  // line in a given attribute (the console's own text attribute, not the driver's colour).
  void SetCursor(Position at);
  // The local screen's cursor alone: in local play as SetCursor; on a remote visit the caller's
  // cursor does not follow it, not even with the next stream bytes.
  void MoveLocalCursor(Position at);
  void ClearToEndOfLine(uint8_t attribute);

  // Direct cell writes, from a place on, running on into the next row and dropped past row 25;
  // the cursor does not move. They reach the local screen only, unless told otherwise.
  void PutCells(Position at, std::string_view characters, uint8_t attribute,
                Reach reach = Reach::kLocalScreen);
  void PutCharacters(Position at, std::string_view characters);
  // Direct writes of whole cells, each with its own attribute, placed as PutCells places them.
  void PutCells(Position at, std::span<const Cell> cells);
  // Copies the cells of a rectangle so that its top-left corner lands on `to`.
  void MoveBlock(const Rect& source, Position to);

  // From now on the caller gets the compact stream (platform/screen/compact_stream.h) at each flush
  // instead of the door's own bytes; the screen drawn is the same.
  void UseCompactStream();
  bool compact() const { return compact_.has_value(); }

  // The local screen.
  const ShadowScreen& screen() const { return Model(); }
  // What the caller's terminal shows: the local screen itself in local play.
  const ShadowScreen& caller_screen() const { return remote_ ? CallerScreen() : Model(); }
  int cursor_column() const { return Model().cursor_column(); }
  int cursor_row() const { return Model().cursor_row(); }
  Position cursor() const { return Model().cursor(); }

  void Flush();
  // How many times the console has flushed or waited so far.
  int waits() const { return waits_; }
  // Waits for a key; the terminal sends what is queued before it blocks. A key from the local
  // link comes first; the terminal's keys are the local keyboard's in local play only.
  KeyEvent WaitKey(std::chrono::milliseconds timeout);
  // Flushes, then lets the time pass (Terminal::Delay).
  KeyEvent Delay(Clock& clock, std::chrono::milliseconds duration);

 private:
  // The screen that mirrors what the terminal shows.
  ShadowScreen& shown() { return remote_ ? CallerScreen() : Model(); }
  // In code page 437 the stream's bytes are interpreted on the screen that mirrors the terminal
  // only when it is next looked at, all those written since in one go (most of a page drawn over
  // by a later clear of the screen is then never drawn on it). On a remote visit the local screen
  // takes the stream's bytes that way whatever the caller's terminal.
  bool FeedsLater() const { return !compact_ && charset_ == Charset::kCp437; }
  // Stream bytes for the screen that mirrors the terminal, now or when it is next looked at.
  void FeedShown(std::string_view bytes);
  // The local screen with every byte written so far interpreted.
  ShadowScreen& Model() const;
  // Remote: the caller's screen with every byte sent so far interpreted.
  ShadowScreen& CallerScreen() const;
  // Stream bytes to the terminal, interpreted on the screen that mirrors it.
  void SendToTerminal(std::string_view bytes);
  void WriteToModernTerminal(std::string_view bytes);
  // Remote: the caller's cursor to where local-only output left the local screen's, and its
  // colour to the local screen's.
  void BringCallerToLocalCursor();
  void ShowLocalScreen();
  // A direct write of characters in `attribute`, or in the attribute of each of `attributes`
  // (one cell per character), or with neither keeping the cells' own.
  void PutGlyphs(Position at, std::string_view characters, std::optional<uint8_t> attribute,
                 std::span<const Cell> attributes = {}, Reach reach = Reach::kLocalScreen);
  // Sends bytes that both the mirroring screen and the terminal interpret, so that the two end
  // in the same state (cursor, colour and the driver's rendition).
  void SendSequence(const std::string& bytes);
  // Draws on the terminal the cells from `first` on that differ from `before`, then puts the
  // terminal's cursor and colour back to the driver's.
  void ShowChanges(int first, const std::vector<Cell>& before);
  // Compact stream: what changed on the caller's screen since the last flush, and the bells rung
  // since.
  void SendCompactUpdate();

  Terminal& terminal_;
  Charset charset_;
  StreamEncoder encoder_;
  mutable ShadowScreen screen_;  // the local screen
  mutable std::string unfed_;    // stream bytes not yet interpreted on it
  bool remote_ = false;
  mutable ShadowScreen caller_screen_;  // remote: what the caller's terminal shows
  mutable std::string caller_unfed_;    // remote: bytes sent not yet interpreted on it
  // Remote: no output for one of the screens alone since both drivers were last seen in the same
  // rendition, so that the caller's colour needs no look before the next stream bytes.
  bool caller_in_step_ = false;
  // Remote: where local-only output put the local screen's cursor since the last stream bytes,
  // which the caller's cursor is to be brought to before the next ones.
  std::optional<Position> caller_due_at_;
  LocalLink* link_ = nullptr;
  std::string pending_;
  // Where the last cursor sequence sent put the terminal's cursor, while no text has been sent
  // since (text may leave a terminal's cursor elsewhere than the shadow screen's, as at a wrap).
  std::optional<Position> cursor_placed_;
  std::optional<CompactEncoder> compact_;
  int bells_ = 0;
  int waits_ = 0;
};

}  // namespace vtr
