#include "platform/screen/compact_stream.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "support/printers.h"

namespace vtr {
namespace {

constexpr int kColumns = ShadowScreen::kColumns;
constexpr int kRows = ShadowScreen::kRows;

// A screen drawn by a stream of the door's kind.
ShadowScreen Drawn(const std::string& bytes) {
  ShadowScreen screen;
  screen.Feed(bytes);
  return screen;
}

// A terminal of that kind showing the cells of `shown` (its colour and cursor as a fresh one has
// them, which the encoder does not take as known).
ShadowScreen TerminalShowing(const ShadowScreen& shown, WrapStyle wrap) {
  ShadowScreen terminal(wrap);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      terminal.Put({column, row}, shown.At({column, row}));
    }
  }
  return terminal;
}

// Feeds the update to the terminal and expects it to show `wanted` then.
void ExpectUpdateDraws(ShadowScreen& terminal, const ShadowScreen& wanted,
                       const std::string& update, const std::string& what) {
  terminal.Feed(update);
  EXPECT_EQ(terminal.scrolls(), 0) << what;
  EXPECT_EQ(update.find('\n'), std::string::npos) << what << ": no line feed";
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      ASSERT_EQ(terminal.At({column, row}), wanted.At({column, row}))
          << what << ": cell (" << column << ", " << row << ")\n"
          << terminal.Dump();
    }
  }
  EXPECT_EQ(terminal.cursor(), wanted.cursor()) << what;
}

struct ChangeCase {
  const char* name;
  std::string before;  // the door's bytes up to the caller's screen
  std::string after;   // the door's bytes from there to the screen wanted
};

void PrintTo(const ChangeCase& change, std::ostream* out) { *out << change.name; }

class CompactChangeTest : public ::testing::TestWithParam<ChangeCase> {};

// Whatever changes, the caller's terminal ends on the door's screen and cursor, whether it moves
// on after column 80 at once (ANSI.SYS) or with the next glyph (a modern terminal).
TEST_P(CompactChangeTest, TheTerminalShowsTheWantedScreen) {
  const ChangeCase& change = GetParam();
  const ShadowScreen before = Drawn(change.before);
  const ShadowScreen wanted = Drawn(change.before + change.after);
  for (WrapStyle wrap : {WrapStyle::kAnsiDriver, WrapStyle::kModernTerminal}) {
    CompactEncoder encoder(Charset::kCp437);
    encoder.Assume(before);
    ShadowScreen terminal = TerminalShowing(before, wrap);
    ExpectUpdateDraws(terminal, wanted, encoder.Update(wanted), change.name);
  }
}

const std::string kGreyPage = "\x1b[0;0;37;47m\x1b[2J";

INSTANTIATE_TEST_SUITE_P(
    Changes, CompactChangeTest,
    ::testing::Values(
        ChangeCase{"NothingChanges", "\x1b[5;5HHello", ""},
        ChangeCase{"OneCell", "\x1b[5;5HHello", "\x1b[5;6Ha"},
        ChangeCase{"AWordInANewColour", "\x1b[10;30Hplain", "\x1b[10;30H\x1b[0;1;33;44mYELLOW"},
        ChangeCase{"BrightAndBlinkingSwitchedOff", "\x1b[1;5;31;40m\x1b[3;3HRED",
                   "\x1b[0;0;32;40m\x1b[3;4Hg"},
        ChangeCase{"ARowBlankedToItsEnd", "\x1b[7;1H" + std::string(80, '#'),
                   "\x1b[7;20H\x1b[0;0;37;41m\x1b[K"},
        ChangeCase{"TheLastRowBlankedInAColour", "\x1b[25;1H" + std::string(79, '#'),
                   "\x1b[0;0;37;44m\x1b[25;1H\x1b[K"},
        ChangeCase{"AGlyphInTheLastCell", kGreyPage,
                   "\x1b[25;79H\x1b[0;1;31;47mZ\x1b[25;79H\x1b[@Y"},
        ChangeCase{"AGlyphInColumn80ThenTheNextRow", "", "\x1b[3;78Habcde"},
        ChangeCase{"OnlyTheCursorMoves", "\x1b[12;40Hx", "\x1b[2;1H"},
        ChangeCase{"TheWholeScreenCleared",
                   "\x1b[0;1;37;44m\x1b[2J\x1b[1;1H" + std::string(900, 'w'),
                   "\x1b[0;0;37;40m\x1b[2J\x1b[12;30HAlone"},
        ChangeCase{"ABoxDrawnOverText", "\x1b[1;1H" + std::string(1999, '.'),
                   "\x1b[10;20H\x1b[0;1;37;44m\xda\xc4\xc4\xc4\xbf\x1b[11;20H\xb3   \xb3"
                   "\x1b[12;20H\xc0\xc4\xc4\xc4\xd9"}),
    [](const auto& info) { return std::string(info.param.name); });

// Random screens drawn over random screens: every cell and the cursor arrive, on both kinds of
// terminal, the first update (nothing known of the caller) and the later ones alike.
TEST(CompactEncoderTest, AnyScreenOverAnyOtherArrivesWhole) {
  std::mt19937 random(20260101);
  auto screen_like = [&random](const ShadowScreen& base, int changes) {
    ShadowScreen screen = base;
    std::uniform_int_distribution<int> column(1, kColumns), row(1, kRows), glyph(0x20, 0xfe),
        attribute(0, 255), blank(0, 3);
    for (int i = 0; i < changes; ++i) {
      const uint8_t character = blank(random) == 0 ? ' ' : static_cast<uint8_t>(glyph(random));
      screen.Put({column(random), row(random)},
                 Cell{character == 0x7f ? uint8_t(' ') : character, uint8_t(attribute(random))});
    }
    screen.SetCursor({column(random), row(random)});
    return screen;
  };
  for (WrapStyle wrap : {WrapStyle::kAnsiDriver, WrapStyle::kModernTerminal}) {
    CompactEncoder encoder(Charset::kCp437);
    ShadowScreen terminal(wrap);
    ShadowScreen shown;
    for (int round = 0; round < 40; ++round) {
      const ShadowScreen wanted = screen_like(shown, round % 3 == 0 ? 1500 : 1 + round * 7);
      ExpectUpdateDraws(terminal, wanted, encoder.Update(wanted), "round " + std::to_string(round));
      shown = wanted;
    }
  }
}

// The caller's screen is not known at first: the first update clears it before drawing, so that
// nothing the terminal showed before the door stays.
TEST(CompactEncoderTest, TheFirstUpdateClearsTheUnknownScreen) {
  CompactEncoder encoder(Charset::kCp437);
  const ShadowScreen wanted = Drawn("\x1b[3;3Hhi");
  ShadowScreen terminal;
  terminal.Feed(std::string(2000 - 1, '?'));
  terminal.Feed(encoder.Update(wanted));
  EXPECT_EQ(terminal.Dump(), wanted.Dump());
}

// What the caller already shows costs nothing, and a key echoed where the cursor stands, in the
// colour already set, costs just its glyph.
TEST(CompactEncoderTest, SendsNothingForNothingAndOneByteForAnEcho) {
  CompactEncoder encoder(Charset::kCp437);
  const std::string prompt = "\x1b[0;1;33;44m\x1b[24;18HEnter Amount : ";
  encoder.Update(Drawn(prompt));
  EXPECT_EQ(encoder.Update(Drawn(prompt)), "");
  EXPECT_EQ(encoder.Update(Drawn(prompt + "7")), "7");
}

// The cheapest move wins: along the row, a carriage return, or back a cell.
TEST(CompactEncoderTest, MovesTheShortestWay) {
  CompactEncoder encoder(Charset::kCp437);
  const std::string start = "\x1b[10;50H";
  encoder.Update(Drawn(start));
  EXPECT_EQ(encoder.Update(Drawn(start + "\x1b[10;1H")), "\r");
  EXPECT_EQ(encoder.Update(Drawn(start + "\x1b[10;3H")), "\x1b[2C");
  EXPECT_EQ(encoder.Update(Drawn(start + "\x1b[10;2H")), "\b");
  EXPECT_EQ(encoder.Update(Drawn(start + "\x1b[11;2H")), "\x1b[B");
}

// On a modern terminal glyphs go out in UTF-8, as the door's own stream sends them.
TEST(CompactEncoderTest, GlyphsGoOutInTheTerminalsCharacterSet) {
  CompactEncoder encoder(Charset::kUtf8);
  encoder.Update(Drawn("\x1b[5;5H"));
  EXPECT_EQ(encoder.Update(Drawn("\x1b[5;5H\xc4")), "\xe2\x94\x80");  // ─
}

}  // namespace
}  // namespace vtr
