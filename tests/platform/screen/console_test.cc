/*
 * Checks that a Console's own ShadowScreen and the picture on the terminal stay the same,
 * whichever operation draws. For local play ConsoleFixture replays the bytes sent to a
 * ScriptedTerminal on a fresh screen and compares the two, over fixed scenarios and a random mix,
 * in both character sets. Other tests pin exact bytes, where a needless or missing one matters.
 * After SetRemote the console keeps a local and a caller's screen apart, and the tests check which
 * output reaches which, what watchers on a FakeLocalLink see and whose keys arrive.
 */
#include "platform/screen/console.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <tuple>

#include "support/fake_local_link.h"
#include "support/printers.h"
#include "support/scripted_terminal.h"

namespace vtr {

// Test failures name the charset of a case.
void PrintTo(Charset charset, std::ostream* out) {
  *out << (charset == Charset::kUtf8 ? "utf8" : "cp437");
}

namespace {

using namespace std::string_literals;
using testing::ScriptedTerminal;

// Turns what was sent to a UTF-8 terminal back into the code page 437 bytes it shows.
std::string Cp437FromUtf8(const std::string& utf8) {
  static const std::map<char32_t, uint8_t> kByteOf = [] {
    std::map<char32_t, uint8_t> bytes;
    // Counts down so that where several bytes stand for one character, the lowest is stored last
    // and stays. Bytes 0x20 to 0x7F are entered under their own value, the others under the
    // character that Cp437ToUnicode gives.
    for (int byte = 0xFF; byte >= 0x01; --byte) {
      char32_t character = Cp437ToUnicode(static_cast<uint8_t>(byte));
      bytes[byte < 0x80 && byte >= 0x20 ? char32_t(byte) : character] = static_cast<uint8_t>(byte);
    }
    return bytes;
  }();
  std::string bytes;
  for (size_t i = 0; i < utf8.size();) {
    uint8_t lead = static_cast<uint8_t>(utf8[i]);
    // Single bytes pass unchanged, control bytes among them, so escape sequences come through the
    // decoding whole.
    if (lead < 0x80) {
      bytes.push_back(static_cast<char>(lead));
      ++i;
      continue;
    }
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // Keeps the payload bits of the lead byte. For E2 80 A2 the length is 3 and the mask 0x0F,
    // which leaves 2; the two following bytes add six bits each, giving 0x80 and then U+2022. The
    // input must end on a character boundary, as the loop reads length bytes without checking for
    // the end.
    char32_t character = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) character = character << 6 | (utf8[i + k] & 0x3F);
    i += length;
    auto found = kByteOf.find(character);
    // An unknown character fails the test but is left out of the result, so the cells after it may
    // be reported as wrong too.
    EXPECT_NE(found, kByteOf.end()) << "U+" << std::hex << uint32_t(character);
    if (found != kByteOf.end()) bytes.push_back(static_cast<char>(found->second));
  }
  return bytes;
}

class ConsoleFixture {
 public:
  explicit ConsoleFixture(Charset charset) : charset_(charset), console_(terminal_, charset) {}

  Console& console() { return console_; }
  ScriptedTerminal& terminal() { return terminal_; }

  // A fresh screen fed everything the console sent shows every cell as the console's own screen
  // does, with the cursor and the colour in the same place.
  void ExpectTerminalShowsShadow() {
    // The replay has to wrap as the real terminal would: after column 80 at once for code page
    // 437, or only with the next glyph for UTF-8.
    ShadowScreen replay(charset_ == Charset::kUtf8 ? WrapStyle::kModernTerminal
                                                   : WrapStyle::kAnsiDriver);
    replay.Feed(charset_ == Charset::kUtf8 ? Cp437FromUtf8(terminal_.output())
                                           : terminal_.output());
    const ShadowScreen& shadow = console_.screen();
    for (int row = 1; row <= ShadowScreen::kRows; ++row) {
      for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
        Cell expected = shadow.At({column, row});
        Cell shown = replay.At({column, row});
        // Characters are compared by what they show, not by byte, since Cp437FromUtf8 can return
        // only one of the bytes that share a character.
        ASSERT_TRUE(expected.attribute == shown.attribute &&
                    Cp437ToUnicode(expected.character) == Cp437ToUnicode(shown.character))
            << "column " << column << ", row " << row << ": console has '" << expected.character
            << "' in " << int(expected.attribute) << ", terminal shows '" << shown.character
            << "' in " << int(shown.attribute) << "\nconsole:\n"
            << shadow.Dump() << "\nterminal:\n"
            << replay.Dump();
      }
    }
    EXPECT_EQ(replay.cursor(), shadow.cursor());
    EXPECT_EQ(replay.attribute(), shadow.attribute());
    // Both go on alike: the same colour change and text land the same way.
    replay.Feed("\x1b[31mq");
    // Works on a copy, so the check leaves the console's own screen as it was and can be repeated
    // in the middle of a test. Changing only the foreground could bring out a difference that
    // equal attribute bytes hide, such as reverse video on one side.
    ShadowScreen after = shadow;
    after.Feed("\x1b[31mq");
    EXPECT_EQ(replay.attribute(), after.attribute());
  }

 private:
  Charset charset_;
  // Must be declared before console_, which is constructed with a reference to it; members are
  // initialised in the order of declaration.
  ScriptedTerminal terminal_;
  Console console_;
};

// A screen with distinct text and colours on every row.
void FillScreen(Console& console) {
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    std::string line = "\x1b[" + std::to_string(row) + ";1H\x1b[0;3" + std::to_string(row % 8) +
                       ";4" + std::to_string((row / 3) % 8) + "m";
    // Row 25 stops at column 79, because a glyph in its last cell would make a terminal that wraps
    // at once scroll.
    for (int column = 1; column <= (row == 25 ? 79 : 80); ++column) {
      // Each row starts one letter later than the row above: row 1 begins with C and row 2 with D.
      // Together with the colours, this shows up a block copied from the wrong row or column.
      line.push_back(static_cast<char>('A' + (row + column) % 26));
    }
    console.Write(line);
  }
  console.Write("\x1b[0m\x1b[12;40H");
}

struct Scenario {
  std::string name;
  std::function<void(Console&)> run;
};

const Scenario kScenarios[] = {
    {"cells_in_a_colour",
     [](Console& c) {
       c.Write("\x1b[0;1;33;44mHello");
       c.PutCells({10, 5}, "Direct", 0x4F);
       // Must go on at column 6 in yellow on blue, although drawing the cells took the terminal's
       // cursor and colour elsewhere.
       c.Write(" again");
     }},
    {"cells_run_on_into_the_next_row",
     [](Console& c) {
       // Columns 75 to 80 take six characters; the other four go to columns 1 to 4 of row 4.
       c.PutCells({75, 3}, "0123456789", 0x1E);
     }},
    {"cells_past_row_25_dropped",
     [](Console& c) {
       c.Write("top line");
       // Only 012345 fits before the last cell of the screen; there is no row 26 for the rest.
       c.PutCells({75, 25}, "0123456789", 0x2A);
     }},
    {"status_rows_filled_to_the_last_cell",
     [](Console& c) {
       FillScreen(c);
       // 160 blanks are exactly rows 24 and 25, the last cell included. A scroll caused by that
       // cell would move every row that FillScreen drew.
       c.PutCells({1, 24}, std::string(160, ' '), 0x70);
       c.PutCells({2, 24}, "Program started on: 03-14-94", 0x70);
       c.Write("\x1b[10;1Hafter");
     }},
    // The last cell is filled without the terminal scrolling: a blank, a glyph on its own, a glyph
    // after another, in a colour of their own.
    {"last_cell_blank_in_a_colour",
     [](Console& c) {
       FillScreen(c);
       c.PutCells({80, 25}, " ", 0x4F);
     }},
    {"last_cell_glyph_on_its_own",
     [](Console& c) {
       FillScreen(c);
       c.PutCells({80, 25}, "Q", 0x1E);
       c.Write("\x1b[5;5Hafter");
     }},
    {"last_two_cells",
     [](Console& c) {
       c.Write("top");
       c.PutCells({78, 25}, "XYZ", 0x2F);
       // Replaces the Z just drawn in the last cell and keeps its attribute 0x2F.
       c.PutCharacters({80, 25}, "\xdb");
     }},
    {"characters_keep_their_attributes",
     [](Console& c) {
       FillScreen(c);
       // abc ends row 2 and defgh starts row 3. FillScreen gave the two rows different colours, so
       // each character must take the attribute of its own cell.
       c.PutCharacters({78, 2}, "abcdefgh");
     }},
    {"status_line_scroll",
     [](Console& c) {
       FillScreen(c);
       // A Rect is left, top, right, bottom. Rows 2 to 23 move up to 1 to 22, and the next line
       // blanks row 23, while rows 24 and 25 stay in place.
       c.MoveBlock(Rect{1, 2, 80, 23}, {1, 1});
       c.PutCharacters({1, 23}, std::string(80, ' '));
       c.Write("\x1b[23;1Hnext line");
     }},
    {"block_overlapping_to_the_right",
     [](Console& c) {
       FillScreen(c);
       // Columns 1 to 10 go to 4 to 13, so 4 to 10 are both source and target; a copy from left to
       // right without a buffer would read cells it had already overwritten.
       c.MoveBlock(Rect{1, 1, 10, 3}, {4, 1});
     }},
    {"block_overlapping_downwards",
     [](Console& c) {
       FillScreen(c);
       c.MoveBlock(Rect{5, 5, 20, 10}, {5, 7});
     }},
    {"block_partly_off_the_screen",
     [](Console& c) {
       FillScreen(c);
       // The block is 21 columns by 8 rows, but from column 70, row 22 only 11 columns and 4 rows
       // fit. The next move has a source that starts off the screen, at column -5 and row 0.
       c.MoveBlock(Rect{60, 18, 80, 25}, {70, 22});
       c.MoveBlock(Rect{-5, 0, 3, 2}, {40, 10});
     }},
    {"clear_to_end_of_line_in_its_own_attribute",
     [](Console& c) {
       c.Write("\x1b[0;1;37;41mABCDEFGH");
       c.SetCursor({3, 1});
       c.ClearToEndOfLine(0x1F);
       c.Write("x");
     }},
    {"driver_in_reverse",
     [](Console& c) {
       // The last cell drawn is in the driver's attribute: the colour sequence it needed still
       // ends the terminal's reverse video.
       c.Write("\x1b[0;1;33;44mc\x1b[0;7md");
       c.PutCharacters({1, 1}, "xy");
       c.Write("\x1b[31mz");
       c.PutCells({1, 2}, "cd", 0x1E);
       c.ClearToEndOfLine(0x02);
     }},
    {"short_gaps_of_unchanged_cells",
     [](Console& c) {
       c.PutCells({1, 1}, std::string(40, 'A'), 0x07);
       // The first two changed cells, columns 2 and 6, have three unchanged ones between them, and
       // the third comes after a longer run. Whether a gap is jumped or drawn again, the result
       // must be the same.
       c.PutCells({1, 1}, "ABAAABAAAAAAAAAAAAABA", 0x07);
       // The same two characters in a new attribute still count as a change.
       c.PutCells({1, 1}, "AB", 0x1F);
     }},
    {"stream_waiting_in_the_bottom_right_cell",
     [](Console& c) {
       c.Write("top\x1b[25;80HA");
       // Drawing on row 2 takes the terminal's cursor away just after a glyph went into the last
       // cell; B must still land where the console's own screen puts it.
       c.PutCells({1, 2}, "x", 0x1F);
       c.Write("B");
     }},
    {"cursor_set_then_text",
     [](Console& c) {
       FillScreen(c);
       c.SetCursor({70, 24});
       // Eleven characters fit in columns 70 to 80, and the other sixteen run on into row 25.
       c.Write("\x1b[1mrun past the end of the row");
       // A place outside the screen; the test asks only that the console and the terminal agree on
       // where Z goes.
       c.SetCursor({99, 0});
       c.Write("Z");
     }},
};

void PrintTo(const Scenario& s, std::ostream* out) { *out << s.name; }

class ConsoleDirectTest : public ::testing::TestWithParam<std::tuple<Scenario, Charset>> {};

TEST_P(ConsoleDirectTest, TerminalShowsWhatTheShadowShows) {
  auto [scenario, charset] = GetParam();
  ConsoleFixture fixture(charset);
  scenario.run(fixture.console());
  fixture.ExpectTerminalShowsShadow();
}

INSTANTIATE_TEST_SUITE_P(Operations, ConsoleDirectTest,
                         ::testing::Combine(::testing::ValuesIn(kScenarios),
                                            ::testing::Values(Charset::kCp437, Charset::kUtf8)),
                         [](const auto& info) {
                           // The character set is part of the name because each scenario runs once
                           // for each, and test names must differ.
                           return std::get<0>(info.param).name +
                                  (std::get<1>(info.param) == Charset::kUtf8 ? "_utf8" : "_cp437");
                         });

// Many operations of every kind, mixed at random from a fixed seed.
class ConsoleMixTest : public ::testing::TestWithParam<Charset> {};

TEST_P(ConsoleMixTest, TerminalKeepsShowingTheShadow) {
  ConsoleFixture fixture(GetParam());
  Console& console = fixture.console();
  // The fixed seed repeats the same steps on each run of one build, so a failing step can be
  // reached again.
  std::mt19937 random(1994);
  auto below = [&random](int range) { return static_cast<int>(random() % range); };
  auto text = [&](int length) {
    std::string bytes;
    while (static_cast<int>(bytes.size()) < length) {
      // Gives 0x20 to 0xFF. Control bytes are left out, so an escape sequence is sent only where a
      // case below builds one; a 0x7F is skipped and drawn again, which keeps the length exact.
      uint8_t byte = static_cast<uint8_t>(0x20 + below(0xE0));
      if (byte != 0x7F) bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
  };
  for (int step = 0; step < 400; ++step) {
    switch (below(7)) {
      case 0:
        console.Write(text(below(120)));
        break;
      case 1:
        // The first number is any SGR code from 0 to 7, so resets, bright, blinking and reverse
        // video all come up, and the line end scrolls the screen when the cursor is on the last
        // row.
        console.Write("\x1b[" + std::to_string(below(8)) + ";3" + std::to_string(below(8)) + ";4" +
                      std::to_string(below(8)) + "m" + text(below(10)) + "\r\n");
        break;
      case 2:
        // Reaches row 26 and column 81, one past each edge, so places that have to be limited to
        // the screen are tried as well.
        console.Write("\x1b[" + std::to_string(1 + below(26)) + ";" +
                      std::to_string(1 + below(81)) + (below(2) ? "H" : "H\x1b[K"));
        break;
      case 3:
        console.PutCells({1 + below(80), 1 + below(25)}, text(below(200)),
                         static_cast<uint8_t>(below(256)));
        break;
      case 4:
        console.PutCharacters({1 + below(80), 1 + below(25)}, text(below(100)));
        break;
      case 5: {
        // The corners are drawn independently, so right may be less than left and bottom less than
        // top: empty blocks are part of the mix.
        Rect source{1 + below(80), 1 + below(25), 1 + below(80), 1 + below(25)};
        console.MoveBlock(source, {1 + below(80), 1 + below(25)});
        break;
      }
      case 6:
        console.SetCursor({1 + below(80), 1 + below(25)});
        console.ClearToEndOfLine(static_cast<uint8_t>(below(256)));
        break;
    }
    // Each check replays all the output since the start, so it is made only after every 50 steps,
    // eight times in all.
    if (step % 50 == 49) {
      SCOPED_TRACE("step " + std::to_string(step));
      fixture.ExpectTerminalShowsShadow();
      // A failed ASSERT leaves only the helper it stands in; without this the loop would go on and
      // report the same damage again.
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Charsets, ConsoleMixTest,
                         ::testing::Values(Charset::kCp437, Charset::kUtf8), [](const auto& info) {
                           return info.param == Charset::kUtf8 ? "utf8" : "cp437";
                         });

TEST(ConsoleTest, Cp437StreamReachesTheTerminalUnchanged) {
  ScriptedTerminal terminal;
  Console console(terminal, Charset::kCp437);
  // The s suffix keeps the zero byte near the end, where a string built from a plain literal would
  // stop.
  std::string stream = "\x1b[2J\x1b[0;1;33;44m\x03\xb3 Hi\x07\r\n\x1b[5;1H\x00\x01"s;
  console.Write(stream);
  EXPECT_EQ(terminal.output(), stream);
  EXPECT_EQ(console.screen().TextAt({1, 1}, 5), "\x03\xb3 Hi");
  // The last two bytes, 0 and 1, each take up a cell, so the cursor goes from column 1 of row 5 to
  // column 3.
  EXPECT_EQ(console.cursor(), (Position{3, 5}));
}

TEST(ConsoleTest, DirectWritesLeaveTheCursorAndTheDriverColour) {
  ScriptedTerminal terminal;
  Console console(terminal, Charset::kCp437);
  console.Write("\x1b[0;1;32;40m\x1b[5;6H");
  console.PutCells({70, 24}, "status line text", 0x70);
  console.PutCharacters({1, 1}, "top");
  console.MoveBlock(Rect{1, 1, 80, 10}, {1, 2});
  EXPECT_EQ(console.cursor(), (Position{6, 5}));
  // Bright (8) and green (2) on black make 0x0A, the colour set by the stream and not the 0x70 of
  // the cells.
  EXPECT_EQ(console.screen().attribute(), 0x0A);
  EXPECT_EQ(console.screen().TextAt({70, 24}, 11), "status line");
  // Eleven characters filled row 24 from column 70; the five left over start row 25, and the sixth
  // cell read here was blank before.
  EXPECT_EQ(console.screen().TextAt({1, 25}, 6), " text ");
  EXPECT_EQ(console.screen().At({1, 25}).attribute, 0x70);
  EXPECT_EQ(console.screen().TextAt({1, 2}, 3), "top");
}

TEST(ConsoleTest, BlockMovesCopyThroughABuffer) {
  struct Case {
    Rect source;
    int column;
    int row;
  };
  const Case cases[] = {
      {{1, 2, 80, 23}, 1, 1},      // the status line scroll
      {{1, 1, 10, 3}, 4, 1},       // overlapping to the right
      {{5, 5, 20, 10}, 7, 8},      // overlapping down and to the right
      {{60, 18, 80, 25}, 70, 22},  // partly off the screen
  };
  for (const Case& c : cases) {
    ScriptedTerminal terminal;
    Console console(terminal, Charset::kCp437);
    FillScreen(console);
    // Has to be a copy: the move changes the console's screen, and the expected cells come from
    // its state before.
    ShadowScreen before = console.screen();
    console.MoveBlock(c.source, {c.column, c.row});
    for (int row = 1; row <= ShadowScreen::kRows; ++row) {
      for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
        // Works back from each target cell to its source. When columns 1 to 10 move to column 4,
        // column 4 comes from 4 - 4 + 1 = 1, and column 14 would come from 11, outside the block,
        // so it must be unchanged.
        int from_column = column - c.column + c.source.left;
        int from_row = row - c.row + c.source.top;
        bool moved = from_column >= c.source.left && from_column <= c.source.right &&
                     from_row >= c.source.top && from_row <= c.source.bottom;
        Cell expected = moved ? before.At({from_column, from_row}) : before.At({column, row});
        ASSERT_EQ(console.screen().At({column, row}), expected)
            << "column " << column << ", row " << row << " after moving to " << c.column << ", "
            << c.row;
      }
    }
  }
}

TEST(ConsoleTest, ControlBytesInCellsAreShownAsBlanks) {
  ConsoleFixture fixture(Charset::kCp437);
  // The literal is split after \x1b because the B would otherwise be read as another hex digit of
  // the escape.
  fixture.console().PutCells({1, 1},
                             "A\x00\x07\x08\x09\x0a\x0d\x1b"
                             "B\x03"s,
                             0x1F);
  // The seven control bytes between A and B become blanks but keep their cells, as sending them
  // would make the terminal act on them. Byte 3 is not one of these and stays as its glyph.
  EXPECT_EQ(fixture.console().screen().TextAt({1, 1}, 10), "A       B\x03");
  EXPECT_EQ(fixture.console().cursor_column(), 1);
  fixture.ExpectTerminalShowsShadow();
}

TEST(ConsoleTest, Utf8CellsShowControlBytesAsGlyphs) {
  ScriptedTerminal terminal;
  Console console(terminal, Charset::kUtf8);
  console.PutCells({1, 1}, "\x07\x1b\x03", 0x1F);
  EXPECT_EQ(console.screen().TextAt({1, 1}, 3), "\x07\x1b\x03");
  // UTF-8 has characters of its own for these glyphs, a bullet, a left arrow and a heart, so
  // nothing has to be blanked and the screen keeps the original bytes.
  EXPECT_NE(terminal.output().find("\xe2\x80\xa2\xe2\x86\x90\xe2\x99\xa5"), std::string::npos)
      << terminal.output();
}

TEST(ConsoleTest, UnchangedCellsSendNothing) {
  ScriptedTerminal terminal;
  Console console(terminal, Charset::kCp437);
  console.PutCells({5, 5}, "same", 0x1E);
  // Counted after the first drawing, so only bytes sent for the repeated cells can change it.
  size_t sent = terminal.output().size();
  console.PutCells({5, 5}, "same", 0x1E);
  console.PutCharacters({5, 5}, "sa");
  console.MoveBlock(Rect{30, 10, 40, 12}, {50, 10});  // blanks onto blanks
  EXPECT_EQ(terminal.output().size(), sent);
}

TEST(ConsoleTest, ClearToEndOfLineUsesItsAttributeAndKeepsTheDriverColour) {
  ConsoleFixture fixture(Charset::kCp437);
  Console& console = fixture.console();
  console.Write("\x1b[0;1;37;41mABCDEFGH");
  console.SetCursor({3, 1});
  console.ClearToEndOfLine(0x1F);
  EXPECT_EQ(console.screen().TextAt({1, 1}, 4), "AB  ");
  EXPECT_EQ(console.screen().At({3, 1}).attribute, 0x1F);
  EXPECT_EQ(console.screen().At({80, 1}).attribute, 0x1F);
  // Column 2 lies before the cursor and keeps the 0x4F of the stream: bright white on red.
  EXPECT_EQ(console.screen().At({2, 1}).attribute, 0x4F);
  EXPECT_EQ(console.cursor_column(), 3);
  console.Write("x");
  EXPECT_EQ(console.screen().At({3, 1}).attribute, 0x4F);
  fixture.ExpectTerminalShowsShadow();
}

TEST(ConsoleTest, ModernTerminalIsToldTheCursorAfterAWrapAndAClear) {
  ScriptedTerminal terminal;
  Console console(terminal, Charset::kUtf8);
  console.Write("\x1b[1;80HA\r\n");
  // After the A a modern terminal's cursor still waits in column 80 of row 1, while the console
  // has it on row 2. Without the move between them, the line end would take the terminal to row 2
  // and the console to row 3.
  EXPECT_EQ(terminal.output(), "\x1b[1;80HA\x1b[2;1H\r\n");
  terminal.ClearOutput();
  console.Write("\x1b[9;9H\x1b[2Jx");
  // The console counts a clear as also moving the cursor to the top left, which a modern terminal
  // does not do by itself, so the move is sent after it.
  EXPECT_EQ(terminal.output(), "\x1b[9;9H\x1b[2J\x1b[1;1Hx");
}

// A cursor put in a place is not put there again while no text has been sent since; after text
// (which may leave a terminal's cursor elsewhere, as at the end of a row) it is.
TEST(ConsoleTest, ACursorAlreadyPutInPlaceIsNotMovedAgain) {
  ScriptedTerminal terminal;
  Console console(terminal, Charset::kCp437);
  console.SetCursor({5, 7});
  EXPECT_EQ(terminal.output(), "\x1b[7;5H");
  terminal.ClearOutput();
  console.SetCursor({5, 7});
  console.PutCells({1, 1}, " ", 7);  // the cell as it was: nothing drawn
  console.SetCursor({5, 7});
  EXPECT_EQ(terminal.output(), "");
  console.Write("x");
  console.SetCursor({6, 7});
  // The move is sent although x already left the cursor in column 6: text in between ends what is
  // known of the terminal's cursor.
  EXPECT_EQ(terminal.output(), "x\x1b[7;6H");
}

TEST(ConsoleTest, WaitKeyFlushesBeforeWaiting) {
  ScriptedTerminal terminal;
  Console console(terminal, Charset::kCp437);
  size_t flushes_when_waiting = 0;
  // The count is taken by a step of the terminal's script and not after WaitKey returns, when a
  // flush that came too late would be counted as well.
  terminal.Then([&] { flushes_when_waiting = terminal.flushes(); }).Keys("k");
  console.Write("prompt");
  KeyEvent event = console.WaitKey(std::chrono::milliseconds(1000));
  EXPECT_EQ(flushes_when_waiting, 1u);
  EXPECT_EQ(event.kind, KeyEvent::Kind::kKey);
  EXPECT_EQ(event.key.code, 'k');
}

// A remote visit: the terminal is the caller's and gets the byte stream alone; the local screen
// keeps the local-only output.
class RemoteConsoleTest : public ::testing::Test {
 protected:
  RemoteConsoleTest() { console.SetRemote(); }

  // The caller's terminal shows what the console believes it shows.
  void ExpectCallerScreenShown() const {
    for (int row = 1; row <= ShadowScreen::kRows; ++row) {
      for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
        ASSERT_EQ(terminal.screen().At({column, row}), console.caller_screen().At({column, row}))
            << "column " << column << ", row " << row;
      }
    }
  }

  // Must stand before console, which is constructed with it.
  ScriptedTerminal terminal;
  Console console{terminal, Charset::kCp437};
};

TEST_F(RemoteConsoleTest, LocalOnlyOutputNeverReachesTheCaller) {
  console.MoveBlock(Rect{1, 2, 80, 23}, {1, 1});
  console.WriteLocal("\x1b[0;1;33;44mTitle line");
  console.SetCursor({1, 25});
  console.ClearToEndOfLine(0x4F);
  console.PutCells({2, 24}, "Flags:", 0x70);
  // The temporary vector lives until the end of this statement, so the span is valid for the whole
  // call but must not be kept.
  console.PutCells({1, 25}, std::span<const Cell>(std::vector<Cell>{{'x', 0x1E}, {'y', 0x2A}}));
  console.PutCharacters({10, 10}, "chars");
  console.Flush();
  EXPECT_EQ(terminal.output(), "");
  EXPECT_EQ(console.screen().TextAt({1, 1}, 10), "Title line");
  EXPECT_EQ(console.screen().TextAt({2, 24}, 6), "Flags:");
  EXPECT_EQ(console.screen().At({1, 25}), (Cell{'x', 0x1E}));
  // The screen kept for the caller must be untouched too, or later updates would start from a
  // picture the caller never got.
  EXPECT_EQ(console.caller_screen().RowText(1), std::string(80, ' '));
}

// Local-only output moved the local cursor and colour; the stream bytes after it are meant for
// that place and colour, so the caller is brought there first.
TEST_F(RemoteConsoleTest, StreamBytesLandOnTheCallersScreenWhereTheyLandLocally) {
  console.Write("\x1b[5;1H\x1b[0;31mred");
  console.WriteLocal("\x1b[1;70H\x1b[0;1;32;44mlocal");
  // The local text covered columns 70 to 74, so the stream goes on at column 75 of row 1 in bright
  // green on blue. The caller, still on row 5 in red, has to be moved and recoloured first.
  console.Write("next");
  console.Flush();
  EXPECT_EQ(terminal.screen().TextAt({75, 1}, 4), "next") << terminal.screen().Dump();
  EXPECT_EQ(terminal.screen().At({75, 1}), console.screen().At({75, 1}));
  EXPECT_EQ(terminal.screen().TextAt({70, 1}, 5), "     ") << "the local text stays local";
  EXPECT_EQ(terminal.screen().TextAt({1, 5}, 3), "red");
  ExpectCallerScreenShown();
}

TEST_F(RemoteConsoleTest, CellsForBothScreensReachTheCallerAndCallerOnlyBytesTheCallerAlone) {
  console.Write("\x1b[2J\x1b[24;18H\x1b[0;1;33;44mWaiting");
  // Both words have seven letters, so the new one covers columns 18 to 24 exactly. Without the
  // Reach argument the cells would stay on the local screen.
  console.PutCells({18, 24}, "Warning", 0x1E, Reach::kBothScreens);
  EXPECT_EQ(console.caller_screen().TextAt({18, 24}, 7), "Warning");
  EXPECT_EQ(console.screen().TextAt({18, 24}, 7), "Warning");
  console.WriteToCaller("\x1b[2J");
  console.Flush();
  EXPECT_EQ(terminal.screen().TextAt({18, 24}, 7), "       ");
  EXPECT_EQ(console.screen().TextAt({18, 24}, 7), "Warning") << "the local screen is not cleared";
  ExpectCallerScreenShown();
}

// The local screen's own cursor moves (the status line's) are never followed by the caller's
// cursor, not even by the stream bytes that come after them; the door's local-only output is.
TEST_F(RemoteConsoleTest, TheLocalScreensOwnCursorMovesNeverReachTheCaller) {
  console.Write("\x1b[24;18H12");
  console.MoveLocalCursor({20, 23});
  // The same byte lands in two places: the caller's cursor is still at column 20 of row 24, while
  // the local one was moved to row 23.
  console.Write("3");
  console.Flush();
  EXPECT_EQ(terminal.output(), "\x1b[24;18H123") << "no cursor move for the caller";
  EXPECT_EQ(terminal.screen().cursor(), (Position{21, 24}));
  EXPECT_EQ(console.screen().TextAt({20, 23}, 1), "3") << "the local screen writes on row 23";
  console.MoveLocalCursor({1, 25});
  console.SetCursor({5, 10});
  // A local move after SetCursor must not cancel it: the caller still gets the x at column 5 of
  // row 10.
  console.MoveLocalCursor({1, 24});
  console.Write("x");
  console.Flush();
  EXPECT_EQ(terminal.screen().TextAt({5, 10}, 1), "x") << "the door's own SetCursor is followed";
  ExpectCallerScreenShown();
}

// Local-only output that leaves the local colour changed: every stream write after it, not just
// the first, lands on the caller's screen in the colour it has on the local screen, also after
// cells drawn on both screens sent the caller colours of their own.
TEST_F(RemoteConsoleTest, StreamWritesAfterLocalOnlyOutputKeepTheLocalColours) {
  console.Write("\x1b[0;31mred ");
  console.WriteLocal("\x1b[0;1;32;44m");
  console.Write("a");
  console.Write("b");
  console.Write("\x1b[0;35m");
  // Sends the caller a colour of its own between two stream writes; the c after it must be back in
  // 0x05.
  console.PutCells({1, 10}, "cell", 0x1E, Reach::kBothScreens);
  console.Write("c");
  console.Write("\x1b[1md");
  console.Write("e");
  console.Flush();
  const std::vector<std::pair<char, uint8_t>> expected = {
      {'a', 0x1A}, {'b', 0x1A}, {'c', 0x05}, {'d', 0x0D}, {'e', 0x0D}};
  for (size_t i = 0; i < expected.size(); ++i) {
    // The four cells of "red " come first, so the letters stand in columns 5 to 9. The 1 before d
    // adds 8 to colour 5, giving 0x0D for d and e.
    const Position at{5 + int(i), 1};
    EXPECT_EQ(console.screen().At(at), (Cell{uint8_t(expected[i].first), expected[i].second}))
        << "local, column " << at.column;
    EXPECT_EQ(terminal.screen().At(at), console.screen().At(at)) << "column " << at.column;
  }
  ExpectCallerScreenShown();
}

// Both screens hold every byte written whenever they are looked at, before any flush: a page
// drawn over by a clear of the screen and the page after it; the watchers see the local screen
// complete at the wait.
TEST_F(RemoteConsoleTest, BothScreensHoldEveryByteWrittenWhenLookedAt) {
  testing::FakeLocalLink link;
  console.SetLocalLink(&link);
  // Thirty lines on 25 rows make both screens scroll before the clear.
  for (int row = 1; row <= 30; ++row) console.Write("\x1b[0;36mfirst page line\r\n");
  // Saves the cursor, clears, writes at the top, restores the cursor and then goes to row 3, so
  // neither the old page nor the restored place may show in the result.
  console.Write("\x1b[s\x1b[2J\x1b[0;1;33mtop\x1b[u\x1b[3;1Hthird");
  EXPECT_EQ(console.screen().TextAt({1, 1}, 4), "top ");
  EXPECT_EQ(console.caller_screen().TextAt({1, 3}, 5), "third");
  EXPECT_EQ(console.caller_screen().TextAt({1, 24}, 15), std::string(15, ' '));
  console.Write("\x1b[2J");
  for (int row = 1; row <= 3; ++row)
    console.Write("\x1b[0;32msecond " + std::to_string(row) + "\r\n");
  EXPECT_EQ(console.caller_screen().RowText(2).substr(0, 9), "second 2 ");
  EXPECT_EQ(console.caller_screen().At({1, 3}).attribute, 0x02);
  // The clear put the cursor at the top left, and three lines then leave it at the start of row 4.
  EXPECT_EQ(console.caller_screen().cursor(), (Position{1, 4}));
  EXPECT_EQ(console.cursor(), (Position{1, 4}));
  terminal.Keys("k");
  console.WaitKey(std::chrono::seconds(1));
  ASSERT_FALSE(link.shown.empty());
  // The last screen handed to the link at the wait must already hold the whole second page.
  EXPECT_EQ(link.shown.back().RowText(3).substr(0, 9), "second 3 ");
  EXPECT_EQ(link.shown.back().RowText(4), std::string(80, ' '));
  ExpectCallerScreenShown();
}

// A terminal whose own echo shows the keys typed there: a telnet client that said DONT ECHO.
class EchoingTerminal final : public Terminal {
 public:
  void Write(std::string_view bytes) override { output.append(bytes); }
  void Flush() override {}
  KeyEvent WaitKey(std::chrono::milliseconds) override { return {}; }
  bool CallerEchoes() const override { return true; }
  std::string output;
};

TEST(ConsoleTest, KeysTheCallersTerminalEchoesAreDrawnOnTheScreensButNotSent) {
  EchoingTerminal terminal;
  Console console(terminal, Charset::kCp437);
  console.SetRemote();
  EXPECT_TRUE(console.caller_echoes());
  console.Write("\x1b[24;18H");
  // Types 1 and 2 and rubs out the 2, which leaves the cursor in column 19. The caller's terminal
  // has done the same by its own echo, so the x can follow without a cursor move.
  console.WriteEcho("12\b \b");
  console.Write("x");
  console.Flush();
  EXPECT_EQ(terminal.output, "\x1b[24;18Hx");
  EXPECT_EQ(console.caller_screen().TextAt({18, 24}, 2), "1x");
  EXPECT_EQ(console.screen().TextAt({18, 24}, 2), "1x");
}

TEST(ConsoleTest, LocalPlayShowsEverythingOnTheTerminalAndSendsNothingCallerOnly) {
  ScriptedTerminal terminal;
  Console console(terminal, Charset::kCp437);
  console.WriteLocal("\x1b[1;1Htitle");
  // In local play the terminal is the local screen, so this clear must be dropped; sent, it would
  // wipe out the title.
  console.WriteToCaller("\x1b[2J");
  console.Flush();
  EXPECT_EQ(terminal.screen().TextAt({1, 1}, 5), "title");
  // Compares addresses: in local play both names mean one screen object, not two equal ones.
  EXPECT_EQ(&console.caller_screen(), &console.screen());
}

// The local keyboard: the terminal in local play, the watchers always; a remote terminal's keys
// are the caller's.
TEST(ConsoleTest, KeysAreTheLocalKeyboardsFromTheTerminalInLocalPlayAndFromTheLinkAlways) {
  testing::FakeLocalLink link;
  ScriptedTerminal terminal;
  terminal.Keys("ab");
  Console console(terminal, Charset::kCp437);
  console.SetLocalLink(&link);
  // Takes the a; the b stays waiting and is read after SetRemote, when a key from the same
  // terminal counts as the caller's.
  EXPECT_TRUE(console.WaitKey(std::chrono::seconds(1)).from_local_keyboard);
  console.SetRemote();
  console.Write("shown");
  KeyEvent caller_key = console.WaitKey(std::chrono::seconds(1));
  EXPECT_EQ(caller_key.key.code, 'b');
  EXPECT_FALSE(caller_key.from_local_keyboard);
  ASSERT_FALSE(link.shown.empty());
  EXPECT_EQ(link.shown.back().TextAt({1, 1}, 5), "shown") << "the watchers see the screen first";
  // A key from the link counts as local even while the console is remote.
  link.Type(Key{0, 59});
  KeyEvent local_key = console.WaitKey(std::chrono::seconds(1));
  EXPECT_EQ(local_key.key, (Key{0, 59}));
  EXPECT_TRUE(local_key.from_local_keyboard);
}

}  // namespace
}  // namespace vtr
