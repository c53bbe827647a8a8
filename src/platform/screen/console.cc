#include "platform/screen/console.h"

#include <algorithm>
#include <optional>

#include "platform/screen/ansi.h"
#include "platform/screen/screen_painter.h"
#include "platform/terminal/keys.h"

namespace vtr {

namespace {

constexpr int kCells = kScreenCells;
// Bytes held for the local screen at most before they are interpreted, whether it is looked at or
// not.
constexpr size_t kMostUnfedBytes = 64 * 1024;

// The SGR sequence that sets an attribute byte from any driver state.
std::string AttributeSequence(uint8_t attribute) {
  return ColourChange(std::nullopt, ColourOfAttribute(attribute));
}

// The cells of a screen from linear index `first` on, `count` of them.
std::vector<Cell> Snapshot(const ShadowScreen& screen, int first, int count) {
  std::vector<Cell> cells;
  cells.reserve(count);
  for (int index = first; index < first + count; ++index) {
    cells.push_back(screen.At(PlaceOfCell(index)));
  }
  return cells;
}

}  // namespace

Console::Console(Terminal& terminal, Charset charset)
    : terminal_(terminal), charset_(charset), encoder_(charset) {}

Console::~Console() {
  if (link_) link_->Show(nullptr);
}

void Console::SetRemote() {
  remote_ = true;
  caller_screen_ = Model();
  caller_in_step_ = false;
  terminal_.SetAltKeys(false);
}

void Console::SetLocalLink(LocalLink* link) {
  if (link_) link_->Show(nullptr);
  link_ = link;
}

void Console::Write(std::string_view bytes) {
  if (remote_) {
    BringCallerToLocalCursor();
    // Interpreted on the local screen when it is next looked at (at the latest before each wait).
    unfed_.append(bytes);
    if (unfed_.size() > kMostUnfedBytes) Model();
  }
  SendToTerminal(bytes);
}

void Console::WriteLocal(std::string_view bytes) {
  if (remote_) {
    Model().Feed(bytes);
    caller_due_at_ = Model().cursor();
    caller_in_step_ = false;
  } else {
    SendToTerminal(bytes);
  }
}

void Console::WriteEcho(std::string_view bytes) {
  if (!caller_echoes()) return Write(bytes);
  BringCallerToLocalCursor();
  Model().Feed(bytes);
  CallerScreen().Feed(bytes);
}

void Console::WriteToCaller(std::string_view bytes) {
  if (!remote_) return;
  caller_in_step_ = false;
  SendToTerminal(bytes);
}

void Console::SendToTerminal(std::string_view bytes) {
  if (compact_) {
    shown().Feed(bytes);
    bells_ += static_cast<int>(std::count(bytes.begin(), bytes.end(), key::kBell));
    return;
  }
  if (charset_ == Charset::kCp437) {
    // Code page 437 goes to the terminal as it is.
    FeedShown(bytes);
    if (!bytes.empty()) {
      terminal_.Write(bytes);
      cursor_placed_.reset();
    }
    return;
  }
  pending_.clear();
  WriteToModernTerminal(bytes);
  if (!pending_.empty()) {
    terminal_.Write(pending_);
    cursor_placed_.reset();
  }
}

// Local-only output moved the local screen's cursor or colour where the caller's did not go; the
// bytes that follow are meant for the local screen's place and colour.
void Console::BringCallerToLocalCursor() {
  if (caller_in_step_) return;
  if (caller_due_at_ && CallerScreen().cursor() != *caller_due_at_) {
    SendSequence(CursorSequence(*caller_due_at_));
    cursor_placed_.reset();
  }
  caller_due_at_.reset();
  if (CallerScreen().attribute() != Model().attribute()) {
    SendSequence(AttributeSequence(Model().attribute()));
  }
  // The same bytes now go to both screens until the next output for one of them alone: while the
  // two drivers stand in the same rendition, they keep drawing in the same colour.
  caller_in_step_ = CallerScreen().SameRendition(Model());
}

// A modern terminal differs from the ANSI driver in two ways that move the cursor: it wraps
// after column 80 only when the next glyph comes (so it scrolls after the last cell only then),
// and it does not home the cursor when the screen is cleared. Wherever the driver's cursor jumps
// in one of those ways, the terminal is told the position explicitly.
void Console::WriteToModernTerminal(std::string_view bytes) {
  ShadowScreen& screen = shown();
  for (size_t i = 0; i < bytes.size(); ++i) {
    const Position was = screen.cursor();
    int scrolls = screen.scrolls();
    screen.Feed(bytes.substr(i, 1));
    encoder_.Encode(bytes.substr(i, 1), pending_);
    const Position now = screen.cursor();
    if (screen.scrolls() != scrolls && bytes[i] != key::kLineFeed) {
      // A glyph in the last cell scrolled the screen: the modern terminal only waits to wrap, and
      // a line end makes it scroll as well.
      pending_ += "\r\n";
    } else if (now != was && (was.column == ShadowScreen::kColumns || now == Position{1, 1})) {
      pending_ += CursorSequence(now);
    }
  }
}

void Console::FeedShown(std::string_view bytes) {
  if (!FeedsLater()) {
    shown().Feed(bytes);
    return;
  }
  std::string& unfed = remote_ ? caller_unfed_ : unfed_;
  unfed.append(bytes);
  if (unfed.size() > kMostUnfedBytes) shown();
}

ShadowScreen& Console::Model() const {
  if (!unfed_.empty()) {
    screen_.FeedBatch(unfed_);
    unfed_.clear();
  }
  return screen_;
}

ShadowScreen& Console::CallerScreen() const {
  if (!caller_unfed_.empty()) {
    caller_screen_.FeedBatch(caller_unfed_);
    caller_unfed_.clear();
  }
  return caller_screen_;
}

void Console::SendSequence(const std::string& bytes) {
  caller_in_step_ = false;  // bytes for the terminal's screen alone
  FeedShown(bytes);
  if (!compact_) terminal_.Write(bytes);
}

void Console::SetCursor(Position at) {
  at = {std::clamp(at.column, 1, ShadowScreen::kColumns),
        std::clamp(at.row, 1, ShadowScreen::kRows)};
  if (remote_) {
    Model().SetCursor(at);
    caller_due_at_ = at;
    caller_in_step_ = false;
    return;
  }
  // A cursor that the last cursor sequence put in that very place, with no text since, is not
  // moved again: redrawing unchanged cells (the status line every five seconds) sends nothing.
  if (cursor_placed_ == at) return;
  SendSequence(CursorSequence(at));
  cursor_placed_ = at;
}

void Console::MoveLocalCursor(Position at) {
  if (!remote_) return SetCursor(at);
  Model().SetCursor(at);
}

void Console::ClearToEndOfLine(uint8_t attribute) {
  std::string clear =
      AttributeSequence(attribute) + "\x1b[K" + AttributeSequence(Model().attribute());
  if (remote_) {
    Model().Feed(clear);
    caller_in_step_ = false;
  } else {
    SendSequence(clear);
  }
}

void Console::PutCells(Position at, std::string_view characters, uint8_t attribute, Reach reach) {
  PutGlyphs(at, characters, attribute, {}, reach);
}

void Console::PutCharacters(Position at, std::string_view characters) {
  PutGlyphs(at, characters, std::nullopt);
}

void Console::PutCells(Position at, std::span<const Cell> cells) {
  std::string characters;
  characters.reserve(cells.size());
  for (const Cell& cell : cells) characters.push_back(static_cast<char>(cell.character));
  PutGlyphs(at, characters, std::nullopt, cells);
}

void Console::PutGlyphs(Position at, std::string_view characters, std::optional<uint8_t> attribute,
                        std::span<const Cell> attributes, Reach reach) {
  if (at.column < 1 || at.column > ShadowScreen::kColumns || at.row < 1 ||
      at.row > ShadowScreen::kRows) {
    return;
  }
  int first = CellIndex(at);
  int count = std::min<int>(static_cast<int>(characters.size()), kCells - first);
  if (count <= 0) return;
  // Store what the terminal will show: in code page 437 mode a control byte is drawn as a blank.
  std::string glyphs;
  if (charset_ == Charset::kCp437) {
    EncodeGlyphs(charset_, characters.substr(0, count), glyphs);
  } else {
    glyphs.assign(characters.substr(0, count));
  }
  auto put_into = [&](ShadowScreen& screen) {
    std::vector<Cell> before = Snapshot(screen, first, count);
    for (int i = 0; i < count; ++i) {
      int index = first + i;
      Cell cell = before[i];
      cell.character = static_cast<uint8_t>(glyphs[i]);
      if (attribute) cell.attribute = *attribute;
      if (!attributes.empty()) cell.attribute = attributes[i].attribute;
      screen.Put(PlaceOfCell(index), cell);
    }
    return before;
  };
  std::vector<Cell> before = put_into(Model());
  if (remote_) {
    if (reach == Reach::kLocalScreen) return;
    before = put_into(CallerScreen());
  }
  ShowChanges(first, before);
}

void Console::MoveBlock(const Rect& source, Position to) {
  struct Moved {
    Position at;
    Cell cell;
  };
  // Copied through a buffer first, so that overlapping source and target rectangles work.
  std::vector<Moved> buffer;
  for (int r = std::max(source.top, 1); r <= std::min(source.bottom, ShadowScreen::kRows); ++r) {
    for (int c = std::max(source.left, 1); c <= std::min(source.right, ShadowScreen::kColumns);
         ++c) {
      buffer.push_back(
          {{to.column + c - source.left, to.row + r - source.top}, Model().At({c, r})});
    }
  }
  ShadowScreen& screen = Model();
  std::vector<Cell> before = Snapshot(screen, 0, kCells);
  for (const Moved& moved : buffer) screen.Put(moved.at, moved.cell);
  if (!remote_) ShowChanges(0, before);
}

void Console::ShowChanges(int first, const std::vector<Cell>& before) {
  if (compact_) return;            // the cells go out with the next flush
  ShadowScreen& screen = shown();  // the cells the terminal is to show
  const uint8_t driver_attribute = screen.attribute();
  // The terminal shows the screen as it is but for the cells just changed; where its cursor
  // stands while drawing is not known, and it draws in the driver's colour.
  ScreenCells shown_cells;
  for (int index = 0; index < kCells; ++index) shown_cells[index] = screen.At(PlaceOfCell(index));
  std::copy(before.begin(), before.end(), shown_cells.begin() + first);
  ScreenPainter painter(charset_, kConsolePainting, shown_cells, std::nullopt, driver_attribute);
  painter.DrawChanges(first, first + static_cast<int>(before.size()), screen);
  if (painter.bytes().empty()) return;
  terminal_.Write(painter.bytes());
  SendSequence(CursorSequence(screen.cursor()));
  cursor_placed_ = screen.cursor();
  if (!painter.colour_sent()) return;
  // The terminal's rendition was reset by the colour sequences: the driver's attribute is set
  // again the same way on both, so that later colour changes act alike on the two.
  std::string colour = AttributeSequence(driver_attribute);
  if (painter.attribute() == driver_attribute) {
    screen.Feed(colour);  // the terminal already had this very sequence last
    caller_in_step_ = false;
  } else {
    SendSequence(colour);
  }
}

void Console::ShowLocalScreen() {
  // Worked out only for whoever is shown it.
  if (link_) link_->ShowFrom([this]() -> const ShadowScreen& { return Model(); });
}

void Console::UseCompactStream() {
  if (compact_) return;
  compact_.emplace(charset_);
  compact_->Assume(shown());
}

void Console::SendCompactUpdate() {
  if (!compact_) return;
  std::string update = compact_->Update(shown());
  update.append(static_cast<size_t>(bells_), static_cast<char>(key::kBell));
  bells_ = 0;
  if (!update.empty()) terminal_.Write(update);
}

void Console::Flush() {
  ++waits_;
  SendCompactUpdate();
  terminal_.Flush();
  ShowLocalScreen();
}

KeyEvent Console::WaitKey(std::chrono::milliseconds timeout) {
  auto local_key = [this]() -> std::optional<KeyEvent> {
    std::optional<Key> key = link_ ? link_->TakeKey() : std::nullopt;
    if (!key) return std::nullopt;
    KeyEvent event{KeyEvent::Kind::kKey, *key};
    event.from_local_keyboard = true;
    return event;
  };
  ++waits_;
  if (auto event = local_key()) return *event;
  SendCompactUpdate();
  ShowLocalScreen();
  KeyEvent event = terminal_.WaitKey(timeout);
  if (event.kind == KeyEvent::Kind::kKey) {
    event.from_local_keyboard = !remote_;
  } else if (auto local = local_key(); local && event.kind == KeyEvent::Kind::kTimeout) {
    return *local;
  }
  return event;
}

KeyEvent Console::Delay(Clock& clock, std::chrono::milliseconds duration) {
  Flush();  // counted as a wait
  return terminal_.Delay(clock, duration);
}

}  // namespace vtr
