/*
 * Feeds byte streams to ShadowScreen and compares the cells, cursor and attribute they leave with
 * values worked out by hand. The colour, cursor, scroll, insert, erase, glyph and modern-terminal
 * tables all run through one parameterised test, so a new stream behaviour usually needs just a
 * new table row. The plain tests after them cover what a table row cannot express: the mapping
 * between places and cell indexes, off-screen access, and pairs of screens that must agree. Those
 * pairs hold the same bytes fed whole, split up, or through FeedBatch, and SameRendition compares
 * the colour state that the cells don't show. Places are written column first in the expectations,
 * while the cursor sequences in the streams give the row first.
 */
#include "platform/screen/shadow_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/printers.h"

namespace vtr {
namespace {

using namespace std::string_literals;

// Lies outside the range of an attribute byte, so 0x00 to 0xFF all stay usable as real
// expectations. A case that leaves an attribute out gets this value and skips that check.
constexpr int kAny = -1;

// A run of cells in one row, starting at a 1-based place. The length of the text decides how many
// cells are read, so trailing blanks in it are real checks: "AB " also proves that nothing was
// drawn in the third cell.
struct CellsExpected {
  int column;
  int row;
  std::string text;
  // Compared cell by cell, so a row whose colours change partway needs one entry for each colour,
  // as the insert cases do.
  int attribute = kAny;  // every cell of the text has this attribute
};

// One stream and the screen it must leave. The tables fill it with designated initialisers, which
// have to follow the order of these fields, so moving a field breaks them. The cursor place has no
// default and belongs in each case.
struct StreamCase {
  // Becomes the last part of the test's name, so GoogleTest needs it unique within its table and
  // made of letters, digits and underscores.
  std::string name;
  // Where a stream is cut matters: {"\x1b[1;3", "1m", "X"} leaves a sequence open at the end of a
  // call, and the next call has to go on with it.
  std::vector<std::string> chunks;  // fed one Feed call each
  std::vector<CellsExpected> cells;
  int cursor_column;
  int cursor_row;
  int attribute = kAny;  // the driver's attribute at the end
  // Decides what a glyph in column 80 does to the cursor. By default it goes to the next row at
  // once; the kModernTerminal cases expect it to wait in column 80.
  WrapStyle wrap = WrapStyle::kAnsiDriver;
};

// Spells out erased or untouched stretches of a row, where the count carries the meaning:
// Blanks(78) from column 3 ends exactly at column 80.
std::string Blanks(int count) { return std::string(count, ' '); }

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StreamCase. With it a failure names the case instead of printing the whole structure with its
// escape bytes.
void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

// Holds no state of its own. The screen is built inside the test body, because its wrap style
// comes from the parameter.
class ShadowScreenStreamTest : public ::testing::TestWithParam<StreamCase> {};

// Takes a case through a fresh screen: feed the chunks, then compare cells, cursor and attribute.
// The checks are EXPECTs, so one run reports every mismatch of a case, and a text mismatch brings
// the whole screen along as a dump.
TEST_P(ShadowScreenStreamTest, ShowsWhatTheDriverDraws) {
  const StreamCase& c = GetParam();
  ShadowScreen screen(c.wrap);
  for (const std::string& chunk : c.chunks) screen.Feed(chunk);
  for (const CellsExpected& expected : c.cells) {
    int length = static_cast<int>(expected.text.size());
    EXPECT_EQ(screen.TextAt({expected.column, expected.row}, length), expected.text)
        << "at column " << expected.column << ", row " << expected.row << "\n"
        << screen.Dump();
    // The text has been compared by now; this skips just the colours of this entry and goes on
    // with the next one.
    if (expected.attribute == kAny) continue;
    // Walks along the row without wrapping, so an expected text must end by column 80. Further
    // right, At gives a default blank cell rather than the start of the next row.
    for (int i = 0; i < length; ++i) {
      EXPECT_EQ(screen.At({expected.column + i, expected.row}).attribute, expected.attribute)
          << "attribute at column " << expected.column + i << ", row " << expected.row;
    }
  }
  EXPECT_EQ(screen.cursor(), (Position{c.cursor_column, c.cursor_row}));
  // This is the colour the next glyph would get, which may differ from that of the cells already
  // drawn.
  if (c.attribute != kAny) {
    EXPECT_EQ(screen.attribute(), c.attribute);
  }
}

// Attributes are PC bytes: foreground in the low three bits, 0x08 for bright, background in bits 4
// to 6, 0x80 for blink. ANSI numbers have red and blue the other way round, so 31 gives 4 and 34
// gives 1. Thus 1;33;44 is yellow 6 plus bright 8 over blue 1, or 0x1E, and 1;5;31;40 is 0x80 + 8
// + 4 = 0x8C. Codes 39 and 49 restore the colours but leave brightness, which is why that case
// expects 0x0F and not 0x07.
const StreamCase kColourCases[] = {
    {.name = "text_starts_home_in_light_grey",
     .chunks = {"Hi"},
     .cells = {{1, 1, "Hi", 0x07}, {3, 1, " ", 0x07}},
     .cursor_column = 3,
     .cursor_row = 1,
     .attribute = 0x07},
    {.name = "bright_yellow_on_blue",
     .chunks = {"\x1b[0;1;33;44mX"},
     .cells = {{1, 1, "X", 0x1E}},
     .cursor_column = 2,
     .cursor_row = 1,
     .attribute = 0x1E},
    {.name = "ansi_blue_is_pc_blue",
     .chunks = {"\x1b[34mX"},
     .cells = {{1, 1, "X", 0x01}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "ansi_red_is_pc_red",
     .chunks = {"\x1b[31;41mX"},
     .cells = {{1, 1, "X", 0x44}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "ansi_yellow_is_pc_brown",
     .chunks = {"\x1b[33mX"},
     .cells = {{1, 1, "X", 0x06}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "ansi_cyan_is_pc_cyan",
     .chunks = {"\x1b[46;36mX"},
     .cells = {{1, 1, "X", 0x33}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "blinking_bright_red",
     .chunks = {"\x1b[1;5;31;40mX"},
     .cells = {{1, 1, "X", 0x8C}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "foreground_keeps_brightness",
     .chunks = {"\x1b[1m\x1b[32mX"},
     .cells = {{1, 1, "X", 0x0A}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "reset_drops_everything",
     .chunks = {"\x1b[1;5;31;44m\x1b[0mX"},
     .cells = {{1, 1, "X", 0x07}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "empty_sequence_resets",
     .chunks = {"\x1b[1;31m\x1b[mX"},
     .cells = {{1, 1, "X", 0x07}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "empty_parameter_is_zero",
     .chunks = {"\x1b[31m\x1b[;1mX"},
     .cells = {{1, 1, "X", 0x0F}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "reverse_swaps_colours",
     .chunks = {"\x1b[0;7mX"},
     .cells = {{1, 1, "X", 0x70}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "concealed_draws_background",
     .chunks = {"\x1b[44;8mX"},
     .cells = {{1, 1, "X", 0x11}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "bright_and_blink_off",
     .chunks = {"\x1b[1;5;36m\x1b[22;25mX"},
     .cells = {{1, 1, "X", 0x03}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "default_colours",
     .chunks = {"\x1b[1;31;44m\x1b[39;49mX"},
     .cells = {{1, 1, "X", 0x0F}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "colour_split_across_calls",
     .chunks = {"\x1b[1;3", "1m", "X"},
     .cells = {{1, 1, "X", 0x0C}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "escape_split_from_bracket",
     .chunks = {"A\x1b", "[44mB"},
     .cells = {{1, 1, "AB"}, {2, 1, "B", 0x17}},
     .cursor_column = 3,
     .cursor_row = 1},
};
// The lambda turns the case name into the test name, as in
// Colours/ShadowScreenStreamTest.ShowsWhatTheDriverDraws/reverse_swaps_colours, so a single case
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Colours, ShadowScreenStreamTest, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return info.param.name; });

// Sequence parameters are row then column, so "\x1b[5;10H" is expected at {10, 5}. In "moves" the
// cursor goes from column 10, row 10 up to row 8, right to column 13, down to row 9 and left to
// column 12. In the case of a line end after column 80, the glyph has already taken the cursor to
// row 2, so the carriage return changes nothing and the line feed goes on to row 3, leaving row 2
// empty.
const StreamCase kCursorCases[] = {
    {.name = "position_row_then_column",
     .chunks = {"\x1b[5;10HX"},
     .cells = {{10, 5, "X"}},
     .cursor_column = 11,
     .cursor_row = 5},
    {.name = "f_positions_too",
     .chunks = {"\x1b[7;3fX"},
     .cells = {{3, 7, "X"}},
     .cursor_column = 4,
     .cursor_row = 7},
    {.name = "missing_parameters_are_one",
     .chunks = {"\x1b[9;9H\x1b[HX"},
     .cells = {{1, 1, "X"}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "missing_row_is_one",
     .chunks = {"\x1b[;5HX"},
     .cells = {{5, 1, "X"}},
     .cursor_column = 6,
     .cursor_row = 1},
    {.name = "zero_is_one",
     .chunks = {"\x1b[0;0HX"},
     .cells = {{1, 1, "X"}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "position_clamped_to_screen",
     .chunks = {"\x1b[99;200H"},
     .cells = {},
     .cursor_column = 80,
     .cursor_row = 25},
    {.name = "moves",
     .chunks = {"\x1b[10;10H\x1b[2A\x1b[3C\x1b[B\x1b[D"},
     .cells = {},
     .cursor_column = 12,
     .cursor_row = 9},
    {.name = "moves_clamped",
     .chunks = {"\x1b[5;5H\x1b[99A\x1b[99D"},
     .cells = {},
     .cursor_column = 1,
     .cursor_row = 1},
    {.name = "move_by_zero_moves_one",
     .chunks = {"\x1b[5;5H\x1b[0B"},
     .cells = {},
     .cursor_column = 5,
     .cursor_row = 6},
    {.name = "save_and_restore",
     .chunks = {"\x1b[5;6H\x1b[s\x1b[20;20HY\x1b[uX"},
     .cells = {{6, 5, "X"}, {20, 20, "Y"}},
     .cursor_column = 7,
     .cursor_row = 5},
    {.name = "carriage_return",
     .chunks = {"\x1b[3;40HAB\rC"},
     .cells = {{1, 3, "C"}, {40, 3, "AB"}},
     .cursor_column = 2,
     .cursor_row = 3},
    {.name = "line_feed_keeps_column",
     .chunks = {"AB\nC"},
     .cells = {{1, 1, "AB"}, {3, 2, "C"}},
     .cursor_column = 4,
     .cursor_row = 2},
    {.name = "backspace_erases_nothing",
     .chunks = {"AB\b\bC"},
     .cells = {{1, 1, "CB"}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "backspace_stops_at_column_one",
     .chunks = {"\b\bA"},
     .cells = {{1, 1, "A"}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "tab_to_next_eighth_column",
     .chunks = {"\tA\tB"},
     .cells = {{9, 1, "A"}, {17, 1, "B"}},
     .cursor_column = 18,
     .cursor_row = 1},
    {.name = "tab_stops_at_column_80",
     .chunks = {"\x1b[1;78H\t"},
     .cells = {},
     .cursor_column = 80,
     .cursor_row = 1},
    {.name = "bell_changes_nothing",
     .chunks = {"A\x07"
                "B"},
     .cells = {{1, 1, "AB"}},
     .cursor_column = 3,
     .cursor_row = 1},
    {.name = "glyph_in_column_80_wraps_at_once",
     .chunks = {"\x1b[1;80HA"},
     .cells = {{80, 1, "A"}},
     .cursor_column = 1,
     .cursor_row = 2},
    {.name = "wrapped_text_runs_on",
     .chunks = {"\x1b[1;79HABC"},
     .cells = {{79, 1, "AB"}, {1, 2, "C"}},
     .cursor_column = 2,
     .cursor_row = 2},
    {.name = "line_end_after_column_80_leaves_a_line",
     .chunks = {"\x1b[1;80HA\r\nB"},
     .cells = {{80, 1, "A"}, {1, 3, "B"}},
     .cursor_column = 2,
     .cursor_row = 3},
};
INSTANTIATE_TEST_SUITE_P(Cursor, ShadowScreenStreamTest, ::testing::ValuesIn(kCursorCases),
                         [](const auto& info) { return info.param.name; });

// The word "top" in row 1 is the witness: it is gone after a scroll and still there without one.
// The row that scrolls in is blank in the current attribute, 0x17 after "\x1b[44m", not in light
// grey. In the insert case Z is drawn in column 79, a blank inserted there pushes it to column 80,
// and Y fills the blank, so no glyph is ever written in the last cell. The screen painter's
// expected bytes for the last cell rest on the same trick.
const StreamCase kScrollCases[] = {
    {.name = "line_feed_on_row_25_scrolls",
     .chunks = {"top\x1b[25;1HX\x1b[44m\n"},
     .cells = {{1, 1, Blanks(3)}, {1, 24, "X"}, {1, 25, Blanks(80), 0x17}},
     .cursor_column = 2,
     .cursor_row = 25},
    {.name = "text_past_row_25_scrolls",
     .chunks = {"\x1b[25;80HAB"},
     .cells = {{80, 24, "A"}, {1, 25, "B" + Blanks(79)}},
     .cursor_column = 2,
     .cursor_row = 25},
    // A caller's terminal scrolls as soon as its last cell is written.
    {.name = "bottom_right_glyph_scrolls_at_once",
     .chunks = {"top\x1b[25;80HA"},
     .cells = {{1, 1, Blanks(3)}, {80, 24, "A"}, {1, 25, Blanks(80)}},
     .cursor_column = 1,
     .cursor_row = 25},
    {.name = "cursor_position_after_the_bottom_right_glyph_finds_the_screen_scrolled",
     .chunks = {"top\x1b[25;80HA\x1b[1;4HB"},
     .cells = {{1, 1, Blanks(3) + "B"}, {80, 24, "A"}},
     .cursor_column = 5,
     .cursor_row = 1},
    // Ways to fill the last cell without scrolling.
    {.name = "erase_fills_the_bottom_right_cell_in_place",
     .chunks = {"top\x1b[25;80H\x1b[44m\x1b[K"},
     .cells = {{1, 1, "top"}, {80, 25, " ", 0x17}},
     .cursor_column = 80,
     .cursor_row = 25},
    {.name = "insert_pushes_a_glyph_into_the_bottom_right_cell",
     .chunks = {"top\x1b[25;79HZ\x1b[25;79H\x1b[@Y"},
     .cells = {{1, 1, "top"}, {79, 25, "YZ"}},
     .cursor_column = 80,
     .cursor_row = 25},
};
INSTANTIATE_TEST_SUITE_P(Scroll, ShadowScreenStreamTest, ::testing::ValuesIn(kScrollCases),
                         [](const auto& info) { return info.param.name; });

// Inserted blanks take the current attribute while the pushed cells keep theirs, and the cursor
// stays put. With XY in columns 79 and 80, one insert at column 79 leaves " X"; Y is lost, and
// "row 2" below is there to show that it does not run on. A count of 99 blanks the row from the
// cursor to column 80 and reaches no further.
const StreamCase kInsertCases[] = {
    {.name = "insert_moves_the_rest_of_the_row_right",
     .chunks = {"ABCDE\x1b[1;2H\x1b[44m\x1b[2@"},
     .cells = {{1, 1, "A  BCDE"}, {2, 1, "  ", 0x17}, {4, 1, "BCDE", 0x07}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "insert_drops_what_it_pushes_past_column_80",
     .chunks = {"\x1b[1;79HXY\x1b[2;1Hrow 2\x1b[1;79H\x1b[@"},
     .cells = {{79, 1, " X"}, {1, 2, "row 2"}},
     .cursor_column = 79,
     .cursor_row = 1},
    {.name = "insert_of_more_than_the_row_blanks_to_its_end",
     .chunks = {"ABC\x1b[1;2H\x1b[99@"},
     .cells = {{1, 1, "A" + Blanks(79)}},
     .cursor_column = 2,
     .cursor_row = 1},
};
INSTANTIATE_TEST_SUITE_P(Insert, ShadowScreenStreamTest, ::testing::ValuesIn(kInsertCases),
                         [](const auto& info) { return info.param.name; });

// Clearing the whole screen also homes the cursor, so Y lands in the corner; the partial erases
// leave it where it was. The cell under the cursor belongs to the erased part in both directions:
// with the cursor on E of "DEF", "\x1b[1J" leaves just the F. The light grey cell checked in row 2
// shows that "\x1b[K" stops at the end of its row.
const StreamCase kEraseCases[] = {
    {.name = "clear_screen_homes_in_current_attribute",
     .chunks = {"\x1b[10;10HX\x1b[44m\x1b[2JY"},
     .cells = {{1, 1, "Y", 0x17},
               {2, 1, Blanks(79), 0x17},
               {1, 10, Blanks(80), 0x17},
               {1, 25, Blanks(80), 0x17}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "clear_to_end_of_line_in_current_attribute",
     .chunks = {"ABCDEF\x1b[1;3H\x1b[41m\x1b[K"},
     .cells = {{1, 1, "AB", 0x07}, {3, 1, Blanks(78), 0x47}, {1, 2, " ", 0x07}},
     .cursor_column = 3,
     .cursor_row = 1},
    {.name = "clear_from_cursor_to_end_of_screen",
     .chunks = {"ABC\r\nDEF\x1b[1;2H\x1b[J"},
     .cells = {{1, 1, "A  "}, {1, 2, "   "}},
     .cursor_column = 2,
     .cursor_row = 1},
    {.name = "clear_from_start_of_screen_to_cursor",
     .chunks = {"ABC\r\nDEF\x1b[2;2H\x1b[1J"},
     .cells = {{1, 1, "   "}, {1, 2, "  F"}},
     .cursor_column = 2,
     .cursor_row = 2},
};
INSTANTIATE_TEST_SUITE_P(Erase, ShadowScreenStreamTest, ::testing::ValuesIn(kEraseCases),
                         [](const auto& info) { return info.param.name; });

// The s suffix is needed where a stream holds a zero byte, since a plain literal would end there.
// Literals are split after "\x1b" or "\x07" when a letter from A to F follows, because a hex
// escape would take that letter as another digit. In "AB\x1b[31\rC" the carriage return drops the
// unfinished colour and still acts, so C overwrites A in light grey. The oversized row number must
// end at row 25 rather than overflow into some other row.
const StreamCase kGlyphCases[] = {
    {.name = "card_suits_and_faces_are_glyphs",
     .chunks = {"\x01\x02\x03\x04\x05\x06"},
     .cells = {{1, 1, "\x01\x02\x03\x04\x05\x06"}},
     .cursor_column = 7,
     .cursor_row = 1},
    {.name = "other_low_bytes_are_glyphs",
     .chunks = {"\x00\x0b\x0c\x0e\x1a\x7f"s},
     .cells = {{1, 1, "\x00\x0b\x0c\x0e\x1a\x7f"s}},
     .cursor_column = 7,
     .cursor_row = 1},
    {.name = "box_characters",
     .chunks = {"\xda\xc4\xbf\xb3"},
     .cells = {{1, 1, "\xda\xc4\xbf\xb3"}},
     .cursor_column = 5,
     .cursor_row = 1},
    {.name = "unknown_sequence_swallowed",
     .chunks = {"\x1b[12zA\x1b[?25lB"},
     .cells = {{1, 1, "AB "}},
     .cursor_column = 3,
     .cursor_row = 1},
    {.name = "status_report_changes_nothing",
     .chunks = {"A\x1b[6nB"},
     .cells = {{1, 1, "AB "}},
     .cursor_column = 3,
     .cursor_row = 1},
    {.name = "lone_escape_dropped",
     .chunks = {"A\x1b"
                "BC"},
     .cells = {{1, 1, "ABC "}},
     .cursor_column = 4,
     .cursor_row = 1},
    {.name = "control_code_breaks_a_sequence_off",
     .chunks = {"AB\x1b[31\rC"},
     .cells = {{1, 1, "CB", 0x07}},
     .cursor_column = 2,
     .cursor_row = 1,
     .attribute = 0x07},
    {.name = "huge_parameter_is_clamped",
     .chunks = {"\x1b[99999999999999;3HX"},
     .cells = {{3, 25, "X"}},
     .cursor_column = 4,
     .cursor_row = 25},
};
INSTANTIATE_TEST_SUITE_P(Glyphs, ShadowScreenStreamTest, ::testing::ValuesIn(kGlyphCases),
                         [](const auto& info) { return info.param.name; });

// A modern terminal waits with the move to the next row until the next glyph comes.
const StreamCase kModernTerminalCases[] = {
    {.name = "glyph_in_column_80_waits",
     .chunks = {"\x1b[1;80HA"},
     .cells = {{80, 1, "A"}},
     .cursor_column = 80,
     .cursor_row = 1,
     .wrap = WrapStyle::kModernTerminal},
    {.name = "next_glyph_moves_on",
     .chunks = {"\x1b[1;80HA", "\x1b[44mB"},
     .cells = {{80, 1, "A"}, {1, 2, "B", 0x17}},
     .cursor_column = 2,
     .cursor_row = 2,
     .wrap = WrapStyle::kModernTerminal},
    {.name = "carriage_return_gives_the_move_up",
     .chunks = {"\x1b[1;80HA\rB"},
     .cells = {{1, 1, "B"}, {80, 1, "A"}},
     .cursor_column = 2,
     .cursor_row = 1,
     .wrap = WrapStyle::kModernTerminal},
    {.name = "last_cell_scrolls_only_with_the_next_glyph",
     .chunks = {"top\x1b[25;80HA", "B"},
     .cells = {{1, 1, Blanks(3)}, {80, 24, "A"}, {1, 25, "B"}},
     .cursor_column = 2,
     .cursor_row = 25,
     .wrap = WrapStyle::kModernTerminal},
    {.name = "last_cell_then_a_cursor_position_does_not_scroll",
     .chunks = {"top\x1b[25;80HA\x1b[1;4HB"},
     .cells = {{1, 1, "topB"}, {80, 25, "A"}},
     .cursor_column = 5,
     .cursor_row = 1,
     .wrap = WrapStyle::kModernTerminal},
};
// Three of these streams also appear in the tables for the other wrap style or nearly so, with
// different results: after a glyph in column 80 of row 1 the cursor is at {80, 1} here and at {1,
// 2} there. The waiting move outlives a colour sequence and the end of a Feed call, but a carriage
// return or a cursor position cancels it, so the last cell can be filled without a scroll.
INSTANTIATE_TEST_SUITE_P(ModernTerminal, ShadowScreenStreamTest,
                         ::testing::ValuesIn(kModernTerminalCases),
                         [](const auto& info) { return info.param.name; });

// Cells by index count row by row from 0 at the top-left corner, 80 to a row.
TEST(CellIndexTest, CountsRowByRowFromTheTopLeftCorner) {
  struct Case {
    Position at;
    int index;
  };
  // The index is (row - 1) * 80 + column - 1, so column 18 of row 24 gives 23 * 80 + 17 = 1857.
  // The pairs at columns 80 and 1 stand on both sides of a row end, where a slip by one would
  // show.
  const Case kCases[] = {
      {{1, 1}, 0},      {{2, 1}, 1},     {{80, 1}, 79},    {{1, 2}, 80},
      {{80, 24}, 1919}, {{1, 25}, 1920}, {{80, 25}, 1999}, {{18, 24}, 1857},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(CellIndex(c.at), c.index) << "column " << c.at.column << ", row " << c.at.row;
    // The inverse is checked against the same literal values, since two functions with matching
    // mistakes could still undo each other in the loop below.
    EXPECT_EQ(PlaceOfCell(c.index), c.at) << "index " << c.index;
  }
  // Covers the whole index range, 0 to 1999. ASSERT stops at the first bad index instead of
  // reporting up to 2000 of them.
  for (int index = 0; index < ShadowScreen::kColumns * ShadowScreen::kRows; ++index) {
    ASSERT_EQ(CellIndex(PlaceOfCell(index)), index);
  }
}

// Other tests depend on this starting state: they compare untouched cells with blanks and begin
// some streams without a reset or a cursor position.
TEST(ShadowScreenTest, StartsBlankInLightGrey) {
  ShadowScreen screen;
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
      ASSERT_EQ(screen.At({column, row}), (Cell{' ', 7}));
    }
  }
  EXPECT_EQ(screen.cursor(), (Position{1, 1}));
  EXPECT_EQ(screen.attribute(), 7);
}

TEST(ShadowScreenTest, ScrollMovesEveryRowUp) {
  ShadowScreen screen;
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    // The text is short enough not to wrap, so the last turn leaves the cursor on row 25, and the
    // line feed after the loop has to scroll.
    screen.Feed("\x1b[" + std::to_string(row) + ";1Hrow " + std::to_string(row));
  }
  screen.Feed("\n");
  for (int row = 1; row < ShadowScreen::kRows; ++row) {
    // Seven cells are read, so the padding depends on the digits: row 8 must show "row 9" and two
    // blanks, row 9 "row 10" and one.
    EXPECT_EQ(screen.TextAt({1, row}, 7),
              "row " + std::to_string(row + 1) + (row + 1 < 10 ? "  " : " "));
  }
  EXPECT_EQ(screen.RowText(25), Blanks(80));
}

// Places beyond an edge must be refused by column and row, not merely by index. Worked out as an
// index, {81, 1} would be 80, which is the cell at {1, 2}; that neighbour is read back to show
// that the write did not spill into it.
TEST(ShadowScreenTest, OffScreenCellsReadBlankAndIgnoreWrites) {
  ShadowScreen screen;
  screen.Put({81, 1}, Cell{'X', 0x1F});
  screen.Put({1, 26}, Cell{'X', 0x1F});
  screen.Put({0, 5}, Cell{'X', 0x1F});
  EXPECT_EQ(screen.At({81, 1}), Cell{});
  EXPECT_EQ(screen.At({1, 26}), Cell{});
  EXPECT_EQ(screen.At({80, 1}), Cell{});
  EXPECT_EQ(screen.At({1, 2}), Cell{});
  EXPECT_EQ(screen.At({80, 25}), Cell{});
  // Starts inside the row and runs one cell past column 80; the result keeps the full length asked
  // for, with a blank for the missing cell.
  EXPECT_EQ(screen.TextAt({79, 1}, 3), "   ");
}

TEST(ShadowScreenTest, SetCursorClampsAndDumpTrimsRows) {
  ShadowScreen screen;
  // The blanks after "one" are written on purpose, as the dump has to drop them even though they
  // were drawn. The two before "three" must stay.
  screen.Feed("one  \r\n\r\n  three");
  screen.SetCursor({0, 99});
  EXPECT_EQ(screen.cursor(), (Position{1, 25}));
  std::string dump = screen.Dump();
  EXPECT_EQ(dump.substr(0, 15), "one\n\n  three\n\n\n");
  // "one" is three characters and "  three" seven. Line ends stand between the 25 rows, with none
  // after the last, which makes 24.
  EXPECT_EQ(dump.size(), 10u + 24u);  // ten characters and 24 line ends
}

// The driver reads the same screen from the bytes however they are split into writes: whole, and
// one byte a write (where every sequence is cut off by the end of a write).
TEST(ShadowScreenTest, BytesDrawTheSameWholeAndOneByOne) {
  // Mostly awkward streams: empty parameters, more of them than are kept, private markers and
  // sequences broken off midway. What they draw is not spelled out here; the test asks just that
  // both ways of feeding agree.
  const std::vector<std::pair<const char*, std::string>> streams = {
      {"colours and moves", "\x1b[0;1;36mname\x1b[0;1;30m \xb3\x1b[12;9H\x1b[32mx\x1b[2Ay\x1b[;5H"},
      {"empty and missing parameters", "\x1b[m\x1b[;;31mred\x1b[;44m\x1b[H\x1b[0;;1mz"},
      {"more parameters than kept and a huge one",
       "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;31m"
       "a\x1b[99999;99999Hb\x1b[00000000042mc"},
      {"private and intermediate bytes", "\x1b[?25l\x1b[1 qa\x1b[=3hb\x1b[>1;2mc"},
      {"broken off by control codes",
       "\x1b[31\rA\x1b[1\x1b[33mB\x1b\x1b[35mC\x1b[4\x7f"
       "D"},
      {"a save, a clear and a restore", "\x1b[5;5H\x1b[s\x1b[2Jtop\x1b[u\x1b[Kend\x1b[3@"},
  };
  for (const auto& [name, bytes] : streams) {
    ShadowScreen whole;
    ShadowScreen by_byte;
    whole.Feed(bytes);
    // The view points at the loop variable, which ends with this turn, so the screen has to carry
    // an open sequence over in its own state and not in the view.
    for (char byte : bytes) by_byte.Feed(std::string_view(&byte, 1));
    EXPECT_EQ(whole.Dump(), by_byte.Dump()) << name;
    EXPECT_EQ(whole.cursor(), by_byte.cursor()) << name;
    EXPECT_EQ(whole.attribute(), by_byte.attribute()) << name;
    // Catches a difference that the attribute can hide, such as reverse video against the same
    // colours set plainly.
    EXPECT_TRUE(whole.SameRendition(by_byte)) << name;
    for (int index = 0; index < ShadowScreen::kColumns * ShadowScreen::kRows; ++index) {
      ASSERT_EQ(whole.At(PlaceOfCell(index)), by_byte.At(PlaceOfCell(index)))
          << name << ", " << index;
    }
  }
}

// Two drivers are in the same rendition only when every later colour sequence would leave them
// in the same attribute: the attribute alone does not tell (reverse video of light grey on black
// draws as black on light grey, but turning reverse off then gives different colours).
TEST(ShadowScreenTest, SameRenditionComparesWhatLaterColourSequencesBuildOn) {
  struct Case {
    const char* name;
    std::string first;
    std::string second;
    bool same;
  };
  // The first pair is equal because a new screen starts in the reset state, so the second stream
  // needs no 0. "0;7" and "0;30;47" both draw as 0x70, yet a later 27 would turn the first into
  // 0x07 and leave the second alone. The last pair has the same colours, but the open "\x1b[1"
  // would swallow the bytes that come next.
  const std::vector<Case> cases = {
      {"the same colours, cells and cursors apart", "\x1b[0;1;33;44mab", "\x1b[5;9H\x1b[1;33;44m",
       true},
      {"other colours", "\x1b[0;31m", "\x1b[0;32m", false},
      {"reverse against its colours set plainly", "\x1b[0;7m", "\x1b[0;30;47m", false},
      {"concealed against its colours set plainly", "\x1b[0;8;44m", "\x1b[0;34;44m", false},
      {"one inside a sequence", "\x1b[0;31m", "\x1b[0;31m\x1b[1", false},
  };
  for (const Case& c : cases) {
    ShadowScreen first;
    ShadowScreen second;
    first.Feed(c.first);
    second.Feed(c.second);
    EXPECT_EQ(first.SameRendition(second), c.same) << c.name;
    // Asked the other way round too, since the answer must not depend on which screen is the
    // argument.
    EXPECT_EQ(second.SameRendition(first), c.same) << c.name;
  }
}

// A batch fed at once ends in the state its bytes leave when fed as they come, one write at a
// time: whatever stood before its last clear of the screen, only the colours (and a saved cursor
// position) can reach past that clear. Each case is a write before the batch, the batch, and a
// probe after it that shows what the state hides (the saved position, reverse video, brightness).
TEST(ShadowScreenTest, ABatchEndsAsItsBytesFedOneWriteAtATime) {
  struct Case {
    const char* name;
    // Can leave a colour, a saved position or even an open sequence behind. After "\x1b[0;" the
    // batch starts with "1;33m", which is the rest of a colour sequence and not text.
    std::string before;              // fed on its own first
    std::vector<std::string> batch;  // the writes of the batch
    WrapStyle wrap = WrapStyle::kAnsiDriver;
  };
  // Draws P at the saved position, then turns reverse, brightness and blink off one at a time with
  // a glyph after each, so hidden state ends up in the attributes of cells. If reverse is set on
  // light grey, P comes out as 0x70 and Q as 0x07.
  const std::string probe = "\x1b[uP\x1b[27mQ\x1b[22mR\x1b[25mS";
  // Many cases turn on which reset is the last real one before the clear. "00" and an empty
  // parameter reset, but "01" means bright, so the reverse set before it stays. In "\x1b[0\r;32m"
  // the carriage return breaks the sequence off and ";32m" is plain text, so the bright red from
  // before stays in force. Saves are placed before and after the last reset because a saved
  // position outlives both the reset and the clear.
  const std::vector<Case> cases = {
      {"a page, its colours reset, then the clear",
       "",
       {"\x1b[5;9H\x1b[0;1;36mname\x1b[0;1;30m \xb3", "\x1b[0;1;37;40m", "\x1b[2J", "head"}},
      {"reverse and blink without a reset before the clear",
       "\x1b[0;31m",
       {"\x1b[7mx\x1b[5my", "\x1b[2J", "z"}},
      {"a reset, then colours added before the clear",
       "",
       {"\x1b[0;34;47ma\x1b[1m\x1b[7mb\x1b[32m", "\x1b[2Jc"}},
      {"a colour sequence cut between two writes before the clear",
       "",
       {"\x1b[0;1", ";35mcut", "\x1b[2J", "after"}},
      {"a sequence the write before the batch left open", "\x1b[0;", {"1;33mopen\x1b[2Jx"}},
      {"a save after the last reset", "", {"\x1b[0;32m\x1b[7;7H\x1b[s\x1b[2J"}},
      {"a save before the last reset", "", {"\x1b[9;3H\x1b[s\x1b[0;36mtext", "\x1b[2Jy"}},
      {"a save with parameters, and a private one that saves nothing",
       "",
       {"\x1b[4;4H\x1b[1;2s\x1b[0m\x1b[8;8H\x1b[?5s\x1b[2J"}},
      {"a private save alone", "\x1b[3;3H\x1b[s", {"\x1b[6;6H\x1b[?1s\x1b[0;31mss\x1b[2J"}},
      {"an escape before a save", "", {"\x1b[5;2H\x1b\x1b[s\x1b[0;33m\x1b[2J"}},
      {"letters s in the text and in broken sequences",
       "",
       {"\x1b[0;35mPress\x1b[1\rs\x1b[5;s", "\x1b[2Jss"}},
      {"a reset broken off by a control code", "", {"\x1b[1;31m\x1b[0\r;32m", "\x1b[2J"}},
      {"a reset with a leading zero and an empty one",
       "",
       {"\x1b[5m\x1b[00;33m\x1b[;41mA\x1b[m\x1b[1;34m", "\x1b[2J"}},
      {"a parameter 01 that is no reset", "", {"\x1b[0;7m\x1b[01;32m", "\x1b[2J"}},
      {"the last cell written before the clear",
       "",
       {"\x1b[25;80H\x1b[0;1;31mX", "\x1b[0;37m\x1b[2J", "\x1b[25;79Hab"}},
      {"two clears", "", {"\x1b[0;31ma\x1b[2J\x1b[1mb\x1b[5m", "\x1b[2J\x1b[7mc"}},
      {"the clear first", "", {"\x1b[2J\x1b[0;1;32mtop"}},
      {"the last cell on a modern terminal",
       "",
       {"\x1b[25;80H\x1b[0;36mX", "\x1b[1m\x1b[2J", "y"},
       WrapStyle::kModernTerminal},
  };
  for (const Case& c : cases) {
    ShadowScreen batched(c.wrap);
    ShadowScreen written(c.wrap);
    batched.Feed(c.before);
    written.Feed(c.before);
    std::string batch;
    for (const std::string& write : c.batch) {
      // The joined bytes are exactly those the other screen gets write by write, so a sequence cut
      // between two writes is whole again in the batch.
      batch += write;
      written.Feed(write);
    }
    batched.FeedBatch(batch);
    // Has to come before the probe, which switches off the very flags that could differ.
    EXPECT_TRUE(batched.SameRendition(written)) << c.name;
    // Both screens take the probe through plain Feed, so a difference found below comes from the
    // state that FeedBatch left.
    batched.Feed(probe);
    written.Feed(probe);
    EXPECT_EQ(batched.Dump(), written.Dump()) << c.name;
    EXPECT_EQ(batched.cursor(), written.cursor()) << c.name;
    EXPECT_EQ(batched.attribute(), written.attribute()) << c.name;
    for (int index = 0; index < ShadowScreen::kColumns * ShadowScreen::kRows; ++index) {
      // Compares attributes as well as glyphs; the dump above holds text alone and would miss a
      // wrong colour.
      ASSERT_EQ(batched.At(PlaceOfCell(index)), written.At(PlaceOfCell(index)))
          << c.name << ", " << index;
    }
  }
}

}  // namespace
}  // namespace vtr
