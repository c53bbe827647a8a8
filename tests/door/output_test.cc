/*
 * Checks what the door sends from two sides: the exact bytes that reach the caller's terminal, and
 * the cells and cursor they leave on the console. A test drives the Door functions, then compares
 * Output(), CellAt() or Text(); ForgetOutput() between steps drops what was sent so far, so the
 * next comparison starts afresh. The cached door.output.CurrentColour links one call to the next,
 * since it decides whether a write begins with a colour sequence. Places come in two orders:
 * Position is {column, row}, while DoorGotoXY takes the row first.
 */
#include "door/output.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "door/timekeeping.h"
#include "support/door_layer_fixture.h"
#include "support/printers.h"

namespace vtr {
namespace {

using testing::DoorLayerFixture;

// The fields are foreground, background and blink. A cell's attribute is foreground + 16 *
// background + 128 * blink, so this colour gives 14 + 16 = 0x1e and kBlinkingRed gives 12 + 128 =
// 0x8c.
constexpr Colour kYellowOnBlue{14, 1, 0};
constexpr Colour kLightGrey{7, 0, 0};
constexpr Colour kBlinkingRed{12, 0, 1};

using DoorOutputTest = DoorLayerFixture;

TEST_F(DoorOutputTest, SendsAColourSequenceOnlyWhenTheColourChanges) {
  DoorWrite(door, kYellowOnBlue, "ab");
  DoorWrite(door, kYellowOnBlue, "cd");
  DoorWrite(door, kBlinkingRed, "e");
  // In 0;1;33;44 the 1 marks a foreground of 8 or more, 33 is the rest of it (14 - 8 = 6) and 44
  // is background 1; ANSI numbers its colours in another order, so 6 becomes 3 and 1 becomes 4.
  // "cd" has no sequence because its colour equals the cached one.
  EXPECT_EQ(Output(),
            "\x1b[0;1;33;44mab"
            "cd"
            "\x1b[1;5;31;40me");
  EXPECT_EQ(door.output.CurrentColour, kBlinkingRed);
  EXPECT_EQ(CellAt({3, 1}), (Cell{'c', 0x1e}));
  EXPECT_EQ(CellAt({5, 1}), (Cell{'e', 0x8c}));
}

TEST_F(DoorOutputTest, SetColorSendsTheSequenceWithoutCachingIt) {
  DoorSetColor(door, kYellowOnBlue);
  EXPECT_EQ(Output(), "\x1b[0;1;33;44m");
  // The cache still holds the starting colour, so a DoorWrite in yellow on blue would have to send
  // the sequence again.
  EXPECT_EQ(door.output.CurrentColour, (Colour{15, 0, 0}));
  door.output.AnsiMode = TerminalMode::kPlain;
  ForgetOutput();
  DoorSetColor(door, kYellowOnBlue);
  EXPECT_EQ(Output(), "");
}

TEST_F(DoorOutputTest, LocalWriteLeavesTheTerminalInTheCurrentColour) {
  DoorWrite(door, kYellowOnBlue, "A");
  DoorWriteLocal(door, Colour{0, 1, 0}, "T");
  // B needs no sequence: the local write has already put the terminal back to yellow on blue and
  // left the cache alone. Without that restoring sequence B would come out black on blue,
  // attribute 0x10.
  DoorWrite(door, door.output.CurrentColour, "B");
  EXPECT_EQ(Output(),
            "\x1b[0;1;33;44mA"
            "\x1b[0;0;30;44mT\x1b[0;1;33;44m"
            "B");
  EXPECT_EQ(CellAt({2, 1}), (Cell{'T', 0x10}));
  EXPECT_EQ(CellAt({3, 1}), (Cell{'B', 0x1e}));
  EXPECT_EQ(door.output.CurrentColour, kYellowOnBlue);
}

TEST_F(DoorOutputTest, LocalWriteLnEndsTheLine) {
  LocalWriteLn(door, kLightGrey, "title");
  EXPECT_EQ(Output(), "\x1b[0;0;37;40mtitle\r\n\x1b[0;1;37;40m");
  EXPECT_EQ(console.cursor(), (Position{1, 2}));
}

struct GotoCase {
  const char* name;
  int row;
  int column;
  std::string sequence;  // empty: nothing is written
};

void PrintTo(const GotoCase& c, std::ostream* out) { *out << c.name; }

class DoorGotoTest : public DoorLayerFixture, public ::testing::WithParamInterface<GotoCase> {};

// The bounds are inclusive, rows 1 to 25 and columns 1 to 80. The cases lie on the last accepted
// and the first refused values, and a refused place sends nothing instead of being moved to the
// nearest edge.
TEST_P(DoorGotoTest, WritesThePositionOnlyOnTheScreen) {
  DoorGotoXY(door, GetParam().row, GetParam().column);
  EXPECT_EQ(Output(), GetParam().sequence);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, DoorGotoTest,
    ::testing::Values(GotoCase{.name = "Inside", .row = 5, .column = 10, .sequence = "\x1b[5;10H"},
                      GotoCase{
                          .name = "LastCell", .row = 25, .column = 80, .sequence = "\x1b[25;80H"},
                      GotoCase{.name = "Home", .row = 1, .column = 1, .sequence = "\x1b[1;1H"},
                      GotoCase{.name = "Row26", .row = 26, .column = 1, .sequence = ""},
                      GotoCase{.name = "Column81", .row = 1, .column = 81, .sequence = ""},
                      GotoCase{.name = "Row0", .row = 0, .column = 5, .sequence = ""},
                      GotoCase{.name = "Column0", .row = 5, .column = 0, .sequence = ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoorOutputTest, GotoMovesTheCursorAndNeedsAnsi) {
  DoorGotoXY(door, 7, 12);
  EXPECT_EQ(console.cursor(), (Position{12, 7}));
  door.output.AnsiMode = TerminalMode::kPlain;
  ForgetOutput();
  DoorGotoXY(door, 3, 3);
  EXPECT_EQ(Output(), "");
  // In plain mode the whole call is dropped: the console's cursor stays on row 7, where the first
  // move put it.
  EXPECT_EQ(console.cursor_row(), 7);
}

TEST_F(DoorOutputTest, CutsTheTextAndItsLineEndTo255Bytes) {
  const Colour colour = door.output.CurrentColour;
  DoorWriteLn(door, colour, std::string(255, 'x'));
  EXPECT_EQ(Output(), std::string(255, 'x'));
  ForgetOutput();
  // The limit applies after the line end is added: 254 + 2 = 256 bytes, so the line feed is lost
  // and the carriage return stays. From 255 bytes of text both are lost; with 253 the sum is
  // exactly 255 and both fit.
  DoorWriteLn(door, colour, std::string(254, 'y'));
  EXPECT_EQ(Output(), std::string(254, 'y') + "\r");
  ForgetOutput();
  DoorWriteLn(door, colour, std::string(253, 'z'));
  EXPECT_EQ(Output(), std::string(253, 'z') + "\r\n");
  ForgetOutput();
  DoorWrite(door, colour, std::string(300, 'w'));
  EXPECT_EQ(Output(), std::string(255, 'w'));
}

// A local write is cut as DoorWrite cuts its text: the text and its line end at most 255 bytes,
// between the colour sequences of its colour and of the current one.
TEST_F(DoorOutputTest, CutsALocalTextAndItsLineEndTo255Bytes) {
  struct LocalCut {
    const char* name;
    std::string text;
    bool line_end;
    std::string written;
  };
  const std::vector<LocalCut> cases = {
      {"LineOf255LosesItsLineEnd", std::string(255, 'x'), true, std::string(255, 'x')},
      {"LineOf254KeepsTheCarriageReturn", std::string(254, 'y'), true,
       std::string(254, 'y') + "\r"},
      {"LineOf253KeepsItsLineEnd", std::string(253, 'z'), true, std::string(253, 'z') + "\r\n"},
      {"TextOf300Cut", std::string(300, 'w'), false, std::string(255, 'w')},
      {"ShortText", "title", false, "title"},
  };
  for (const LocalCut& cut : cases) {
    SCOPED_TRACE(cut.name);
    ForgetOutput();
    if (cut.line_end) {
      LocalWriteLn(door, kLightGrey, cut.text);
    } else {
      DoorWriteLocal(door, kLightGrey, cut.text);
    }
    // The colour sequences do not count towards the 255 bytes. The restoring one must follow even
    // a cut text, or later output in the current colour would come out light grey.
    EXPECT_EQ(Output(), "\x1b[0;0;37;40m" + cut.written + "\x1b[0;1;37;40m");
  }
}

TEST_F(DoorOutputTest, ClearScreenWithoutStatusLineErasesEverything) {
  DoorWrite(door, kYellowOnBlue, "text");
  ForgetOutput();
  DoorClearScreen(door);
  // The colour is reset before the erase, and the cache with it. Many terminals erase with the
  // background in force, so in the other order the cleared screen could stay blue.
  EXPECT_EQ(Output(), "\x1b[0;1;37;40m\x1b[2J");
  EXPECT_EQ(screen().RowText(1), std::string(80, ' '));
  EXPECT_EQ(door.output.CurrentColour, (Colour{15, 0, 0}));
}

TEST_F(DoorOutputTest, ClearScreenSparesTheStatusLine) {
  for (int row = 1; row <= 23; ++row) {
    DoorGotoXY(door, row, 1);
    DoorWrite(door, kYellowOnBlue, "line " + std::to_string(row));
  }
  SysopKey(door, 1);
  std::string row24 = screen().RowText(24);
  std::string row25 = screen().RowText(25);
  // Moves the cursor off the corner, so that finding it at {1, 1} afterwards is the work of the
  // clear.
  DoorGotoXY(door, 12, 30);
  DoorClearScreen(door);
  for (int row = 1; row <= 23; ++row) {
    EXPECT_EQ(screen().RowText(row), std::string(80, ' ')) << "row " << row;
    // Cleared cells take attribute 7, light grey on black, although the text was written in 0x1e.
    // The 112 expected on row 24 is 0x70, black on light grey.
    EXPECT_EQ(CellAt({40, row}).attribute, 7) << "row " << row;
  }
  EXPECT_EQ(screen().RowText(24), row24);
  EXPECT_EQ(screen().RowText(25), row25);
  EXPECT_EQ(CellAt({1, 24}).attribute, 112);
  EXPECT_EQ(console.cursor(), (Position{1, 1}));
}

// The three operations that end a line keep the cursor above the status line.
enum class LineEnd { kWriteLn, kLocalWriteLn, kNewLine };

std::string NameOf(LineEnd line_end) {
  switch (line_end) {
    case LineEnd::kWriteLn:
      return "DoorWriteLn";
    case LineEnd::kLocalWriteLn:
      return "LocalWriteLn";
    case LineEnd::kNewLine:
      return "DoorNewLine";
  }
  return "Unknown";
}

void PrintTo(LineEnd line_end, std::ostream* out) { *out << NameOf(line_end); }

class LineEndTest : public DoorLayerFixture, public ::testing::WithParamInterface<LineEnd> {
 protected:
  // DoorNewLine takes no text, so in that case DoorWrite sends it first. After that the three
  // operations must leave the same screen, which lets both tests below share one set of checks.
  void EndLine(std::string_view text) {
    switch (GetParam()) {
      case LineEnd::kWriteLn:
        DoorWriteLn(door, door.output.CurrentColour, text);
        break;
      case LineEnd::kLocalWriteLn:
        LocalWriteLn(door, door.output.CurrentColour, text);
        break;
      case LineEnd::kNewLine:
        DoorWrite(door, door.output.CurrentColour, text);
        DoorNewLine(door);
        break;
    }
  }
};

TEST_P(LineEndTest, ScrollsRowsTwoToTwentyThreeWhenTheStatusLineIsShown) {
  for (int row = 1; row <= 22; ++row) {
    DoorGotoXY(door, row, 1);
    DoorWrite(door, door.output.CurrentColour, "row " + std::to_string(row));
  }
  SysopKey(door, 2);  // an empty page: two grey rows
  // Row 23 is the last one above the status line, so ending a line here has to scroll instead of
  // moving on to row 24. The text moves up by one row: "row 1" is lost, "row 22" lands on row 21,
  // "last" on row 22, and row 23 becomes blank for the next line.
  DoorGotoXY(door, 23, 1);
  EndLine("last");
  EXPECT_EQ(Text({1, 1}, 6), "row 2 ");
  EXPECT_EQ(Text({1, 21}, 6), "row 22");
  EXPECT_EQ(Text({1, 22}, 6), "last  ");
  EXPECT_EQ(screen().RowText(23), std::string(80, ' '));
  EXPECT_EQ(screen().RowText(24), std::string(80, ' '));
  EXPECT_EQ(CellAt({1, 24}).attribute, 112);
  EXPECT_EQ(CellAt({80, 25}).attribute, 112);
  EXPECT_EQ(console.cursor(), (Position{1, 23}));
  DoorWrite(door, door.output.CurrentColour, "next");
  EXPECT_EQ(Text({1, 23}, 4), "next");
}

TEST_P(LineEndTest, DoesNotScrollWithoutTheStatusLine) {
  DoorGotoXY(door, 2, 1);
  DoorWrite(door, door.output.CurrentColour, "kept");
  DoorGotoXY(door, 23, 1);
  EndLine("last");
  EXPECT_EQ(Text({1, 2}, 4), "kept");
  EXPECT_EQ(Text({1, 23}, 4), "last");
  EXPECT_EQ(console.cursor_row(), 24);
}

INSTANTIATE_TEST_SUITE_P(Operations, LineEndTest,
                         ::testing::Values(LineEnd::kWriteLn, LineEnd::kLocalWriteLn,
                                           LineEnd::kNewLine),
                         [](const auto& info) { return NameOf(info.param); });

TEST_F(DoorOutputTest, BackspaceErasesTheCharacterBeforeTheCursor) {
  DoorWrite(door, door.output.CurrentColour, "ab");
  DoorBackspace(door, ' ');
  // After "ab" the cursor is in column 3. The first \b takes it to 2, the blank overwrites the b
  // and moves it to 3, and the second \b brings it back to 2.
  EXPECT_EQ(Output(), "ab\b \b");
  EXPECT_EQ(Text({1, 1}, 2), "a ");
  EXPECT_EQ(console.cursor_column(), 2);
}

TEST_F(DoorOutputTest, EscapeSequencesInTheTextPassUnchanged) {
  DoorWrite(door, Colour{1, 0, 0}, "\x1b[1;33mgold");
  EXPECT_EQ(Output(), "\x1b[0;0;34;40m\x1b[1;33mgold");
  // The console interprets the embedded sequence, so it takes up no cells and the g lands in
  // column 1.
  EXPECT_EQ(CellAt({1, 1}).character, 'g');
}

// A clock that notes what the caller had been sent when a delay began.
class SleepWatchingClock : public Clock {
 public:
  explicit SleepWatchingClock(testing::ScriptedTerminal& terminal) : terminal_(terminal) {}
  DateTime Now() override { return clock_.Now(); }
  // The snapshot comes before the sleep is passed on, and it holds flushed output, so text still
  // waiting in a buffer would be missing from it.
  void Sleep(std::chrono::milliseconds duration) override {
    seen_at_sleep.push_back(terminal_.flushed_output());
    clock_.Sleep(duration);
  }
  std::vector<std::string> seen_at_sleep;

 private:
  // Held by reference, so the terminal must outlive this clock.
  testing::ScriptedTerminal& terminal_;
  testing::FakeClock clock_;
};

TEST_F(DoorOutputTest, ADelayShowsEverythingWrittenBeforeIt) {
  SleepWatchingClock watching(terminal);
  // A door is given its clock when it is constructed, so a second door is built around the
  // watching clock on the same console and error stream. The state set up in the first one is then
  // copied member by member; one left out would keep its default during the delay.
  Door waiting(console, watching, errors);
  waiting.output = door.output;
  waiting.status = door.status;
  waiting.time = door.time;
  waiting.idle = door.idle;
  waiting.session = door.session;
  waiting.shutdown = door.shutdown;
  DoorWrite(waiting, waiting.output.CurrentColour, "Please Wait");
  DoorDelay(waiting, std::chrono::milliseconds(1500));
  ASSERT_EQ(watching.seen_at_sleep.size(), 1u);
  EXPECT_EQ(watching.seen_at_sleep[0], "Please Wait");
}

TEST_F(DoorOutputTest, OutputIsBatchedNotFlushedPerCall) {
  size_t flushes = terminal.flushes();
  for (int i = 0; i < 20; ++i) DoorWrite(door, kYellowOnBlue, "x");
  EXPECT_EQ(terminal.flushes(), flushes);
}

// A batch of output sends what the DoorGotoXY and DoorWrite calls it stands for send, byte for
// byte, and leaves the same current colour, in one write of the terminal.
struct BatchPiece {
  bool is_goto = false;
  int row = 0;  // a place, for a goto
  int column = 0;
  Colour colour{};                   // a write's colour
  std::array<std::string, 3> parts;  // a write's text, joined
};

BatchPiece GotoPiece(int row, int column) {
  return {.is_goto = true, .row = row, .column = column};
}
BatchPiece WritePiece(Colour colour, std::string a, std::string b = "", std::string c = "") {
  return {.colour = colour, .parts = {std::move(a), std::move(b), std::move(c)}};
}

struct BatchCase {
  const char* name;
  TerminalMode mode;
  std::vector<BatchPiece> pieces;
};

void PrintTo(const BatchCase& c, std::ostream* out) { *out << c.name; }

class OutputBatchTest : public DoorLayerFixture, public ::testing::WithParamInterface<BatchCase> {};

// Plays the same pieces twice: first through the single calls, whose bytes and final colour become
// the expected result, then through a batch.
TEST_P(OutputBatchTest, SendsWhatItsCallsSendInOneWrite) {
  const BatchCase& c = GetParam();
  door.output.AnsiMode = c.mode;
  const Colour start = door.output.CurrentColour;
  for (const BatchPiece& piece : c.pieces) {
    if (piece.is_goto) {
      DoorGotoXY(door, piece.row, piece.column);
    } else {
      DoorWrite(door, piece.colour, piece.parts[0] + piece.parts[1] + piece.parts[2]);
    }
  }
  const std::string written = Output();
  const Colour written_colour = door.output.CurrentColour;
  ForgetOutput();
  // Both passes must start in the same colour. Otherwise the batch would begin in the colour the
  // first pass ended with and could leave out a sequence that pass had sent.
  door.output.CurrentColour = start;
  const size_t writes_before = terminal.writes();
  OutputBatch batch(door);
  for (const BatchPiece& piece : c.pieces) {
    if (piece.is_goto) {
      batch.GotoXY(piece.row, piece.column);
    } else {
      batch.Write(piece.colour, {piece.parts[0], piece.parts[1], piece.parts[2]});
    }
  }
  batch.Send();
  EXPECT_EQ(Output(), written);
  EXPECT_EQ(door.output.CurrentColour, written_colour);
  // When the calls produce no bytes, as in NothingAtAll, the batch must not write to the terminal
  // at all.
  EXPECT_EQ(terminal.writes() - writes_before, written.empty() ? 0u : 1u);
}

// The cut to 255 bytes applies to the joined text of a write, not to its parts: 200 a's, 100 b's
// and a c become 200 a's and 55 b's, and after 255 d's the e is dropped. The empty light grey
// write adds nothing, as its colour is already set.
INSTANTIATE_TEST_SUITE_P(
    Batches, OutputBatchTest,
    ::testing::Values(
        BatchCase{"ALineOfTheListOfTodaysPlayers",
                  TerminalMode::kAnsi,
                  {GotoPiece(5, 9), WritePiece({8, 0, 0}, "\xb3 "),
                   WritePiece({1, 0, 0}, "\x1b[0;1;36m", "CALLER 7", "\x1b[0;1;30m \xb3  "),
                   WritePiece({1, 0, 0}, "\x1b[0;1;32m", "09", ":"),
                   WritePiece({1, 0, 0}, "\x1b[0;32m", "10", "\x1b[0;1;30m   \xb3")}},
        BatchCase{"ColoursSentOnlyWhereTheyChange",
                  TerminalMode::kAnsi,
                  {WritePiece(kYellowOnBlue, "a"), WritePiece(kYellowOnBlue, "b"), GotoPiece(3, 4),
                   WritePiece(kBlinkingRed, "c"), WritePiece(kLightGrey, "d"),
                   WritePiece(kLightGrey, "")}},
        BatchCase{"EachTextCutTo255Bytes",
                  TerminalMode::kAnsi,
                  {WritePiece(kYellowOnBlue, std::string(200, 'a'), std::string(100, 'b'), "c"),
                   WritePiece(kYellowOnBlue, std::string(255, 'd'), "e")}},
        BatchCase{"OnlyPlacesOnTheScreenAreWritten",
                  TerminalMode::kAnsi,
                  {GotoPiece(26, 1), GotoPiece(1, 81), GotoPiece(0, 5), GotoPiece(25, 80),
                   WritePiece(kLightGrey, "x")}},
        BatchCase{"PlainTerminalNoSequences",
                  TerminalMode::kPlain,
                  {GotoPiece(2, 2), WritePiece(kYellowOnBlue, "plain"),
                   WritePiece(kBlinkingRed, "text")}},
        BatchCase{"NothingAtAll", TerminalMode::kAnsi, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vtr
