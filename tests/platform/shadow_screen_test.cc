/*
 * Feeds terminal byte streams to a ShadowScreen and checks which cells, cursor position and colour
 * attribute result. Most cases are table rows: one parameterised test body builds a fresh screen
 * per row, feeds the chunks in order, then compares. Tables and accessors give the column first
 * and count from 1, while the escape sequences in the streams give the row first. Rows that name
 * no wrap style run as kAnsiDriver, where a glyph in column 80 moves the cursor on at once; one
 * table runs as kModernTerminal instead. The plain tests at the end cover direct writes,
 * off-screen access and the text dump.
 */
#include "platform/shadow_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtr {
namespace {

using namespace std::string_literals;

// Means "do not check the attribute". It is negative so that it cannot equal an attribute in the
// tables, which run from 0x00 to 0xFF.
constexpr int kAny = -1;

struct CellsExpected {
  int column;
  int row;
  std::string text;
  int attribute = kAny;  // every cell of the text has this attribute
};

// Most tables fill this by position, so the order of the fields matters: swapping the two cursor
// fields would still compile and quietly exchange the expected values. The fields with defaults
// come last so that a row can leave them out.
struct StreamCase {
  std::string name;
  std::vector<std::string> chunks;  // fed one Feed call each
  std::vector<CellsExpected> cells;
  int cursor_column;
  int cursor_row;
  int attribute = kAny;  // the driver's attribute at the end
  WrapStyle wrap = WrapStyle::kAnsiDriver;
};

std::string Blanks(int count) { return std::string(count, ' '); }

// GoogleTest finds this overload through the namespace of StreamCase and uses it to describe the
// parameter; without it, a failure would print the raw bytes of the struct.
void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

class ShadowScreenStreamTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(ShadowScreenStreamTest, ShowsWhatTheDriverDraws) {
  const StreamCase& c = GetParam();
  ShadowScreen screen(c.wrap);
  // The screen has to keep an unfinished escape sequence between calls, since some cases cut one
  // in two at a chunk border.
  for (const std::string& chunk : c.chunks) screen.Feed(chunk);
  for (const CellsExpected& expected : c.cells) {
    // One byte is one cell, so the byte count is also the number of columns to read. A NUL inside
    // the text counts too.
    int length = static_cast<int>(expected.text.size());
    EXPECT_EQ(screen.TextAt(expected.column, expected.row, length), expected.text)
        << "at column " << expected.column << ", row " << expected.row << "\n"
        << screen.Dump();
    if (expected.attribute == kAny) continue;
    for (int i = 0; i < length; ++i) {
      EXPECT_EQ(screen.At(expected.column + i, expected.row).attribute, expected.attribute)
          << "attribute at column " << expected.column + i << ", row " << expected.row;
    }
  }
  EXPECT_EQ(screen.cursor_column(), c.cursor_column);
  EXPECT_EQ(screen.cursor_row(), c.cursor_row);
  // This is the attribute the next glyph would get, which the cells alone cannot show when nothing
  // was drawn after the last change.
  if (c.attribute != kAny) {
    EXPECT_EQ(screen.attribute(), c.attribute);
  }
}

// The attribute byte holds the foreground in bits 0 to 2, bright in bit 3, the background in bits
// 4 to 6 and blink in bit 7. ANSI numbers red 1 and blue 4, the PC the other way round, so bits 0
// and 2 of a colour swap: 33 is ANSI 3, which becomes 6. Thus 1;5;31;40 gives 0x80 + 0x08 + 0x04 =
// 0x8C. Codes 39 and 49 reset the colours but leave bright on, hence 0x0F.
const StreamCase kColourCases[] = {
    {"text_starts_home_in_light_grey", {"Hi"}, {{1, 1, "Hi", 0x07}, {3, 1, " ", 0x07}}, 3, 1, 0x07},
    {"bright_yellow_on_blue", {"\x1b[0;1;33;44mX"}, {{1, 1, "X", 0x1E}}, 2, 1, 0x1E},
    {"ansi_blue_is_pc_blue", {"\x1b[34mX"}, {{1, 1, "X", 0x01}}, 2, 1},
    {"ansi_red_is_pc_red", {"\x1b[31;41mX"}, {{1, 1, "X", 0x44}}, 2, 1},
    {"ansi_yellow_is_pc_brown", {"\x1b[33mX"}, {{1, 1, "X", 0x06}}, 2, 1},
    {"ansi_cyan_is_pc_cyan", {"\x1b[46;36mX"}, {{1, 1, "X", 0x33}}, 2, 1},
    {"blinking_bright_red", {"\x1b[1;5;31;40mX"}, {{1, 1, "X", 0x8C}}, 2, 1},
    {"foreground_keeps_brightness", {"\x1b[1m\x1b[32mX"}, {{1, 1, "X", 0x0A}}, 2, 1},
    {"reset_drops_everything", {"\x1b[1;5;31;44m\x1b[0mX"}, {{1, 1, "X", 0x07}}, 2, 1},
    {"empty_sequence_resets", {"\x1b[1;31m\x1b[mX"}, {{1, 1, "X", 0x07}}, 2, 1},
    {"empty_parameter_is_zero", {"\x1b[31m\x1b[;1mX"}, {{1, 1, "X", 0x0F}}, 2, 1},
    {"reverse_swaps_colours", {"\x1b[0;7mX"}, {{1, 1, "X", 0x70}}, 2, 1},
    {"concealed_draws_background", {"\x1b[44;8mX"}, {{1, 1, "X", 0x11}}, 2, 1},
    {"bright_and_blink_off", {"\x1b[1;5;36m\x1b[22;25mX"}, {{1, 1, "X", 0x03}}, 2, 1},
    {"default_colours", {"\x1b[1;31;44m\x1b[39;49mX"}, {{1, 1, "X", 0x0F}}, 2, 1},
    {"colour_split_across_calls", {"\x1b[1;3", "1m", "X"}, {{1, 1, "X", 0x0C}}, 2, 1},
    {"escape_split_from_bracket", {"A\x1b", "[44mB"}, {{1, 1, "AB"}, {2, 1, "B", 0x17}}, 3, 1},
};
// The case name becomes part of the test name, so it must be unique within its table and use only
// letters, digits and underscores; GoogleTest rejects others.
INSTANTIATE_TEST_SUITE_P(Colours, ShadowScreenStreamTest, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return info.param.name; });

// In "moves" the cursor starts at column 10, row 10, goes up 2 to row 8, right 3 to column 13,
// down 1 and left 1, ending at column 12, row 9. Tab stops are columns 9, 17 and so on; from
// column 78 the next would be 81, so the cursor stops at 80. In the last case the A has already
// moved the cursor to row 2, so the line feed takes it to row 3.
const StreamCase kCursorCases[] = {
    {"position_row_then_column", {"\x1b[5;10HX"}, {{10, 5, "X"}}, 11, 5},
    {"f_positions_too", {"\x1b[7;3fX"}, {{3, 7, "X"}}, 4, 7},
    {"missing_parameters_are_one", {"\x1b[9;9H\x1b[HX"}, {{1, 1, "X"}}, 2, 1},
    {"missing_row_is_one", {"\x1b[;5HX"}, {{5, 1, "X"}}, 6, 1},
    {"zero_is_one", {"\x1b[0;0HX"}, {{1, 1, "X"}}, 2, 1},
    {"position_clamped_to_screen", {"\x1b[99;200H"}, {}, 80, 25},
    {"moves", {"\x1b[10;10H\x1b[2A\x1b[3C\x1b[B\x1b[D"}, {}, 12, 9},
    {"moves_clamped", {"\x1b[5;5H\x1b[99A\x1b[99D"}, {}, 1, 1},
    {"move_by_zero_moves_one", {"\x1b[5;5H\x1b[0B"}, {}, 5, 6},
    {"save_and_restore",
     {"\x1b[5;6H\x1b[s\x1b[20;20HY\x1b[uX"},
     {{6, 5, "X"}, {20, 20, "Y"}},
     7,
     5},
    {"carriage_return", {"\x1b[3;40HAB\rC"}, {{1, 3, "C"}, {40, 3, "AB"}}, 2, 3},
    {"line_feed_keeps_column", {"AB\nC"}, {{1, 1, "AB"}, {3, 2, "C"}}, 4, 2},
    {"backspace_erases_nothing", {"AB\b\bC"}, {{1, 1, "CB"}}, 2, 1},
    {"backspace_stops_at_column_one", {"\b\bA"}, {{1, 1, "A"}}, 2, 1},
    {"tab_to_next_eighth_column", {"\tA\tB"}, {{9, 1, "A"}, {17, 1, "B"}}, 18, 1},
    {"tab_stops_at_column_80", {"\x1b[1;78H\t"}, {}, 80, 1},
    {"bell_changes_nothing",
     {"A\x07"
      "B"},
     {{1, 1, "AB"}},
     3,
     1},
    {"glyph_in_column_80_wraps_at_once", {"\x1b[1;80HA"}, {{80, 1, "A"}}, 1, 2},
    {"wrapped_text_runs_on", {"\x1b[1;79HABC"}, {{79, 1, "AB"}, {1, 2, "C"}}, 2, 2},
    {"line_end_after_column_80_leaves_a_line",
     {"\x1b[1;80HA\r\nB"},
     {{80, 1, "A"}, {1, 3, "B"}},
     2,
     3},
};
INSTANTIATE_TEST_SUITE_P(Cursor, ShadowScreenStreamTest, ::testing::ValuesIn(kCursorCases),
                         [](const auto& info) { return info.param.name; });

// A scroll fills the new bottom row with the attribute in force, not with light grey: blue set
// before the line feed gives 0x17 in all 80 cells. The insert case gets a glyph into the last cell
// by writing Z in column 79, pushing it right, then writing Y in 79, so nothing is ever drawn at
// column 80.
const StreamCase kScrollCases[] = {
    {"line_feed_on_row_25_scrolls",
     {"top\x1b[25;1HX\x1b[44m\n"},
     {{1, 1, Blanks(3)}, {1, 24, "X"}, {1, 25, Blanks(80), 0x17}},
     2,
     25},
    {"text_past_row_25_scrolls",
     {"\x1b[25;80HAB"},
     {{80, 24, "A"}, {1, 25, "B" + Blanks(79)}},
     2,
     25},
    // A caller's terminal scrolls as soon as its last cell is written.
    {"bottom_right_glyph_scrolls_at_once",
     {"top\x1b[25;80HA"},
     {{1, 1, Blanks(3)}, {80, 24, "A"}, {1, 25, Blanks(80)}},
     1,
     25},
    {"cursor_position_after_the_bottom_right_glyph_finds_the_screen_scrolled",
     {"top\x1b[25;80HA\x1b[1;4HB"},
     {{1, 1, Blanks(3) + "B"}, {80, 24, "A"}},
     5,
     1},
    // Ways to fill the last cell without scrolling.
    {"erase_fills_the_bottom_right_cell_in_place",
     {"top\x1b[25;80H\x1b[44m\x1b[K"},
     {{1, 1, "top"}, {80, 25, " ", 0x17}},
     80,
     25},
    {"insert_pushes_a_glyph_into_the_bottom_right_cell",
     {"top\x1b[25;79HZ\x1b[25;79H\x1b[@Y"},
     {{1, 1, "top"}, {79, 25, "YZ"}},
     80,
     25},
};
INSTANTIATE_TEST_SUITE_P(Scroll, ShadowScreenStreamTest, ::testing::ValuesIn(kScrollCases),
                         [](const auto& info) { return info.param.name; });

// Blanks that open up take the current attribute, while the cells that move keep theirs. Inserting
// 2 at column 2 of ABCDE puts BCDE at column 4. What leaves column 80 is lost and does not run on
// into the next row.
const StreamCase kInsertCases[] = {
    {"insert_moves_the_rest_of_the_row_right",
     {"ABCDE\x1b[1;2H\x1b[44m\x1b[2@"},
     {{1, 1, "A  BCDE"}, {2, 1, "  ", 0x17}, {4, 1, "BCDE", 0x07}},
     2,
     1},
    {"insert_drops_what_it_pushes_past_column_80",
     {"\x1b[1;79HXY\x1b[2;1Hrow 2\x1b[1;79H\x1b[@"},
     {{79, 1, " X"}, {1, 2, "row 2"}},
     79,
     1},
    {"insert_of_more_than_the_row_blanks_to_its_end",
     {"ABC\x1b[1;2H\x1b[99@"},
     {{1, 1, "A" + Blanks(79)}},
     2,
     1},
};
INSTANTIATE_TEST_SUITE_P(Insert, ShadowScreenStreamTest, ::testing::ValuesIn(kInsertCases),
                         [](const auto& info) { return info.param.name; });

// Erased cells take the current attribute, and both partial erases include the cell under the
// cursor: with the cursor on the E of DEF, 1J leaves only F. Only 2J moves the cursor, to the top
// left.
const StreamCase kEraseCases[] = {
    {"clear_screen_homes_in_current_attribute",
     {"\x1b[10;10HX\x1b[44m\x1b[2JY"},
     {{1, 1, "Y", 0x17},
      {2, 1, Blanks(79), 0x17},
      {1, 10, Blanks(80), 0x17},
      {1, 25, Blanks(80), 0x17}},
     2,
     1},
    {"clear_to_end_of_line_in_current_attribute",
     {"ABCDEF\x1b[1;3H\x1b[41m\x1b[K"},
     {{1, 1, "AB", 0x07}, {3, 1, Blanks(78), 0x47}, {1, 2, " ", 0x07}},
     3,
     1},
    {"clear_from_cursor_to_end_of_screen",
     {"ABC\r\nDEF\x1b[1;2H\x1b[J"},
     {{1, 1, "A  "}, {1, 2, "   "}},
     2,
     1},
    {"clear_from_start_of_screen_to_cursor",
     {"ABC\r\nDEF\x1b[2;2H\x1b[1J"},
     {{1, 1, "   "}, {1, 2, "  F"}},
     2,
     2},
};
INSTANTIATE_TEST_SUITE_P(Erase, ShadowScreenStreamTest, ::testing::ValuesIn(kEraseCases),
                         [](const auto& info) { return info.param.name; });

// The s suffix keeps the NUL at the start of one string; a plain literal would end there and feed
// nothing. Some literals are split because a hex escape takes in every hex digit after it, so a B
// or C next to \x1b would join it. The huge row number does not fit in 32 bits and still has to
// end as row 25.
const StreamCase kGlyphCases[] = {
    {"card_suits_and_faces_are_glyphs",
     {"\x01\x02\x03\x04\x05\x06"},
     {{1, 1, "\x01\x02\x03\x04\x05\x06"}},
     7,
     1},
    {"other_low_bytes_are_glyphs",
     {"\x00\x0b\x0c\x0e\x1a\x7f"s},
     {{1, 1, "\x00\x0b\x0c\x0e\x1a\x7f"s}},
     7,
     1},
    {"box_characters", {"\xda\xc4\xbf\xb3"}, {{1, 1, "\xda\xc4\xbf\xb3"}}, 5, 1},
    {"unknown_sequence_swallowed", {"\x1b[12zA\x1b[?25lB"}, {{1, 1, "AB "}}, 3, 1},
    {"status_report_changes_nothing", {"A\x1b[6nB"}, {{1, 1, "AB "}}, 3, 1},
    {"lone_escape_dropped",
     {"A\x1b"
      "BC"},
     {{1, 1, "ABC "}},
     4,
     1},
    {"control_code_breaks_a_sequence_off", {"AB\x1b[31\rC"}, {{1, 1, "CB", 0x07}}, 2, 1, 0x07},
    {"huge_parameter_is_clamped", {"\x1b[99999999999999;3HX"}, {{3, 25, "X"}}, 4, 25},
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
// These rows run through the same test body as the others. The bytes of the last one also stand in
// the scroll table, where row 1 ends as three blanks and B because the screen has scrolled; here
// it reads "topB".
INSTANTIATE_TEST_SUITE_P(ModernTerminal, ShadowScreenStreamTest,
                         ::testing::ValuesIn(kModernTerminalCases),
                         [](const auto& info) { return info.param.name; });

TEST(ShadowScreenTest, StartsBlankInLightGrey) {
  ShadowScreen screen;
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
      // The parentheses keep the comma inside the braces from splitting the macro's arguments.
      // ASSERT stops at the first wrong cell instead of reporting up to 2000 of them.
      ASSERT_EQ(screen.At(column, row), (Cell{' ', 7}));
    }
  }
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.attribute(), 7);
}

TEST(ShadowScreenTest, ScrollMovesEveryRowUp) {
  ShadowScreen screen;
  // Each row is placed by a cursor position, not a line end, so nothing scrolls while filling and
  // the cursor is left on row 25 for the single line feed below.
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    screen.Feed("\x1b[" + std::to_string(row) + ";1Hrow " + std::to_string(row));
  }
  screen.Feed("\n");
  for (int row = 1; row < ShadowScreen::kRows; ++row) {
    // Seven columns are read so that leftovers show: "row 9" needs two blanks to fill them, "row
    // 10" one.
    EXPECT_EQ(screen.TextAt(1, row, 7),
              "row " + std::to_string(row + 1) + (row + 1 < 10 ? "  " : " "));
  }
  EXPECT_EQ(screen.RowText(25), Blanks(80));
}

TEST(ShadowScreenTest, OffScreenCellsReadBlankAndIgnoreWrites) {
  ShadowScreen screen;
  screen.Put(81, 1, Cell{'X', 0x1F});
  screen.Put(1, 26, Cell{'X', 0x1F});
  screen.Put(0, 5, Cell{'X', 0x1F});
  // The on-screen cells read here are ones a stray write could hit: with rows stored one after
  // another, column 81 of row 1 would be column 1 of row 2. They were never written, so these
  // checks also need a default Cell to equal the starting blank.
  EXPECT_EQ(screen.At(81, 1), Cell{});
  EXPECT_EQ(screen.At(1, 26), Cell{});
  EXPECT_EQ(screen.At(80, 1), Cell{});
  EXPECT_EQ(screen.At(1, 2), Cell{});
  EXPECT_EQ(screen.At(80, 25), Cell{});
  EXPECT_EQ(screen.TextAt(79, 1, 3), "   ");
}

TEST(ShadowScreenTest, SetCursorClampsAndDumpTrimsRows) {
  ShadowScreen screen;
  screen.Feed("one  \r\n\r\n  three");
  screen.SetCursor(0, 99);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.cursor_row(), 25);
  std::string dump = screen.Dump();
  // The two blanks typed after "one" are gone, since trailing blanks are trimmed, while the two
  // before "three" stay. Empty rows still give a line end.
  EXPECT_EQ(dump.substr(0, 15), "one\n\n  three\n\n\n");
  EXPECT_EQ(dump.size(), 10u + 24u);  // ten characters and 24 line ends
}

}  // namespace
}  // namespace vtr
