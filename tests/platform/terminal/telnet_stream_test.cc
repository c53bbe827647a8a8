/*
 * Checks how a TelnetStream turns raw client bytes into terminal data and negotiation answers, and
 * how it escapes bytes on the way out. The decoding table runs through a fresh stream per split,
 * so that state kept between reads (a half-read command, a CR just seen, a sub-negotiation still
 * open) is tested at each cut position. Further tests drive one stream through a sequence of
 * messages, where the right answer depends on what was asked or agreed before. One test joins two
 * streams back to back to show that their answers die out. Encoding is tested apart, through a
 * static call that needs no stream.
 */
#include "platform/terminal/telnet_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vtr {
namespace {

using namespace std::string_literals;

// Telnet's bytes as a test writes them.
const std::string IAC = "\xff", WILL = "\xfb", WONT = "\xfc", DO = "\xfd", DONT = "\xfe";
const std::string SB = "\xfa", SE = "\xf0", NOP = "\xf1", GA = "\xf9", AYT = "\xf6";
// BINARY is the option with code 0. Without the s suffix the string would be built from a C
// string, stop at the NUL and be empty, and every message using it would lose its option byte.
const std::string BINARY = "\x00"s, ECHO = "\x01", SGA = "\x03", TTYPE = "\x18", NAWS = "\x1f";

// What the client sent, and what the door takes from it: the data for its key decoder and the
// answers it sends back.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string data;
  // A case that leaves this out still checks the answers: it expects none at all.
  std::string replies = "";
  bool door_asked_first = false;  // the door sent its request for character mode before
};

// GoogleTest finds this by argument-dependent lookup and shows the case by its name, rather than
// as a dump of the struct.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

// Several rows differ by one byte to pin down a rule. After a CR, one NUL or LF is swallowed, so
// CR LF LF gives CR LF. A command in between does not end that wait, so CR IAC NOP LF gives CR,
// but IAC IAC is data and does end it, so the LF then stays. For options, the reply marks a change
// of state: a first DO ECHO is answered with WILL ECHO and a second with nothing. With
// door_asked_first even the first DO ECHO gets no reply, since it is itself an answer.
std::vector<DecodeCase> DecodeCases() {
  // Width and height are two bytes each, high byte first: 00 50 is 80 and 00 18 is 24. The s
  // suffix keeps the NULs, which would otherwise cut the literal to nothing.
  const std::string naws_80x24 = IAC + SB + NAWS + "\x00\x50\x00\x18"s + IAC + SE;
  return {
      // Data.
      {.name = "plain_text", .bytes = "JOHN 7", .data = "JOHN 7"},
      {.name = "iac_iac_is_byte_255",
       .bytes = "A" + IAC + IAC + "B",
       .data = "A\xff"
               "B"},
      {.name = "two_bytes_255", .bytes = IAC + IAC + IAC + IAC, .data = "\xff\xff"},
      {.name = "high_bytes_as_they_are", .bytes = "\x80\xb3\xfe", .data = "\x80\xb3\xfe"},
      {.name = "escape_sequences_as_they_are", .bytes = "\x1b[A\x1bOB", .data = "\x1b[A\x1bOB"},
      // Line ends.
      {.name = "cr_nul_is_one_cr", .bytes = "A\r\0B"s, .data = "A\rB"},
      {.name = "cr_lf_is_one_cr", .bytes = "A\r\nB", .data = "A\rB"},
      {.name = "two_enters", .bytes = "\r\n\r\0"s, .data = "\r\r"},
      {.name = "cr_cr_nul", .bytes = "\r\r\0"s, .data = "\r\r"},
      {.name = "lone_cr", .bytes = "\rX", .data = "\rX"},
      {.name = "lone_lf_stays", .bytes = "X\n", .data = "X\n"},
      {.name = "lf_after_cr_lf_stays", .bytes = "\r\n\n", .data = "\r\n"},
      {.name = "lone_nul_stays", .bytes = "\0X"s, .data = "\0X"s},
      {.name = "a_command_between_cr_and_lf", .bytes = "\r" + IAC + NOP + "\n", .data = "\r"},
      {.name = "iac_iac_after_cr_is_data", .bytes = "\r" + IAC + IAC + "\n", .data = "\r\xff\n"},
      // Commands without an option.
      {.name = "nop_ga_ayt_are_dropped",
       .bytes = "A" + IAC + NOP + IAC + GA + IAC + AYT + "B",
       .data = "AB"},
      {.name = "a_stray_se_is_dropped", .bytes = IAC + SE + "X", .data = "X"},
      {.name = "an_undefined_command_byte_is_dropped", .bytes = IAC + "\x10" + "X", .data = "X"},
      // Sub-negotiations.
      {.name = "naws_sub_negotiation", .bytes = "A" + naws_80x24 + "B", .data = "AB"},
      {.name = "iac_iac_inside_a_sub_negotiation",
       .bytes = IAC + SB + NAWS + "\x00" + IAC + IAC + "\x00\x18"s + IAC + SE + "X",
       .data = "X"},
      {.name = "sub_negotiation_text_is_no_data",
       .bytes = IAC + SB + TTYPE + "\x00" + "ANSI\r\n" + IAC + SE,
       .data = ""},
      // Only IAC SE ends a sub-negotiation: no byte of one that another command cuts is data.
      {.name = "a_nop_inside_a_sub_negotiation_is_part_of_it",
       .bytes = IAC + SB + NAWS + "\x00\x50"s + IAC + NOP + "\x00\x18"s + IAC + SE + "X",
       .data = "X"},
      {.name = "a_negotiation_inside_a_sub_negotiation_is_part_of_it",
       .bytes = IAC + SB + TTYPE + "\x00" + "XTERM" + IAC + WILL + NAWS + "Y" + IAC + SE + "Z",
       .data = "Z"},
      {.name = "another_sb_inside_a_sub_negotiation_is_part_of_it",
       .bytes = IAC + SB + NAWS + "\x00"s + IAC + SB + "AB" + IAC + GA + "C" + IAC + SE + "D",
       .data = "D"},
      // The client's offers and requests.
      {.name = "will_ttype_refused",
       .bytes = IAC + WILL + TTYPE,
       .data = "",
       .replies = IAC + DONT + TTYPE},
      {.name = "will_naws_refused",
       .bytes = IAC + WILL + NAWS,
       .data = "",
       .replies = IAC + DONT + NAWS},
      {.name = "will_echo_refused",
       .bytes = IAC + WILL + ECHO,
       .data = "",
       .replies = IAC + DONT + ECHO},
      {.name = "will_sga_agreed", .bytes = IAC + WILL + SGA, .data = "", .replies = IAC + DO + SGA},
      {.name = "will_binary_agreed",
       .bytes = IAC + WILL + BINARY,
       .data = "",
       .replies = IAC + DO + BINARY},
      {.name = "do_echo_agreed",
       .bytes = IAC + DO + ECHO,
       .data = "",
       .replies = IAC + WILL + ECHO},
      {.name = "do_sga_agreed", .bytes = IAC + DO + SGA, .data = "", .replies = IAC + WILL + SGA},
      {.name = "do_binary_agreed",
       .bytes = IAC + DO + BINARY,
       .data = "",
       .replies = IAC + WILL + BINARY},
      {.name = "do_ttype_refused",
       .bytes = IAC + DO + TTYPE,
       .data = "",
       .replies = IAC + WONT + TTYPE},
      {.name = "do_an_unknown_option_refused",
       .bytes = IAC + DO + "\xc8",
       .data = "",
       .replies = IAC + WONT + "\xc8"},
      {.name = "wont_and_dont_for_options_off_are_not_answered",
       .bytes = IAC + WONT + TTYPE + IAC + DONT + ECHO + IAC + DONT + NAWS,
       .data = ""},
      {.name = "an_offer_repeated_is_answered_once",
       .bytes = IAC + WILL + SGA + IAC + WILL + SGA,
       .data = "",
       .replies = IAC + DO + SGA},
      {.name = "a_request_repeated_is_answered_once",
       .bytes = IAC + DO + ECHO + IAC + DO + ECHO,
       .data = "",
       .replies = IAC + WILL + ECHO},
      {.name = "an_option_given_up_is_acknowledged",
       .bytes = IAC + WILL + SGA + IAC + WONT + SGA,
       .data = "",
       .replies = IAC + DO + SGA + IAC + DONT + SGA},
      {.name = "an_option_stopped_is_acknowledged",
       .bytes = IAC + DO + ECHO + IAC + DONT + ECHO,
       .data = "",
       .replies = IAC + WILL + ECHO + IAC + WONT + ECHO},
      {.name = "a_refused_offer_made_again_is_refused_again",
       .bytes = IAC + WILL + TTYPE + IAC + WILL + TTYPE,
       .data = "",
       .replies = IAC + DONT + TTYPE + IAC + DONT + TTYPE},
      {.name = "a_bbs_client_on_connect",
       .bytes = IAC + WILL + TTYPE + IAC + WILL + NAWS + naws_80x24 + "JOHN SMITH-JONES\r\n",
       .data = "JOHN SMITH-JONES\r",
       .replies = IAC + DONT + TTYPE + IAC + DONT + NAWS},
      // Answers to the door's own request (WILL ECHO, WILL SGA).
      {.name = "agreement_to_the_request_is_not_answered",
       .bytes = IAC + DO + ECHO + IAC + DO + SGA + "X",
       .data = "X",
       .door_asked_first = true},
      {.name = "refusal_of_the_request_is_not_answered",
       .bytes = IAC + DONT + ECHO + IAC + DONT + SGA,
       .data = "",
       .door_asked_first = true},
      {.name = "a_refused_request_asked_for_later_is_agreed",
       .bytes = IAC + DONT + ECHO + IAC + DO + ECHO,
       .data = "",
       .replies = IAC + WILL + ECHO,
       .door_asked_first = true},
      {.name = "agreed_then_stopped",
       .bytes = IAC + DO + ECHO + IAC + DONT + ECHO,
       .data = "",
       .replies = IAC + WONT + ECHO,
       .door_asked_first = true},
      {.name = "a_netkit_telnet_client",
       .bytes = IAC + DO + ECHO + IAC + DO + SGA + IAC + WILL + TTYPE + IAC + WILL + NAWS + "j",
       .data = "j",
       .replies = IAC + DONT + TTYPE + IAC + DONT + NAWS,
       .door_asked_first = true},
  };
}

// Feeds the bytes of a case to one stream in several reads and joins the results. The cuts are
// offsets into the bytes and must be in ascending order, none past the end. With 3 bytes and the
// cut 1, the reads are [0, 1) and [1, 3).
TelnetInput DecodeInPieces(const DecodeCase& c, const std::vector<size_t>& cuts) {
  TelnetStream stream;
  // The request's own bytes are dropped here, so a case's replies list just what Decode answers.
  if (c.door_asked_first) stream.RequestCharacterMode();
  TelnetInput all;
  size_t start = 0;
  std::vector<size_t> ends = cuts;
  // The end of the bytes closes the last piece; with no cuts it makes the single whole read.
  ends.push_back(c.bytes.size());
  for (size_t end : ends) {
    // After a cut at the very end, start equals the size. substr accepts that and gives an empty
    // piece.
    TelnetInput piece = stream.Decode(std::string_view(c.bytes).substr(start, end - start));
    all.data += piece.data;
    all.replies += piece.replies;
    start = end;
  }
  return all;
}

class TelnetDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// Whole, split in two at every position, and one byte at a time: the same data and answers.
TEST_P(TelnetDecodeTest, GivesTheSameInAnyPieces) {
  const DecodeCase& c = GetParam();
  std::vector<std::pair<std::string, std::vector<size_t>>> splits = {{"in one read", {}}};
  // Both ends are included, so an empty read before the first byte and one after the last must
  // change nothing. Three bytes give four splits, with cuts at 0, 1, 2 and 3.
  for (size_t cut = 0; cut <= c.bytes.size(); ++cut) {
    splits.push_back({"cut after byte " + std::to_string(cut), {cut}});
  }
  std::vector<size_t> every_byte;
  // The end is left out because DecodeInPieces adds it: 3 bytes give the cuts 1 and 2, hence three
  // reads of one byte.
  for (size_t cut = 1; cut < c.bytes.size(); ++cut) every_byte.push_back(cut);
  splits.push_back({"one byte at a time", every_byte});
  for (const auto& [how, cuts] : splits) {
    TelnetInput input = DecodeInPieces(c, cuts);
    // EXPECT rather than ASSERT lets the loop go on, so one run shows all the splits that fail,
    // each named by its text.
    EXPECT_EQ(input.data, c.data) << how;
    EXPECT_EQ(input.replies, c.replies) << how;
  }
}

// The name of a case becomes part of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Streams, TelnetDecodeTest, ::testing::ValuesIn(DecodeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The client's word on the door's echo (RFC 857): DONT ECHO stops it (answered with WONT ECHO,
// once), DO ECHO starts it again.
TEST(TelnetEchoTest, TheDoorEchoesUntilTheClientSaysDontAndAgainAfterDo) {
  TelnetStream stream;
  stream.RequestCharacterMode();
  // The door counts as echoing from the moment it asks, before the client has answered.
  EXPECT_TRUE(stream.door_echoes());
  EXPECT_EQ(stream.Decode(IAC + DO + ECHO).replies, "");
  EXPECT_TRUE(stream.door_echoes());
  // The request was settled by the DO above, so this DONT is a new change and has to be
  // acknowledged.
  EXPECT_EQ(stream.Decode(IAC + DONT + ECHO).replies, IAC + WONT + ECHO);
  EXPECT_FALSE(stream.door_echoes());
  EXPECT_EQ(stream.Decode(IAC + DONT + ECHO).replies, "") << "answered once";
  EXPECT_FALSE(stream.door_echoes());
  // No request is pending any more, so this DO is the client's own and needs the WILL that the
  // first DO did not.
  EXPECT_EQ(stream.Decode(IAC + DO + ECHO).replies, IAC + WILL + ECHO);
  EXPECT_TRUE(stream.door_echoes());
}

// The same DONT ECHO that is acknowledged once the echo is agreed gets no reply here, because the
// door's request is still open and this settles it. The echo must go off all the same.
TEST(TelnetEchoTest, ARefusalOfTheDoorsEchoLeavesTheEchoToTheClient) {
  TelnetStream stream;
  stream.RequestCharacterMode();
  EXPECT_EQ(stream.Decode(IAC + DONT + ECHO).replies, "") << "an answer is not answered";
  EXPECT_FALSE(stream.door_echoes());
}

// An option has a separate state for each side: DO and DONT speak of the door's echo, WILL and
// WONT of the client's. Keeping one flag for both would let the last WONT ECHO here switch the
// door's echo off.
TEST(TelnetEchoTest, TheClientsOwnEchoOptionLeavesTheDoorsAlone) {
  TelnetStream stream;
  stream.RequestCharacterMode();
  stream.Decode(IAC + DO + ECHO + IAC + WILL + ECHO + IAC + WONT + ECHO);
  EXPECT_TRUE(stream.door_echoes());
}

// An option is left out of a repeated request both while its answer is pending and once it is
// agreed.
TEST(TelnetRequestTest, AsksForCharacterModeOnce) {
  TelnetStream stream;
  EXPECT_EQ(stream.RequestCharacterMode(), IAC + WILL + ECHO + IAC + WILL + SGA);
  EXPECT_EQ(stream.RequestCharacterMode(), "") << "still waiting for the answer";
  stream.Decode(IAC + DO + ECHO + IAC + DO + SGA);
  EXPECT_EQ(stream.RequestCharacterMode(), "") << "already in character mode";
}

// The client's DO SGA has already turned that option on, so the request shrinks to the echo alone.
TEST(TelnetRequestTest, AsksOnlyForWhatIsNotInUse) {
  TelnetStream stream;
  EXPECT_EQ(stream.Decode(IAC + DO + SGA).replies, IAC + WILL + SGA);
  EXPECT_EQ(stream.RequestCharacterMode(), IAC + WILL + ECHO);
}

// Two ends that follow the rules, each asking for character mode and answering the other: the
// talk dies down after the answers, however eager each end is.
TEST(TelnetRequestTest, TwoEndsNeverLoop) {
  TelnetStream door, other;
  std::string to_other = door.RequestCharacterMode();
  // The messages added by hand are unknown to the other end's own state, so the door's WILL BINARY
  // looks like a fresh offer there and draws one more DO BINARY. The door has that option on by
  // then and stays silent, which ends the talk in the third round.
  std::string to_door = other.RequestCharacterMode() + IAC + WILL + SGA + IAC + DO + BINARY;
  int rounds = 0;
  // The cap turns an endless exchange into a failed test instead of a hang.
  while ((!to_other.empty() || !to_door.empty()) && rounds < 10) {
    // Held aside because the door has yet to read this round's to_door; writing there at once
    // would lose that message.
    std::string next_to_door = other.Decode(to_other).replies;
    to_other = door.Decode(to_door).replies;
    to_door = next_to_door;
    ++rounds;
  }
  EXPECT_TRUE(to_other.empty() && to_door.empty()) << "still talking after 10 rounds";
  EXPECT_LE(rounds, 3);
}

struct EncodeCase {
  const char* name;
  std::string bytes;
  std::string sent;
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

// A hex escape takes in every hex digit that follows, and B is one, so the literals are split
// after \xff. The bytes A, 255, B go out as four: A, 255, 255, B.
const EncodeCase kEncodeCases[] = {
    {"nothing", "", ""},
    {"text_as_it_is", "\x1b[0;1;33mHi\r\n", "\x1b[0;1;33mHi\r\n"},
    {"byte_255_doubled",
     "A\xff"
     "B",
     "A\xff\xff"
     "B"},
    {"every_255_doubled", "\xff\xff", "\xff\xff\xff\xff"},
    {"other_high_bytes_as_they_are", "\xb3\xfe\xfb", "\xb3\xfe\xfb"},
    {"nul_as_it_is", "\0"s, "\0"s},
};

class TelnetEncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(TelnetEncodeTest, EscapesOnlyIac) {
  // The text already in the buffer must survive, which shows that Encode appends and does not
  // overwrite.
  std::string out = "before";
  TelnetStream::Encode(GetParam().bytes, out);
  EXPECT_EQ(out, "before" + GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Output, TelnetEncodeTest, ::testing::ValuesIn(kEncodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vtr
