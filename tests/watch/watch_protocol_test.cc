/*
 * Checks the conversions behind watching a node: endpoint file names to node numbers, a shadow
 * screen to a packet and keys to packets, each with its way back. No socket is opened; what an
 * encoder returns goes straight into its decoder as a string. The round trips show what has to
 * survive, while the damaged names and packets show what has to come back empty instead of as a
 * wrong value.
 */
#include "platform/watch/watch_protocol.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/test_names.h"

namespace vtr::watch {
namespace {

using testing::TestName;

struct NameCase {
  const char* what;
  std::string name;
  // Empty where the name must not be taken for an endpoint's.
  std::optional<uint8_t> node;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its
// description and not as a dump of the struct.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class EndpointNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(EndpointNameTest, TellsTheNodeOfAnEndpoint) {
  EXPECT_EQ(NodeOfEndpointName(GetParam().name), GetParam().node);
}

INSTANTIATE_TEST_SUITE_P(Names, EndpointNameTest,
                         ::testing::ValuesIn(std::vector<NameCase>{
                             {"node one", "watch-node1.sock", 1},
                             {"node zero", "watch-node0.sock", 0},
                             {"the last node", "watch-node255.sock", 255},
                             {"past the last node", "watch-node256.sock", std::nullopt},
                             {"a leading zero", "watch-node01.sock", std::nullopt},
                             {"no number", "watch-node.sock", std::nullopt},
                             {"a letter in the number", "watch-node1a.sock", std::nullopt},
                             {"another suffix", "watch-node1.sock~", std::nullopt},
                             {"another file", "SETUP.VTR", std::nullopt},
                         }),
                         [](const auto& info) { return TestName(info.param.what); });

TEST(EndpointNameTest, EveryNodeHasANameThatGivesItBack) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int node = 0; node <= 255; ++node) {
    EXPECT_EQ(NodeOfEndpointName(EndpointName(uint8_t(node))), node);
  }
}

TEST(ScreenFrameTest, CarriesEveryCellTheCursorTheNodeAndTheGambler) {
  ShadowScreen screen;
  // "end" goes to row 25, columns 75 to 77, in other attributes than "corner". The last sequence
  // leaves the cursor at row 12, column 40; two different numbers, so that swapping row and column
  // would be noticed.
  screen.Feed("\x1b[1;31;44mcorner\x1b[25;75H\x1b[0;5;33mend\x1b[12;40H");
  std::string packet = EncodeScreen(screen, 7, "Mary Lou");
  std::optional<ScreenFrame> frame = DecodeScreen(packet);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->node, 7);
  EXPECT_EQ(frame->gambler, "Mary Lou");
  EXPECT_EQ(frame->cursor.column, 40);
  EXPECT_EQ(frame->cursor.row, 12);
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
      // Cells lie row after row from index 0 while screen positions count from 1, so row 2, column
      // 1 is at index kColumns.
      ASSERT_EQ(frame->cells[(row - 1) * ShadowScreen::kColumns + column - 1],
                screen.At({column, row}))
          << "column " << column << ", row " << row;
    }
  }
}

TEST(ScreenFrameTest, ALongNameIsCutToABbsNamesLength) {
  std::optional<ScreenFrame> frame =
      DecodeScreen(EncodeScreen(ShadowScreen(), 1, std::string(50, 'N')));
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->gambler, std::string(kGamblerLength, 'N'));
}

TEST(ScreenFrameTest, APacketThatIsNoScreenIsRefused) {
  const std::string good = EncodeScreen(ShadowScreen(), 1, "A");
  // The damaged packets start from one that decodes. Byte 0 holds the kind, bytes 2 and 3 the
  // cursor's column and row, and byte 4 the length of the name.
  std::string wrong_kind = good;
  wrong_kind[0] = 'K';
  std::string cursor_off_screen = good;
  cursor_off_screen[2] = char(81);
  std::string cursor_row_zero = good;
  cursor_row_zero[3] = 0;
  std::string name_too_long = good;
  name_too_long[4] = char(kGamblerLength + 1);
  for (const std::string& packet :
       {good.substr(0, good.size() - 1), good + "x", wrong_kind, cursor_off_screen, cursor_row_zero,
        name_too_long, std::string()}) {
    EXPECT_FALSE(DecodeScreen(packet)) << packet.size() << " bytes";
  }
}

TEST(KeyPacketTest, CarriesOrdinaryAndExtendedKeys) {
  // The zero bytes show that a packet is not cut at a NUL, and 255 that a byte above 127 survives
  // in a string of char.
  for (Key key : {Key{'a', 0}, Key{27, 0}, Key{0, 59}, Key{0, 32}, Key{255, 0}}) {
    EXPECT_EQ(DecodeKey(EncodeKey(key)), key);
  }
  // One packet is a byte short, one is of another kind and one has a byte too many.
  EXPECT_FALSE(DecodeKey("Ka"));
  EXPECT_FALSE(DecodeKey("S\x01\x02"));
  EXPECT_FALSE(DecodeKey(EncodeKey(Key{'a', 0}) + "b"));
}

}  // namespace
}  // namespace vtr::watch
