#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/records.h"
#include "init/shipped_setup.h"
#include "platform/terminal/charset.h"
#include "setup/crunched_screen.h"
#include "setup/local_screen.h"
#include "setup/setup_session.h"
#include "setup/terminal_console.h"
#include "support/scripted_terminal.h"

namespace vtr::testing {

// Names a parameterised test after its case's `name`.
inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// Attributes of the setup screens: foreground | background << 4.
inline constexpr uint8_t kValueColour = 0x75;  // magenta on light grey
inline constexpr uint8_t kLabelColour = 0x71;  // blue on light grey
inline constexpr uint8_t kKeyColour = 0x74;    // red on light grey

// Glyphs of code page 437.
inline constexpr char kTopLeft = '\xda';
inline constexpr char kBottomRight = '\xd9';

// The shipped SETUP.VTR with every byte no field covers set to a pattern, so that a test sees
// whether the reserved areas and the unused tails of the texts are written back as read.
inline SetupRecord PatternedSetup() {
  std::array<uint8_t, SetupRecord::kSize> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  SetupRecord shipped = ShippedSetup(4);
  shipped.raw = bytes;
  std::array<uint8_t, SetupRecord::kSize> encoded = Encode(shipped);
  return DecodeSetupRecord(encoded);
}

// Where SETUP.VTR keeps the fields the setup program edits.
namespace offset {
inline constexpr size_t kMaxWinnings = 13608;   // + 6 x game + 2 x colour
inline constexpr size_t kMaxPlays = 13698;      // + game
inline constexpr size_t kChipRate = 13708;      // + colour
inline constexpr size_t kDropFilePath = 13711;  // + 51 x (node - 1)
inline constexpr size_t kBbsConfigPath = 13915;
inline constexpr size_t kBbsUserPath = 13966;
inline constexpr size_t kInterestRate = 14017;  // + colour
inline constexpr size_t kExchangeRate = 14029;  // + 4 x rate
inline constexpr size_t kMaxExchange = 14053;   // + 2 x colour, as the word fields below
inline constexpr size_t kBirthdayGift = 14059;
inline constexpr size_t kMaxAccount = 14065;
inline constexpr size_t kMaxDepositPerDay = 14071;
inline constexpr size_t kMaxWithdrawPerDay = 14077;
inline constexpr size_t kMaxLoan = 14083;
inline constexpr size_t kLoanRatio = 14089;
inline constexpr size_t kListWeekday = 14095;
}  // namespace offset

// The offsets at which two byte strings differ, with both bytes; empty when they are equal.
inline std::string Differences(const std::vector<uint8_t>& actual,
                               const std::vector<uint8_t>& expected) {
  std::string differences;
  if (actual.size() != expected.size()) {
    differences =
        "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size()) + "; ";
  }
  for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    if (actual[i] != expected[i]) {
      differences += std::to_string(i) + ": " + std::to_string(actual[i]) + " not " +
                     std::to_string(expected[i]) + "; ";
    }
  }
  return differences;
}

// Little-endian value bytes written over `bytes` at `offset`, as a file holds a field.
inline void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}
inline void PutLongInt(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(uint32_t(value) >> (8 * i));
}
inline void PutString(std::vector<uint8_t>& bytes, size_t offset, const std::string& text) {
  bytes[offset] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), bytes.begin() + offset + 1);
}

inline std::vector<uint8_t> BytesOf(const SetupRecord& setup) {
  std::array<uint8_t, SetupRecord::kSize> bytes = Encode(setup);
  return {bytes.begin(), bytes.end()};
}

// The setup program's screen and keys in memory: the keys come from a script, and the editors
// are read from the local screen's cells.
class SetupFixture : public ::testing::Test {
 protected:
  SetupFixture() { screen.SetTextColour(pc_colour::kWhite); }

  // What the screen shows from `at` on as characters, every one in `attribute`.
  ::testing::AssertionResult Shows(Position at, const std::string& text, uint8_t attribute) const {
    std::string shown = screen.TextAt(at, static_cast<int>(text.size()));
    if (shown != text) {
      return ::testing::AssertionFailure() << "(" << at.column << ", " << at.row << ") shows \""
                                           << shown << "\", not \"" << text << "\"";
    }
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
      uint8_t found = screen.At({at.column + i, at.row}).attribute;
      if (found != attribute) {
        return ::testing::AssertionFailure()
               << "(" << at.column + i << ", " << at.row << ") has attribute " << int(found)
               << ", not " << int(attribute);
      }
    }
    return ::testing::AssertionSuccess();
  }

  bool CursorHome() const { return screen.cursor() == Position{1, 1}; }

  // The record's bytes are the ones it was read from with the changes `change` makes to them.
  void ExpectBytes(const std::function<void(std::vector<uint8_t>&)>& change) {
    std::vector<uint8_t> expected = bytes_before;
    change(expected);
    EXPECT_EQ(Differences(BytesOf(setup), expected), "");
  }
  void ExpectUnchanged() {
    ExpectBytes([](std::vector<uint8_t>&) {});
  }

  SetupRecord setup = PatternedSetup();
  const std::vector<uint8_t> bytes_before = BytesOf(setup);
  LocalScreen screen;
  ScriptedTerminal terminal;
  TerminalConsole console{terminal, Charset::kCp437, screen};
  SetupSession session{setup, screen, console};
};

}  // namespace vtr::testing
