/*
 * Checks how DecodeKeys turns the bytes a terminal sends into PC keys, each either a character or
 * a scan code. The large table decodes one buffer per case and compares both the keys and the
 * number of bytes used up. The later tests play the caller's part over several reads: it keeps the
 * bytes not consumed, puts the next read behind them, and hands back the after_cr and
 * inside_overlong flags of the previous result. The quiet time decides whether an unfinished
 * sequence is held or settled, and alt_keys decides whether Esc and a letter are one key or two.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtr {
namespace {

using namespace std::string_literals;

// The limit itself already counts as quiet: a lone Esc is still held at one millisecond less and
// becomes a key at exactly this value.
constexpr int kQuiet = kLoneEscapeMilliseconds;  // nothing more will come
constexpr int kBusy = 0;                         // more bytes may be on their way

// The cast keeps high bytes positive. Where char is signed, '\xb3' is -77, and the cast makes it
// 179 again.
Key Ch(char c) { return Key{static_cast<uint8_t>(c), 0}; }
// A character of 0 marks a key that has only a scan code, as the PC BIOS reports arrows and
// function keys: Ext(72) is the up arrow.
Key Ext(uint8_t scan) { return Key{0, scan}; }
// Both halves are 0. A sequence that was recognised as one but means no key yields this single
// key, so the tests can tell it from bytes that are dropped without any key, such as a lone NUL.
const Key kIgnored = Ext(0);
const Key kEscKey = Ch(27);

struct DecodeCase {
  const char* name;
  std::string bytes;
  // How long the line has been silent after the last of the bytes. It matters only when the buffer
  // ends in something unfinished.
  int quiet_for_ms;
  std::vector<Key> keys;
  // Bytes that yield no key of their own count as well: "a\0b" gives two keys but consumes 3. What
  // is held back for the next read does not count.
  size_t consumed;  // bytes turned into keys
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeKeysTest : public ::testing::TestWithParam<DecodeCase> {};

// The later arguments keep their defaults here, so each case starts afresh, with no CR or overlong
// sequence before it and with Alt keys on.
TEST_P(DecodeKeysTest, GivesThePcKeys) {
  const DecodeCase& c = GetParam();
  DecodedKeys decoded = DecodeKeys(c.bytes, c.quiet_for_ms);
  EXPECT_EQ(decoded.keys, c.keys);
  EXPECT_EQ(decoded.consumed, c.consumed);
}

std::vector<DecodeCase> Cases() {
  // These are the scan codes of the PC keypad, which run row by row: 71 to 73 for the top row, 75
  // and 77 for the middle, 79 to 81 for the bottom, then 82 and 83.
  const Key up = Ext(72), down = Ext(80), left = Ext(75), right = Ext(77);
  const Key home = Ext(71), end = Ext(79), page_up = Ext(73), page_down = Ext(81);
  const Key insert = Ext(82), del = Ext(83);
  // F1 to F10 are consecutive, 59 to 68. F11 and F12 do not follow on; their cases below use 133
  // and 134.
  const Key f1 = Ext(59), f2 = Ext(60), f3 = Ext(61), f4 = Ext(62), f5 = Ext(63), f6 = Ext(64);
  const Key f10 = Ext(68);
  // Consumed counts bytes, not keys. In "\x1b[1\x1b[B" the second Esc breaks the first sequence: 3
  // bytes become the ignored key and the next 3 the down arrow, 6 in all. The overlong case adds
  // up to 2 for Esc [, 40 digits, the final ~ and the x, so 44. Esc O is the ambiguous one: it may
  // open a function key or be Alt-O, so it waits while bytes may follow, and a CR behind it or
  // silence settles it as Alt-O. The final byte alone does not name a key: Esc O R is F3, but Esc
  // [25;80R is a cursor report.
  return {
      // Ordinary keys.
      {.name = "plain_text",
       .bytes = "ab1 ~",
       .quiet_for_ms = kBusy,
       .keys = {Ch('a'), Ch('b'), Ch('1'), Ch(' '), Ch('~')},
       .consumed = 5},
      {.name = "high_bytes_as_they_are",
       .bytes = "\x80\xb3\xff",
       .quiet_for_ms = kBusy,
       .keys = {Ch('\x80'), Ch('\xb3'), Ch('\xff')},
       .consumed = 3},
      {.name = "control_keys_as_they_are",
       .bytes = "\x01\x10\x1a",
       .quiet_for_ms = kBusy,
       .keys = {Ch(1), Ch(16), Ch(26)},
       .consumed = 3},
      {.name = "del_is_backspace",
       .bytes = "a\x7f",
       .quiet_for_ms = kBusy,
       .keys = {Ch('a'), Ch(8)},
       .consumed = 2},
      {.name = "backspace_is_backspace",
       .bytes = "\b",
       .quiet_for_ms = kBusy,
       .keys = {Ch(8)},
       .consumed = 1},
      {.name = "nul_alone_is_dropped",
       .bytes = "a\0b"s,
       .quiet_for_ms = kBusy,
       .keys = {Ch('a'), Ch('b')},
       .consumed = 3},
      // Enter.
      {.name = "cr", .bytes = "\r", .quiet_for_ms = kBusy, .keys = {Ch(13)}, .consumed = 1},
      {.name = "cr_lf_is_one_cr",
       .bytes = "\r\nx",
       .quiet_for_ms = kBusy,
       .keys = {Ch(13), Ch('x')},
       .consumed = 3},
      {.name = "cr_nul_is_one_cr",
       .bytes = "\r\0x"s,
       .quiet_for_ms = kBusy,
       .keys = {Ch(13), Ch('x')},
       .consumed = 3},
      {.name = "lone_lf_is_cr",
       .bytes = "a\nb",
       .quiet_for_ms = kBusy,
       .keys = {Ch('a'), Ch(13), Ch('b')},
       .consumed = 3},
      {.name = "cr_cr_lf_is_two_crs",
       .bytes = "\r\r\n",
       .quiet_for_ms = kBusy,
       .keys = {Ch(13), Ch(13)},
       .consumed = 3},
      {.name = "cr_lf_lf_is_two_crs",
       .bytes = "\r\n\n",
       .quiet_for_ms = kBusy,
       .keys = {Ch(13), Ch(13)},
       .consumed = 3},
      // Esc on its own.
      {.name = "lone_esc_waits", .bytes = "\x1b", .quiet_for_ms = kBusy, .keys = {}, .consumed = 0},
      {.name = "lone_esc_waits_up_to_the_limit",
       .bytes = "\x1b",
       .quiet_for_ms = kLoneEscapeMilliseconds - 1,
       .keys = {},
       .consumed = 0},
      {.name = "lone_esc_after_the_wait",
       .bytes = "\x1b",
       .quiet_for_ms = kQuiet,
       .keys = {kEscKey},
       .consumed = 1},
      {.name = "keys_before_an_unfinished_esc",
       .bytes = "ab\x1b",
       .quiet_for_ms = kBusy,
       .keys = {Ch('a'), Ch('b')},
       .consumed = 2},
      {.name = "esc_esc_then_arrow",
       .bytes = "\x1b\x1b[A",
       .quiet_for_ms = kBusy,
       .keys = {kEscKey, up},
       .consumed = 4},
      {.name = "esc_esc_waits_for_the_second",
       .bytes = "\x1b\x1b",
       .quiet_for_ms = kBusy,
       .keys = {kEscKey},
       .consumed = 1},
      {.name = "esc_then_cr",
       .bytes = "\x1b\r",
       .quiet_for_ms = kBusy,
       .keys = {kEscKey, Ch(13)},
       .consumed = 2},
      // Cursor keys: xterm normal and application mode, VT100, modifiers, rxvt.
      {.name = "arrows_normal_mode",
       .bytes = "\x1b[A\x1b[B\x1b[C\x1b[D",
       .quiet_for_ms = kBusy,
       .keys = {up, down, right, left},
       .consumed = 12},
      {.name = "arrows_application_mode",
       .bytes = "\x1bOA\x1bOB\x1bOC\x1bOD",
       .quiet_for_ms = kBusy,
       .keys = {up, down, right, left},
       .consumed = 12},
      {.name = "ctrl_up_with_modifier",
       .bytes = "\x1b[1;5A",
       .quiet_for_ms = kBusy,
       .keys = {up},
       .consumed = 6},
      {.name = "shift_left_old_xterm",
       .bytes = "\x1bO2D",
       .quiet_for_ms = kBusy,
       .keys = {left},
       .consumed = 4},
      {.name = "rxvt_shift_and_ctrl_arrows",
       .bytes = "\x1b[a\x1bOd",
       .quiet_for_ms = kBusy,
       .keys = {up, left},
       .consumed = 6},
      {.name = "home_end_xterm",
       .bytes = "\x1b[H\x1b[F\x1bOH\x1bOF",
       .quiet_for_ms = kBusy,
       .keys = {home, end, home, end},
       .consumed = 12},
      {.name = "vt220_editing_keys",
       .bytes = "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~",
       .quiet_for_ms = kBusy,
       .keys = {home, insert, del, end, page_up, page_down},
       .consumed = 24},
      {.name = "rxvt_home_end",
       .bytes = "\x1b[7~\x1b[8~",
       .quiet_for_ms = kBusy,
       .keys = {home, end},
       .consumed = 8},
      {.name = "ctrl_delete_with_modifier",
       .bytes = "\x1b[3;5~",
       .quiet_for_ms = kBusy,
       .keys = {del},
       .consumed = 6},
      {.name = "rxvt_shift_insert",
       .bytes = "\x1b[2$x",
       .quiet_for_ms = kBusy,
       .keys = {insert, Ch('x')},
       .consumed = 5},
      {.name = "rxvt_ctrl_page_up",
       .bytes = "\x1b[5^",
       .quiet_for_ms = kBusy,
       .keys = {page_up},
       .consumed = 4},
      // Function keys.
      {.name = "f1_to_f4_vt100",
       .bytes = "\x1bOP\x1bOQ\x1bOR\x1bOS",
       .quiet_for_ms = kBusy,
       .keys = {f1, f2, f3, f4},
       .consumed = 12},
      {.name = "f1_f2_vt220",
       .bytes = "\x1b[11~\x1b[12~",
       .quiet_for_ms = kBusy,
       .keys = {f1, f2},
       .consumed = 10},
      {.name = "f5_f6_f10_vt220",
       .bytes = "\x1b[15~\x1b[17~\x1b[21~",
       .quiet_for_ms = kBusy,
       .keys = {f5, f6, f10},
       .consumed = 15},
      {.name = "f11_f12",
       .bytes = "\x1b[23~\x1b[24~",
       .quiet_for_ms = kBusy,
       .keys = {Ext(133), Ext(134)},
       .consumed = 10},
      {.name = "linux_console_f1_to_f5",
       .bytes = "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       .quiet_for_ms = kBusy,
       .keys = {f1, f2, f3, f4, f5},
       .consumed = 20},
      {.name = "shift_f1_with_modifier",
       .bytes = "\x1b[1;2P",
       .quiet_for_ms = kBusy,
       .keys = {f1},
       .consumed = 6},
      {.name = "ctrl_f10_with_modifier",
       .bytes = "\x1b[21;5~",
       .quiet_for_ms = kBusy,
       .keys = {f10},
       .consumed = 7},
      // ANSI-BBS clients (SyncTERM).
      {.name = "syncterm_end_pages_insert",
       .bytes = "\x1b[K\x1b[V\x1b[U\x1b[@",
       .quiet_for_ms = kBusy,
       .keys = {end, page_up, page_down, insert},
       .consumed = 12},
      {.name = "syncterm_f5",
       .bytes = "\x1bOt",
       .quiet_for_ms = kBusy,
       .keys = {f5},
       .consumed = 3},
      {.name = "shift_tab",
       .bytes = "\x1b[Z",
       .quiet_for_ms = kBusy,
       .keys = {Ext(15)},
       .consumed = 3},
      // Alt keys.
      {.name = "alt_d",
       .bytes = "\x1b"
                "d",
       .quiet_for_ms = kBusy,
       .keys = {Ext(32)},
       .consumed = 2},
      {.name = "alt_shift_d",
       .bytes = "\x1b"
                "D",
       .quiet_for_ms = kBusy,
       .keys = {Ext(32)},
       .consumed = 2},
      {.name = "alt_letters",
       .bytes = "\x1bq\x1bm\x1bz\x1b"
                "a\x1bp",
       .quiet_for_ms = kBusy,
       .keys = {Ext(16), Ext(50), Ext(44), Ext(30), Ext(25)},
       .consumed = 10},
      // Esc followed at once by anything but a letter or a sequence's start is Esc, then that key:
      // keys typed quickly over telnet arrive in one read.
      {.name = "esc_then_digit",
       .bytes = "\x1b"
                "6",
       .quiet_for_ms = kBusy,
       .keys = {kEscKey, Ch('6')},
       .consumed = 2},
      {.name = "esc_then_digits",
       .bytes = "\x1b"
                "1\x1b"
                "0",
       .quiet_for_ms = kBusy,
       .keys = {kEscKey, Ch('1'), kEscKey, Ch('0')},
       .consumed = 4},
      {.name = "esc_then_blank",
       .bytes = "\x1b ",
       .quiet_for_ms = kBusy,
       .keys = {kEscKey, Ch(' ')},
       .consumed = 2},
      {.name = "esc_then_tilde",
       .bytes = "\x1b~",
       .quiet_for_ms = kBusy,
       .keys = {kEscKey, Ch('~')},
       .consumed = 2},
      {.name = "esc_then_high_byte",
       .bytes = "\x1b\xb3",
       .quiet_for_ms = kBusy,
       .keys = {kEscKey, Ch('\xb3')},
       .consumed = 2},
      {.name = "alt_o_after_the_wait",
       .bytes = "\x1bO",
       .quiet_for_ms = kQuiet,
       .keys = {Ext(24)},
       .consumed = 2},
      {.name = "alt_o_then_cr",
       .bytes = "\x1bO\r",
       .quiet_for_ms = kBusy,
       .keys = {Ext(24), Ch(13)},
       .consumed = 3},
      // Unfinished sequences wait; after the wait they are dropped whole.
      {.name = "csi_waits", .bytes = "\x1b[", .quiet_for_ms = kBusy, .keys = {}, .consumed = 0},
      {.name = "csi_with_parameters_waits",
       .bytes = "x\x1b[1;5",
       .quiet_for_ms = kBusy,
       .keys = {Ch('x')},
       .consumed = 1},
      {.name = "ss3_waits", .bytes = "\x1bO", .quiet_for_ms = kBusy, .keys = {}, .consumed = 0},
      {.name = "linux_prefix_waits",
       .bytes = "\x1b[[",
       .quiet_for_ms = kBusy,
       .keys = {},
       .consumed = 0},
      {.name = "unfinished_csi_dropped",
       .bytes = "\x1b[1;5",
       .quiet_for_ms = kQuiet,
       .keys = {kIgnored},
       .consumed = 5},
      {.name = "unfinished_linux_dropped",
       .bytes = "\x1b[[",
       .quiet_for_ms = kQuiet,
       .keys = {kIgnored},
       .consumed = 3},
      // Unknown and malformed sequences are swallowed whole as one ignored key.
      {.name = "unknown_csi",
       .bytes = "\x1b[99~x",
       .quiet_for_ms = kBusy,
       .keys = {kIgnored, Ch('x')},
       .consumed = 6},
      {.name = "unknown_final",
       .bytes = "\x1b[Jx",
       .quiet_for_ms = kBusy,
       .keys = {kIgnored, Ch('x')},
       .consumed = 4},
      {.name = "cursor_report_is_no_key",
       .bytes = "\x1b[25;80R",
       .quiet_for_ms = kBusy,
       .keys = {kIgnored},
       .consumed = 8},
      {.name = "private_report_is_no_key",
       .bytes = "\x1b[?1;2c",
       .quiet_for_ms = kBusy,
       .keys = {kIgnored},
       .consumed = 7},
      {.name = "intermediate_bytes",
       .bytes = "\x1b[1 q",
       .quiet_for_ms = kBusy,
       .keys = {kIgnored},
       .consumed = 5},
      {.name = "unknown_ss3",
       .bytes = "\x1bOz",
       .quiet_for_ms = kBusy,
       .keys = {kIgnored},
       .consumed = 3},
      {.name = "unknown_linux",
       .bytes = "\x1b[[Z",
       .quiet_for_ms = kBusy,
       .keys = {kIgnored},
       .consumed = 4},
      {.name = "esc_punctuation",
       .bytes = "\x1b=a",
       .quiet_for_ms = kBusy,
       .keys = {kEscKey, Ch('='), Ch('a')},
       .consumed = 3},
      {.name = "broken_by_cr",
       .bytes = "\x1b[12\rx",
       .quiet_for_ms = kBusy,
       .keys = {kIgnored, Ch(13), Ch('x')},
       .consumed = 6},
      {.name = "broken_by_esc",
       .bytes = "\x1b[1\x1b[B",
       .quiet_for_ms = kBusy,
       .keys = {kIgnored, down},
       .consumed = 6},
      {.name = "endless_parameters",
       .bytes = "\x1b[" + std::string(40, '1') + "~x",
       .quiet_for_ms = kBusy,
       .keys = {kIgnored, Ch('x')},
       .consumed = 44},
  };
}

// ValuesIn copies the cases, so the temporary vector may go away. The names become part of the
// test names and must therefore be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, DecodeKeysTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// What a terminal does when its bytes arrive in several reads.
TEST(DecodeKeysInPiecesTest, SequenceSplitOverReadsGivesOneKey) {
  // Only the a is settled. Esc [ 1 could still grow into several keys, so its three bytes stay
  // with the caller.
  DecodedKeys first = DecodeKeys("a\x1b[1", kBusy);
  EXPECT_EQ(first.keys, std::vector<Key>{Ch('a')});
  // An ASSERT, because the second buffer below is written out on the assumption that exactly Esc [
  // 1 was left over.
  ASSERT_EQ(first.consumed, 1u);
  // The caller keeps the unconsumed bytes and adds what arrives next.
  DecodedKeys second = DecodeKeys(
      "\x1b[1"
      "5~",
      kBusy);
  // Parameter 15 is F5, scan code 63. Had the sequence been given up at the cut, the 5 and the ~
  // would have arrived as typed characters.
  EXPECT_EQ(second.keys, std::vector<Key>{Ext(63)});
  EXPECT_EQ(second.consumed, 5u);
}

// A sequence too long for any key, cut by the end of a read: its tail in the next read is dropped
// with it instead of arriving as digit keys.
TEST(DecodeKeysInPiecesTest, TheTailOfAnOverlongSequenceInTheNextReadIsDropped) {
  // Although the line is busy and no final byte has come, all 2 + 35 = 37 bytes are consumed. A
  // short unfinished sequence such as Esc [1;5 would be held instead; past a certain length the
  // decoder stops holding, so the caller's leftover cannot grow without end.
  DecodedKeys first = DecodeKeys("\x1b[" + std::string(35, '1'), kBusy);
  EXPECT_EQ(first.keys, std::vector<Key>{kIgnored});
  EXPECT_EQ(first.consumed, 37u);
  // With the bytes gone from the caller's buffer, this flag is the only trace that the sequence is
  // still open. The caller must pass it to the next call.
  ASSERT_TRUE(first.inside_overlong);
  // An empty read brings no final byte, so it must hand the flag on unchanged.
  DecodedKeys empty_read = DecodeKeys("", kBusy, false, first.inside_overlong);
  EXPECT_TRUE(empty_read.inside_overlong);
  // Digits and semicolons continue the parameters, so they are dropped and the flag stays set. No
  // second ignored key appears: the sequence was already reported once, in the first read.
  DecodedKeys second = DecodeKeys("2;3", kBusy, false, true);
  EXPECT_EQ(second.keys, std::vector<Key>{});
  EXPECT_TRUE(second.inside_overlong);
  // The 4 still belongs to the tail and the ~ ends it. From the x on, decoding is normal again,
  // within the same read.
  DecodedKeys third = DecodeKeys("4~x\x1b[A", kBusy, false, second.inside_overlong);
  EXPECT_EQ(third.keys, (std::vector<Key>{Ch('x'), Ext(72)}));
  EXPECT_FALSE(third.inside_overlong);
  // Once the line has been quiet after the tail, the sequence is over: what comes later is keys.
  DecodedKeys quiet = DecodeKeys("12", kQuiet, false, true);
  // The 12 is still dropped as part of the tail; the silence after it only clears the flag for the
  // bytes of the next read.
  EXPECT_EQ(quiet.keys, std::vector<Key>{});
  EXPECT_FALSE(quiet.inside_overlong);
}

// The CR is given as Enter at once and not held until the next byte shows whether an LF follows.
// The decoder instead reports after_cr, and the next call uses it to swallow the LF.
TEST(DecodeKeysInPiecesTest, LfInTheNextReadBelongsToTheCr) {
  DecodedKeys first = DecodeKeys("x\r", kBusy);
  EXPECT_EQ(first.keys, (std::vector<Key>{Ch('x'), Ch(13)}));
  ASSERT_TRUE(first.after_cr);
  DecodedKeys second = DecodeKeys("\ny", kBusy, first.after_cr);
  EXPECT_EQ(second.keys, std::vector<Key>{Ch('y')});
  // The y came after the line end, so a later LF would be an Enter of its own.
  EXPECT_FALSE(second.after_cr);
  // Some clients send CR NUL for Enter. The s suffix keeps the zero byte, without which the buffer
  // would be empty and the check would prove nothing.
  EXPECT_EQ(DecodeKeys("\0"s, kBusy, true).keys, std::vector<Key>{});
}

TEST(DecodeKeysInPiecesTest, OnlyTheByteRightAfterTheCrBelongsToIt) {
  // The first LF completes the earlier CR and gives nothing; the second is an Enter of its own,
  // hence one key and not two or none.
  EXPECT_EQ(DecodeKeys("\n\n", kBusy, true).keys, std::vector<Key>{Ch(13)});
  // The a comes between the CR and the LF, so the LF counts as Enter.
  EXPECT_EQ(DecodeKeys("a\n", kBusy, true).keys, (std::vector<Key>{Ch('a'), Ch(13)}));
  // An empty read or an unfinished sequence keeps the CR's claim on the next byte.
  EXPECT_TRUE(DecodeKeys("", kBusy, true).after_cr);
  // The Esc is held, so the last byte consumed is the CR and the flag stays set. The same Esc
  // comes back at the start of the next buffer.
  DecodedKeys held = DecodeKeys("\r\x1b", kBusy);
  EXPECT_EQ(held.consumed, 1u);
  EXPECT_TRUE(held.after_cr);
  // After the quiet time the Esc is consumed as a key. It is now the last byte taken, and the CR's
  // claim ends.
  EXPECT_FALSE(DecodeKeys("\r\x1b", kQuiet).after_cr);
}

// A caller's terminal has no Alt keys: Esc and a letter are two keys, in one read or two, while
// the sequences of its other keys are still read as keys.
struct CallerCase {
  const char* name;
  std::vector<std::string> reads;  // each read decoded with what was left of the one before
  std::vector<Key> keys;
};

void PrintTo(const CallerCase& c, std::ostream* os) { *os << c.name; }

class CallerKeysTest : public ::testing::TestWithParam<CallerCase> {};

// Plays the caller's loop: add the read to what is pending, decode, take the keys, remove the
// consumed bytes. For the reads "\x1b" and "d", the first pass consumes nothing; the second sees
// both bytes together and must still give Esc and d, not Alt-D.
TEST_P(CallerKeysTest, EscAndALetterAreTwoKeys) {
  const CallerCase& c = GetParam();
  std::vector<Key> keys;
  std::string pending;
  for (size_t i = 0; i < c.reads.size(); ++i) {
    pending += c.reads[i];
    // Only the last read is followed by silence. Earlier ones are decoded as busy, so an Esc at
    // their end is held over.
    bool last = i + 1 == c.reads.size();
    // The two flags can stay false because no case here has a CR or an overlong sequence; a case
    // with either would have to carry them from one read to the next.
    DecodedKeys decoded = DecodeKeys(pending, last ? kQuiet : kBusy, false, false,
                                     /*alt_keys=*/false);
    keys.insert(keys.end(), decoded.keys.begin(), decoded.keys.end());
    // Without this the same bytes would be decoded again with the next read and their keys would
    // appear twice.
    pending.erase(0, decoded.consumed);
  }
  EXPECT_EQ(keys, c.keys);
  // Once the line is quiet nothing may be held back, or a last Esc would never reach the program.
  EXPECT_TRUE(pending.empty());
}

// Esc O is the delicate prefix here too. Followed by P it is still F1, scan code 59, but alone or
// before a 5 it falls apart into separate keys, where the local keyboard gives Alt-O for the lone
// pair.
INSTANTIATE_TEST_SUITE_P(
    Reads, CallerKeysTest,
    ::testing::ValuesIn(std::vector<CallerCase>{
        {"esc_and_a_small_letter_in_one_read",
         {"\x1b"
          "d"},
         {kEscKey, Ch('d')}},
        {"esc_and_a_capital_in_one_read",
         {"\x1b"
          "Q"},
         {kEscKey, Ch('Q')}},
        {"esc_then_the_letter_in_the_next_read", {"\x1b", "d"}, {kEscKey, Ch('d')}},
        {"esc_and_o_on_their_own", {"\x1bO"}, {kEscKey, Ch('O')}},
        {"esc_o_and_a_digit", {"\x1bO5"}, {kEscKey, Ch('O'), Ch('5')}},
        {"f1_is_still_a_key", {"\x1bOP"}, {Ext(59)}},
        {"an_arrow_is_still_a_key", {"\x1b[A"}, {Ext(72)}},
        {"two_escapes_and_a_letter", {"\x1b\x1bx"}, {kEscKey, kEscKey, Ch('x')}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart with alt_keys left at its default: the same bytes give one key each, 32 for
// Alt-D and 24 for Alt-O. Alt-O needs the quiet time because Esc O could still open a function
// key.
TEST(CallerKeysTest, TheLocalKeyboardKeepsItsAltKeys) {
  EXPECT_EQ(DecodeKeys("\x1b"
                       "d",
                       kBusy)
                .keys,
            std::vector<Key>{Ext(32)});
  EXPECT_EQ(DecodeKeys("\x1bO", kQuiet).keys, std::vector<Key>{Ext(24)});
}

}  // namespace
}  // namespace vtr
