#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vtr {

// The bytes of the telnet protocol (RFC 854, 855) that the door reads and writes.
namespace telnet {
inline constexpr uint8_t kIac = 255;   // "interpret as command": starts every command
inline constexpr uint8_t kDont = 254;  // please stop using an option
inline constexpr uint8_t kDo = 253;    // please use an option
inline constexpr uint8_t kWont = 252;  // will not (or no longer) use an option
inline constexpr uint8_t kWill = 251;  // will use an option
inline constexpr uint8_t kSb = 250;    // a sub-negotiation begins
inline constexpr uint8_t kSe = 240;    // a sub-negotiation ends

inline constexpr uint8_t kBinary = 0;  // 8-bit data (RFC 856)
inline constexpr uint8_t kEcho = 1;    // the side that WILL ECHO echoes the other's keys (857)
inline constexpr uint8_t kSga = 3;     // suppress go-ahead: character at a time (858)
inline constexpr uint8_t kTtype = 24;  // terminal type (1091)
inline constexpr uint8_t kNaws = 31;   // window size (1073)
}  // namespace telnet

// What one stretch of a telnet stream held.
struct TelnetInput {
  std::string data;     // the caller's bytes, for the key decoder
  std::string replies;  // answers to the client's requests, to be sent as they are
};

// The door's end of a telnet connection: a decoder for what the client sends, the answers it
// owes the client, and the encoder for the output. Pure: the same bytes give the same results,
// and it keeps its place when a command or a line end is split across reads.
//
// Input: a command (IAC and a command byte; IAC WILL, WONT, DO or DONT and an option) and a
// sub-negotiation never reach the data; IAC IAC is the data byte 255. A sub-negotiation lasts
// from IAC SB to IAC SE, whatever comes between: IAC IAC is a 255 within it, and IAC with any other
// command byte (NOP, a negotiation, another SB) is part of it and means nothing, so that no byte of
// a malformed one ever reaches the data. CR NUL and CR LF are one CR (the Enter key), wherever the
// read ends; commands between the CR and its NUL or LF do not part them.
//
// Options (RFC 1143, without its queue): the door echoes (ECHO), sends without go-ahead (SGA) and
// may send 8-bit data (BINARY); it lets the client suppress go-ahead and send 8-bit data. A
// request to use an option is agreed to when it is one of these and refused (DONT or WONT)
// otherwise; a request to stop is agreed to with WONT or DONT when the option was in use. An
// answer to the door's own request is never answered, and a request for the state an option is
// already in gets no reply: no two ends following these rules can loop.
// Echo (RFC 857): the door echoes the caller's keys until the client says DONT ECHO (it then echoes
// them itself), and again after DO ECHO; door_echoes() tells which.
//
// Output: the byte 255 is sent as IAC IAC; every other byte as it is.
class TelnetStream final {
 public:
  // The door's request for character mode: WILL ECHO and WILL SGA (for each option not already
  // in use or asked for), to be sent as it is.
  std::string RequestCharacterMode();
  TelnetInput Decode(std::string_view bytes);
  static void Encode(std::string_view bytes, std::string& out);
  // Whether the door is to echo the keys: false once the client has said DONT ECHO, until DO ECHO.
  bool door_echoes() const { return door_echoes_; }

 private:
  // Where an option stands on one side of the connection (RFC 1143; the door never asks to stop
  // an option, so it never waits for a WONT or DONT).
  enum class OptionState : uint8_t { kNo, kYes, kWantYes };
  enum class State : uint8_t { kData, kCommand, kOption, kSub, kSubCommand };

  void TakeData(char byte, TelnetInput& input);
  void TakeCommand(uint8_t byte);
  // The client's WILL, WONT, DO or DONT for `option`.
  void Negotiate(uint8_t verb, uint8_t option, std::string& replies);
  // The client asks for one side's option on or off (`on`): WILL/WONT for the client's side, DO/
  // DONT for the door's. `allowed` says whether the door lets that side use it; `agree` and
  // `refuse` are the door's answers for that side (DO/DONT, or WILL/WONT).
  static void Settle(OptionState& state, bool on, bool allowed, uint8_t agree, uint8_t refuse,
                     uint8_t option, std::string& replies);

  State state_ = State::kData;
  uint8_t verb_ = 0;  // of kOption: the WILL, WONT, DO or DONT before the option byte
  bool after_cr_ = false;
  bool door_echoes_ = true;
  std::array<OptionState, 256> ours_{};    // the door's side: WILL / WONT
  std::array<OptionState, 256> theirs_{};  // the client's side: DO / DONT
};

}  // namespace vtr
