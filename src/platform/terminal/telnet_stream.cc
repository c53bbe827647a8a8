/*
 * Separates the caller's keys from telnet commands, byte by byte, and works out the replies.
 * Decode runs a state machine whose state, pending verb and CR flag outlive the call, so input may
 * be cut anywhere. Data bytes go through TakeData, command bytes through TakeCommand, and a
 * finished negotiation through Negotiate to Settle, which updates the option's state and appends
 * any reply. RequestCharacterMode marks options as asked for, which is how Settle later tells an
 * answer from a request.
 */
#include "platform/terminal/telnet_stream.h"

#include "platform/terminal/keys.h"

namespace vtr {

namespace {

using namespace telnet;

bool WeSupport(uint8_t option) { return option == kEcho || option == kSga || option == kBinary; }
bool WeAccept(uint8_t option) { return option == kSga || option == kBinary; }

void Send(uint8_t verb, uint8_t option, std::string& out) {
  out += static_cast<char>(kIac);
  out += static_cast<char>(verb);
  out += static_cast<char>(option);
}

bool IsNegotiation(uint8_t byte) {
  return byte == kWill || byte == kWont || byte == kDo || byte == kDont;
}

}  // namespace

std::string TelnetStream::RequestCharacterMode() {
  std::string request;
  for (uint8_t option : {kEcho, kSga}) {
    // An option still awaiting its answer is skipped too, so a second call straight after the
    // first returns an empty string.
    if (ours_[option] != OptionState::kNo) continue;
    ours_[option] = OptionState::kWantYes;
    Send(kWill, option, request);
  }
  return request;
}

TelnetInput TelnetStream::Decode(std::string_view bytes) {
  TelnetInput input;
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    switch (state_) {
      case State::kData:
        if (byte == kIac) {
          state_ = State::kCommand;
        } else {
          TakeData(c, input);
        }
        break;
      case State::kCommand:
        if (byte == kIac) {
          state_ = State::kData;
          TakeData(c, input);
        } else {
          TakeCommand(byte);
        }
        break;
      case State::kOption:
        state_ = State::kData;
        Negotiate(verb_, byte, input.replies);
        break;
      case State::kSub:
        if (byte == kIac) state_ = State::kSubCommand;
        break;
      case State::kSubCommand:
        // Only IAC SE ends the sub-negotiation; IAC IAC and every other command are part of it.
        state_ = byte == kSe ? State::kData : State::kSub;
        break;
    }
  }
  return input;
}

void TelnetStream::TakeData(char byte, TelnetInput& input) {
  // Only the byte right after a CR can be dropped: CR LF LF gives CR, then LF. The flag is read
  // here before the next line overwrites it.
  const bool belongs_to_cr = after_cr_ && (byte == key::kLineFeed || byte == key::kNul);
  after_cr_ = byte == key::kEnter;
  if (!belongs_to_cr) input.data += byte;
}

void TelnetStream::TakeCommand(uint8_t byte) {
  if (IsNegotiation(byte)) {
    verb_ = byte;
    state_ = State::kOption;
  } else if (byte == kSb) {
    state_ = State::kSub;
  } else {
    state_ = State::kData;  // NOP, GA, AYT, a stray SE and the like mean nothing to the door
  }
}

void TelnetStream::Negotiate(uint8_t verb, uint8_t option, std::string& replies) {
  if (verb == kWill || verb == kWont) {
    Settle(theirs_[option], verb == kWill, WeAccept(option), kDo, kDont, option, replies);
  } else {
    Settle(ours_[option], verb == kDo, WeSupport(option), kWill, kWont, option, replies);
    // Set whatever Settle did: a DONT ECHO that answers the door's WILL ECHO gets no reply, yet it
    // must stop the echo.
    if (option == kEcho) door_echoes_ = verb == kDo;
  }
}

void TelnetStream::Settle(OptionState& state, bool on, bool allowed, uint8_t agree, uint8_t refuse,
                          uint8_t option, std::string& replies) {
  switch (state) {
    case OptionState::kNo:
      if (!on) return;  // already off: nothing to answer
      // A refused option stays at kNo, so each repeat is refused again: DO 31 gets IAC WONT 31
      // (255 252 31) every time.
      if (allowed) state = OptionState::kYes;
      Send(allowed ? agree : refuse, option, replies);
      return;
    case OptionState::kYes:
      if (on) return;  // already on
      state = OptionState::kNo;
      Send(refuse, option, replies);
      return;
    case OptionState::kWantYes:
      // The answer to the door's own request: it settles the option and is not answered.
      state = on ? OptionState::kYes : OptionState::kNo;
      return;
  }
}

void TelnetStream::Encode(std::string_view bytes, std::string& out) {
  for (char c : bytes) {
    out += c;
    if (static_cast<uint8_t>(c) == kIac) out += c;
  }
}

}  // namespace vtr
