/*
 * Checks how DecodeKeys turns raw terminal bytes into PC keys, each holding a character or a scan
 * code, and how many bytes it reports as used. A table covers single calls, giving the bytes, the
 * milliseconds of silence, and the expected keys and count. The later tests play a caller that
 * reads in pieces: it puts unconsumed bytes in front of the next read and passes after_cr and
 * inside_overlong on to the next call. Silence settles unfinished sequences, which are held back
 * while more bytes may come and resolved once the wait is over.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtr {
namespace {

using namespace std::string_literals;

constexpr int kQuiet = kLoneEscapeMilliseconds;  // nothing more will come
constexpr int kBusy = 0;                         // more bytes may be on their way

// Where char is signed, '\x80' is -128; the cast makes it 128, the value the key must carry.
Key Ch(char c) { return Key{static_cast<uint8_t>(c), 0}; }
// A key without a character has 0 in the first field and its scan code in the second.
Key Ext(uint8_t scan) { return Key{0, scan}; }
// Both fields are 0. It takes the place of a sequence that was recognised as one unit but means no
// key.
const Key kIgnored = Ext(0);
const Key kEscKey = Ch(27);

struct DecodeCase {
  const char* name;
  std::string bytes;
  // Time since the last byte arrived. One millisecond below kLoneEscapeMilliseconds a lone Esc
  // still waits; at that value it becomes a key.
  int quiet_for_ms;
  std::vector<Key> keys;
  size_t consumed;  // bytes turned into keys
};

// Keeps GoogleTest from printing the raw bytes of the struct when a row fails.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeKeysTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeKeysTest, GivesThePcKeys) {
  const DecodeCase& c = GetParam();
  DecodedKeys decoded = DecodeKeys(c.bytes, c.quiet_for_ms);
  EXPECT_EQ(decoded.keys, c.keys);
  // Dropped bytes count as consumed, held ones do not: "a\0b" gives two keys from three bytes,
  // while "x\x1b[1;5" uses only the x.
  EXPECT_EQ(decoded.consumed, c.consumed);
}

// Some literals are split because a hex escape takes in every hex digit after it: "\x1bd" would be
// one oversized escape and not Esc followed by d. Literals with a NUL inside carry the s suffix,
// as a plain literal would end at the NUL when made into a string.
std::vector<DecodeCase> Cases() {
  const Key up = Ext(72), down = Ext(80), left = Ext(75), right = Ext(77);
  const Key home = Ext(71), end = Ext(79), page_up = Ext(73), page_down = Ext(81);
  const Key insert = Ext(82), del = Ext(83);
  // F1 to F10 run from 59 to 68 without a gap; F11 and F12 lie apart at 133 and 134.
  const Key f1 = Ext(59), f2 = Ext(60), f3 = Ext(61), f4 = Ext(62), f5 = Ext(63), f6 = Ext(64);
  const Key f10 = Ext(68);
  // Modifiers do not change the key: "\x1b[1;5A" is six bytes and gives plain up. A control byte
  // inside a sequence ends it and is then decoded by itself, so "\x1b[12\rx" is four bytes of
  // ignored key, then Enter, then x, six in all.
  return {
      // Ordinary keys.
      {"plain_text", "ab1 ~", kBusy, {Ch('a'), Ch('b'), Ch('1'), Ch(' '), Ch('~')}, 5},
      {"high_bytes_as_they_are", "\x80\xb3\xff", kBusy, {Ch('\x80'), Ch('\xb3'), Ch('\xff')}, 3},
      {"control_keys_as_they_are", "\x01\x10\x1a", kBusy, {Ch(1), Ch(16), Ch(26)}, 3},
      {"del_is_backspace", "a\x7f", kBusy, {Ch('a'), Ch(8)}, 2},
      {"backspace_is_backspace", "\b", kBusy, {Ch(8)}, 1},
      {"nul_alone_is_dropped", "a\0b"s, kBusy, {Ch('a'), Ch('b')}, 3},
      // Enter.
      {"cr", "\r", kBusy, {Ch(13)}, 1},
      {"cr_lf_is_one_cr", "\r\nx", kBusy, {Ch(13), Ch('x')}, 3},
      {"cr_nul_is_one_cr", "\r\0x"s, kBusy, {Ch(13), Ch('x')}, 3},
      {"lone_lf_is_cr", "a\nb", kBusy, {Ch('a'), Ch(13), Ch('b')}, 3},
      {"cr_cr_lf_is_two_crs", "\r\r\n", kBusy, {Ch(13), Ch(13)}, 3},
      {"cr_lf_lf_is_two_crs", "\r\n\n", kBusy, {Ch(13), Ch(13)}, 3},
      // Esc on its own.
      {"lone_esc_waits", "\x1b", kBusy, {}, 0},
      {"lone_esc_waits_up_to_the_limit", "\x1b", kLoneEscapeMilliseconds - 1, {}, 0},
      {"lone_esc_after_the_wait", "\x1b", kQuiet, {kEscKey}, 1},
      {"keys_before_an_unfinished_esc", "ab\x1b", kBusy, {Ch('a'), Ch('b')}, 2},
      {"esc_esc_then_arrow", "\x1b\x1b[A", kBusy, {kEscKey, up}, 4},
      {"esc_esc_waits_for_the_second", "\x1b\x1b", kBusy, {kEscKey}, 1},
      {"esc_then_cr", "\x1b\r", kBusy, {kEscKey, Ch(13)}, 2},
      // Cursor keys: xterm normal and application mode, VT100, modifiers, rxvt.
      {"arrows_normal_mode", "\x1b[A\x1b[B\x1b[C\x1b[D", kBusy, {up, down, right, left}, 12},
      {"arrows_application_mode", "\x1bOA\x1bOB\x1bOC\x1bOD", kBusy, {up, down, right, left}, 12},
      {"ctrl_up_with_modifier", "\x1b[1;5A", kBusy, {up}, 6},
      {"shift_left_old_xterm", "\x1bO2D", kBusy, {left}, 4},
      {"rxvt_shift_and_ctrl_arrows", "\x1b[a\x1bOd", kBusy, {up, left}, 6},
      {"home_end_xterm", "\x1b[H\x1b[F\x1bOH\x1bOF", kBusy, {home, end, home, end}, 12},
      {"vt220_editing_keys",
       "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~",
       kBusy,
       {home, insert, del, end, page_up, page_down},
       24},
      {"rxvt_home_end", "\x1b[7~\x1b[8~", kBusy, {home, end}, 8},
      {"ctrl_delete_with_modifier", "\x1b[3;5~", kBusy, {del}, 6},
      {"rxvt_shift_insert", "\x1b[2$x", kBusy, {insert, Ch('x')}, 5},
      {"rxvt_ctrl_page_up", "\x1b[5^", kBusy, {page_up}, 4},
      // Function keys.
      {"f1_to_f4_vt100", "\x1bOP\x1bOQ\x1bOR\x1bOS", kBusy, {f1, f2, f3, f4}, 12},
      {"f1_f2_vt220", "\x1b[11~\x1b[12~", kBusy, {f1, f2}, 10},
      {"f5_f6_f10_vt220", "\x1b[15~\x1b[17~\x1b[21~", kBusy, {f5, f6, f10}, 15},
      {"f11_f12", "\x1b[23~\x1b[24~", kBusy, {Ext(133), Ext(134)}, 10},
      {"linux_console_f1_to_f5",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       kBusy,
       {f1, f2, f3, f4, f5},
       20},
      {"shift_f1_with_modifier", "\x1b[1;2P", kBusy, {f1}, 6},
      {"ctrl_f10_with_modifier", "\x1b[21;5~", kBusy, {f10}, 7},
      // ANSI-BBS clients (SyncTERM).
      {"syncterm_end_pages_insert",
       "\x1b[K\x1b[V\x1b[U\x1b[@",
       kBusy,
       {end, page_up, page_down, insert},
       12},
      {"syncterm_f5", "\x1bOt", kBusy, {f5}, 3},
      {"shift_tab", "\x1b[Z", kBusy, {Ext(15)}, 3},
      // Alt keys.
      {"alt_d",
       "\x1b"
       "d",
       kBusy,
       {Ext(32)},
       2},
      {"alt_shift_d",
       "\x1b"
       "D",
       kBusy,
       {Ext(32)},
       2},
      {"alt_letters",
       "\x1bq\x1bm\x1bz\x1b"
       "a\x1bp",
       kBusy,
       {Ext(16), Ext(50), Ext(44), Ext(30), Ext(25)},
       10},
      {"alt_digits",
       "\x1b"
       "1\x1b"
       "0",
       kBusy,
       {Ext(120), Ext(129)},
       4},
      {"alt_o_after_the_wait", "\x1bO", kQuiet, {Ext(24)}, 2},
      {"alt_o_then_cr", "\x1bO\r", kBusy, {Ext(24), Ch(13)}, 3},
      // Unfinished sequences wait; after the wait they are dropped whole.
      {"csi_waits", "\x1b[", kBusy, {}, 0},
      {"csi_with_parameters_waits", "x\x1b[1;5", kBusy, {Ch('x')}, 1},
      {"ss3_waits", "\x1bO", kBusy, {}, 0},
      {"linux_prefix_waits", "\x1b[[", kBusy, {}, 0},
      {"unfinished_csi_dropped", "\x1b[1;5", kQuiet, {kIgnored}, 5},
      {"unfinished_linux_dropped", "\x1b[[", kQuiet, {kIgnored}, 3},
      // Unknown and malformed sequences are swallowed whole as one ignored key.
      {"unknown_csi", "\x1b[99~x", kBusy, {kIgnored, Ch('x')}, 6},
      {"unknown_final", "\x1b[Jx", kBusy, {kIgnored, Ch('x')}, 4},
      {"cursor_report_is_no_key", "\x1b[25;80R", kBusy, {kIgnored}, 8},
      {"private_report_is_no_key", "\x1b[?1;2c", kBusy, {kIgnored}, 7},
      {"intermediate_bytes", "\x1b[1 q", kBusy, {kIgnored}, 5},
      {"unknown_ss3", "\x1bOz", kBusy, {kIgnored}, 3},
      {"unknown_linux", "\x1b[[Z", kBusy, {kIgnored}, 4},
      {"esc_punctuation", "\x1b=a", kBusy, {kIgnored, Ch('a')}, 3},
      {"broken_by_cr", "\x1b[12\rx", kBusy, {kIgnored, Ch(13), Ch('x')}, 6},
      {"broken_by_esc", "\x1b[1\x1b[B", kBusy, {kIgnored, down}, 6},
      {"endless_parameters", "\x1b[" + std::string(40, '1') + "~x", kBusy, {kIgnored, Ch('x')}, 44},
  };
}

// Row names become test names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, DecodeKeysTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// What a terminal does when its bytes arrive in several reads.
TEST(DecodeKeysInPiecesTest, SequenceSplitOverReadsGivesOneKey) {
  DecodedKeys first = DecodeKeys("a\x1b[1", kBusy);
  EXPECT_EQ(first.keys, std::vector<Key>{Ch('a')});
  // Only the a is used up. The three bytes of the unfinished sequence stay with the caller.
  ASSERT_EQ(first.consumed, 1u);
  // The caller keeps the unconsumed bytes and adds what arrives next.
  DecodedKeys second = DecodeKeys(
      "\x1b[1"
      "5~",
      kBusy);
  // The held "\x1b[1" and the new "5~" join to "\x1b[15~", five bytes that mean F5.
  EXPECT_EQ(second.keys, std::vector<Key>{Ext(63)});
  EXPECT_EQ(second.consumed, 5u);
}

// A sequence too long for any key, cut by the end of a read: its tail in the next read is dropped
// with it instead of arriving as digit keys.
TEST(DecodeKeysInPiecesTest, TheTailOfAnOverlongSequenceInTheNextReadIsDropped) {
  DecodedKeys first = DecodeKeys("\x1b[" + std::string(35, '1'), kBusy);
  EXPECT_EQ(first.keys, std::vector<Key>{kIgnored});
  // The two opening bytes and 35 digits are all consumed although the line is busy and no final
  // byte has come. A shorter unfinished sequence would be held, with 0 consumed.
  EXPECT_EQ(first.consumed, 37u);
  ASSERT_TRUE(first.inside_overlong);
  DecodedKeys empty_read = DecodeKeys("", kBusy, false, first.inside_overlong);
  // An empty read proves nothing about the sequence, so the flag stays up.
  EXPECT_TRUE(empty_read.inside_overlong);
  DecodedKeys second = DecodeKeys("2;3", kBusy, false, true);
  EXPECT_EQ(second.keys, std::vector<Key>{});
  // "2;3" holds only parameter bytes. They are swallowed without a key, and the sequence goes on.
  EXPECT_TRUE(second.inside_overlong);
  DecodedKeys third = DecodeKeys("4~x\x1b[A", kBusy, false, second.inside_overlong);
  // The ~ is the final byte that ends the tail, so x and the arrow after it are ordinary keys
  // again.
  EXPECT_EQ(third.keys, (std::vector<Key>{Ch('x'), Ext(72)}));
  EXPECT_FALSE(third.inside_overlong);
  // Once the line has been quiet after the tail, the sequence is over: what comes later is keys.
  DecodedKeys quiet = DecodeKeys("12", kQuiet, false, true);
  EXPECT_EQ(quiet.keys, std::vector<Key>{});
  EXPECT_FALSE(quiet.inside_overlong);
}

TEST(DecodeKeysInPiecesTest, LfInTheNextReadBelongsToTheCr) {
  DecodedKeys first = DecodeKeys("x\r", kBusy);
  EXPECT_EQ(first.keys, (std::vector<Key>{Ch('x'), Ch(13)}));
  // Enter is delivered at once, without waiting to see whether an LF follows. The flag lets the
  // next call drop that LF, or a NUL, instead of giving a second Enter.
  ASSERT_TRUE(first.after_cr);
  DecodedKeys second = DecodeKeys("\ny", kBusy, first.after_cr);
  EXPECT_EQ(second.keys, std::vector<Key>{Ch('y')});
  EXPECT_FALSE(second.after_cr);
  EXPECT_EQ(DecodeKeys("\0"s, kBusy, true).keys, std::vector<Key>{});
}

TEST(DecodeKeysInPiecesTest, OnlyTheByteRightAfterTheCrBelongsToIt) {
  // The first LF completes the CR of the previous read; the second is an Enter of its own.
  EXPECT_EQ(DecodeKeys("\n\n", kBusy, true).keys, std::vector<Key>{Ch(13)});
  // The a uses up the claim, so the LF after it counts as Enter.
  EXPECT_EQ(DecodeKeys("a\n", kBusy, true).keys, (std::vector<Key>{Ch('a'), Ch(13)}));
  // An empty read or an unfinished sequence keeps the CR's claim on the next byte.
  EXPECT_TRUE(DecodeKeys("", kBusy, true).after_cr);
  DecodedKeys held = DecodeKeys("\r\x1b", kBusy);
  EXPECT_EQ(held.consumed, 1u);
  // The held Esc has not been decoded yet, so the CR is still the last byte consumed.
  EXPECT_TRUE(held.after_cr);
  // After the wait the Esc becomes a key and stands between the CR and whatever comes next.
  EXPECT_FALSE(DecodeKeys("\r\x1b", kQuiet).after_cr);
}

}  // namespace
}  // namespace vtr
