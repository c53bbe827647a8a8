// The bytes that the two users of the screen painter send for one change of the screen: the
// console drawing a direct cell write on the terminal, and the compact stream turning the screen
// the caller shows into the changed one. Each keeps its own bytes (absolute cursor places and
// whole colours on the console, the shortest moves and colour changes in the compact stream).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/compact_stream.h"
#include "platform/screen/console.h"
#include "support/scripted_terminal.h"

namespace vtr {
namespace {

using namespace std::string_literals;

constexpr uint8_t kGrey = 0x07;          // light grey on black: the driver's colour here
constexpr uint8_t kYellowOnBlue = 0x1E;  // "\x1b[0;1;33;44m" from a reset
constexpr uint8_t kBlackOnGrey = 0x70;   // "\x1b[0;30;47m" from a reset
const std::string kGreyFromReset = "\x1b[0;37;40m";

struct CellWrite {
  Position at;
  std::string text;
  uint8_t attribute = kGrey;
};

struct PaintCase {
  const char* name;
  std::string door_bytes;          // draw the screen first, and leave the driver's cursor
  std::vector<CellWrite> setup;    // direct writes that complete the screen first
  std::vector<CellWrite> changes;  // the change to be painted (unchanged cells among them)
  std::string console_bytes;       // the console's bytes for the change
  std::string compact_bytes;       // the compact stream's update for it
};

const std::string kFullRows(24 * 80, 'x');

const PaintCase kCases[] = {
    {"a_single_changed_cell",
     "",
     {},
     {{{10, 5}, "X"}},  //
     "\x1b[5;10HX\x1b[1;1H",
     "\x1b[5;10H" + kGreyFromReset + "X\x1b[H"},
    {"a_run",
     "",
     {},
     {{{3, 2}, "Hello"}},  //
     "\x1b[2;3HHello\x1b[1;1H",
     "\x1b[2;3H" + kGreyFromReset + "Hello\x1b[H"},
    // The console sets the driver's colour again after a colour of its own.
    {"a_colour_change",
     "",
     {},
     {{{3, 2}, "Hi", kYellowOnBlue}},
     "\x1b[2;3H\x1b[0;1;33;44mHi\x1b[1;1H" + kGreyFromReset,
     "\x1b[2;3H\x1b[0;1;33;44mHi\x1b[H"},
    // Two unchanged cells in the colour set are drawn again rather than jumped.
    {"a_short_gap_drawn_again",
     "ABCDEFGH",
     {},
     {{{1, 1}, "aBCd"}},
     "\x1b[1;1HaBCd\x1b[1;9H",
     "\x1b[H" + kGreyFromReset + "aBCd\x1b[4C"},
    {"a_long_gap_jumped",
     "ABCDEFGHIJKL",
     {},
     {{{1, 1}, "aBCDEFGHIj"}},
     "\x1b[1;1Ha\x1b[1;10Hj\x1b[1;13H",
     "\x1b[H" + kGreyFromReset + "a\x1b[8Cj\x1b[2C"},
    // The console takes its cursor on to the next row after column 80; the compact stream does
    // not rely on where a terminal puts it there.
    {"a_gap_across_a_row_end",
     "",
     {},
     {{{79, 1}, "a  b"}},
     "\x1b[1;79Ha  b\x1b[1;1H",
     "\x1b[1;79H" + kGreyFromReset + "a\x1b[2;2Hb\x1b[H"},
    // The last cell's glyph is drawn in column 79 and pushed on by an inserted blank.
    {"the_last_cell",
     "",
     {},
     {{{80, 25}, "Z"}},
     "\x1b[25;79HZ\x1b[25;79H\x1b[@ \x1b[1;1H",
     "\x1b[25;79H" + kGreyFromReset + "Z\b\x1b[@ \x1b[H"},
    // A blank last cell is erased in its colour.
    {"the_last_cell_blanked",
     "",
     {{{80, 25}, "Q"}},
     {{{80, 25}, " ", kYellowOnBlue}},
     "\x1b[25;80H\x1b[0;1;33;44m\x1b[K\x1b[1;1H" + kGreyFromReset,
     "\x1b[25;80H\x1b[0;1;33;44m\x1b[K\x1b[H"},
    {"a_change_on_row_25",
     "",
     {},
     {{{2, 25}, "Up 5", kBlackOnGrey}},
     "\x1b[25;2H\x1b[0;30;47mUp 5\x1b[1;1H" + kGreyFromReset,
     "\x1b[25;2H\x1b[0;30;47mUp 5\x1b[H"},
    {"a_cursor_park",
     "\x1b[12;40H",
     {},
     {{{1, 12}, "abc"}},
     "\x1b[12;1Habc\x1b[12;40H",
     "\x1b[12H" + kGreyFromReset + "abc\x1b[36C"},
    // The compact stream erases a row's blank tail rather than drawing it.
    {"a_blank_tail",
     "\x1b[3;1HHello world",
     {},
     {{{1, 3}, std::string(11, ' ')}},
     "\x1b[3;1H" + std::string(11, ' ') + "\x1b[3;12H",
     "\x1b[3H" + kGreyFromReset + "\x1b[K\x1b[11C"},
    // Blanking 24 full rows: the compact stream clears the screen, which comes out shorter.
    {"a_wide_diff_where_a_clear_is_shorter",
     kFullRows,
     {},
     {{{1, 1}, std::string(24 * 80, ' ')}},
     "\x1b[1;1H" + std::string(24 * 80, ' ') + "\x1b[25;1H",
     kGreyFromReset + "\x1b[2J\x1b[25H"},
};

void Apply(const std::vector<CellWrite>& writes, Console& console) {
  for (const CellWrite& write : writes) console.PutCells(write.at, write.text, write.attribute);
}

void Apply(const std::vector<CellWrite>& writes, ShadowScreen& screen) {
  for (const CellWrite& write : writes) {
    // Running on into the next row, as a direct write does.
    const int first = (write.at.row - 1) * ShadowScreen::kColumns + write.at.column - 1;
    for (size_t i = 0; i < write.text.size(); ++i) {
      screen.Put(PlaceOfCell(first + static_cast<int>(i)),
                 Cell{static_cast<uint8_t>(write.text[i]), write.attribute});
    }
  }
}

TEST(ScreenPainterTest, ConsoleSendsItsBytesForEachChange) {
  for (const PaintCase& paint : kCases) {
    SCOPED_TRACE(paint.name);
    testing::ScriptedTerminal terminal;
    Console console(terminal, Charset::kCp437);
    console.Write(paint.door_bytes);
    Apply(paint.setup, console);
    terminal.ClearOutput();
    Apply(paint.changes, console);
    EXPECT_EQ(terminal.output(), paint.console_bytes);
  }
}

TEST(ScreenPainterTest, CompactStreamSendsItsBytesForEachChange) {
  for (const PaintCase& paint : kCases) {
    SCOPED_TRACE(paint.name);
    ShadowScreen screen;
    screen.Feed(paint.door_bytes);
    Apply(paint.setup, screen);
    CompactEncoder encoder(Charset::kCp437);
    encoder.Assume(screen);
    Apply(paint.changes, screen);
    EXPECT_EQ(encoder.Update(screen), paint.compact_bytes);
  }
}

}  // namespace
}  // namespace vtr
