#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/terminal/terminal.h"

namespace vtr::fuzz {

// A caller's (or SysOp's) terminal typing the fuzzer's keys: a byte is a key; 0 and the next byte
// are an extended key (the PC's way); 255 and the next byte are a pause of that many ten-second
// steps, passed in one wait (the program sees its clock jump). When the keys run out the terminal
// closes, as when the caller hangs up. What is written is dropped.
class FuzzTerminal final : public Terminal {
 public:
  using PassTime = std::function<void(std::chrono::milliseconds)>;
  FuzzTerminal(std::vector<uint8_t> keys, PassTime pass_time)
      : keys_(keys.begin(), keys.end()), pass_time_(std::move(pass_time)) {}

  void Write(std::string_view) override {}
  void Flush() override {}
  KeyEvent WaitKey(std::chrono::milliseconds) override {
    if (keys_.empty()) return {KeyEvent::Kind::kClosed, {}};
    uint8_t code = Take();
    if (code == 0) return {KeyEvent::Kind::kKey, Key{0, Take()}};
    if (code == 255) {
      pass_time_(std::chrono::seconds(10) * Take());
      return {KeyEvent::Kind::kTimeout, {}};
    }
    return {KeyEvent::Kind::kKey, Key{code, 0}};
  }

 private:
  uint8_t Take() {
    if (keys_.empty()) return 0;
    uint8_t byte = keys_.front();
    keys_.pop_front();
    return byte;
  }

  std::deque<uint8_t> keys_;
  PassTime pass_time_;
};

}  // namespace vtr::fuzz
