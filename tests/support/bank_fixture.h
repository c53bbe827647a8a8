#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "casino/command_table.h"
#include "common/records.h"
#include "common/text.h"
#include "support/visit_fixture.h"

namespace vtr::testing {

// Everything a bank command may change, compared whole so that a refusal provably changes nothing.
struct Holdings {
  ByColour<uint16_t> Account{};
  ByColour<uint16_t> DepositedToday{};
  ByColour<uint16_t> WithdrawnToday{};
  ByColour<uint16_t> Loan{};
  int16_t TimeLeft = 0;
  int16_t FilePoints = 0;
  uint16_t DownloadedKbToday = 0;
  int32_t KbLeftToday = 0;
  ByColour<int32_t> ChipsInHand{};
  int16_t MinutesLeft = 0;
  friend bool operator==(const Holdings&, const Holdings&) = default;
};

inline void PrintTo(const ByColour<uint16_t>& values, std::ostream* out) {
  *out << values[0] << "/" << values[1] << "/" << values[2];
}

inline void PrintTo(const Holdings& h, std::ostream* out) {
  *out << "account ";
  PrintTo(h.Account, out);
  *out << ", deposited ";
  PrintTo(h.DepositedToday, out);
  *out << ", withdrawn ";
  PrintTo(h.WithdrawnToday, out);
  *out << ", loan ";
  PrintTo(h.Loan, out);
  *out << ", time " << h.TimeLeft << ", points " << h.FilePoints << ", downloaded "
       << h.DownloadedKbToday << ", kb left " << h.KbLeftToday << ", chips " << h.ChipsInHand[0]
       << "/" << h.ChipsInHand[1] << "/" << h.ChipsInHand[2] << ", minutes " << h.MinutesLeft;
}

// A bank command run from its key on a logged-in visit: what is arranged before, the keys typed,
// the message the command answers with (its exact bytes, trailing blanks included) and how the
// holdings change (nothing, for a refusal).
struct BankCase {
  const char* name;
  std::function<void(Visit&)> arrange;
  char key;
  std::string keys;
  std::string message;
  std::function<void(Holdings&)> change = [](Holdings&) {};
};

inline void PrintTo(const BankCase& c, std::ostream* out) { *out << c.name; }

// An arrangement: the account of the colour holds `amount` before the command.
inline std::function<void(Visit&)> Holding(ChipColour colour, uint16_t amount) {
  return [colour, amount](Visit& v) { v.gambler.Account[colour] = amount; };
}

inline std::string CaseName(const ::testing::TestParamInfo<BankCase>& info) {
  std::string name;
  for (char c : std::string(info.param.name)) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
}

// SYSOP (120 minutes, 500 file points, nothing downloaded of a 1000 KB day) logged in on the test
// board: day maxima 60/100/500 for deposits and withdrawals, maximum holdings 500/500/2000, chip
// rates 10, loans up to 30/50/200 at a ratio of 4, exchanges up to 30/50/200 at the rate 1.
class BankFixture : public VisitFixture {
 protected:
  // `gamblers`: GAMBLERS.VTR before SYSOP's login (SYSOP's own record is appended behind them).
  // The files are kept in memory, where a test may switch on the faults of a disk.
  explicit BankFixture(const std::vector<GamblerRecord>& gamblers = {})
      : VisitFixture(Storage::kMemory) {
    InstallBoard();
    if (!gamblers.empty()) WriteGamblers(gamblers);
    LogIn("SYSOP");
    console.Flush();
    terminal.ClearOutput();
  }

  Holdings Now() const {
    const GamblerRecord& g = visit.gambler;
    return {g.Account,
            g.DepositedToday,
            g.WithdrawnToday,
            g.Loan,
            visit.user.TimeLeft,
            visit.user.FilePoints,
            visit.user.DownloadedKbToday,
            visit.KbLeftToday,
            visit.ChipsInHand,
            door.time.MinutesLeft};
  }

  // Types the keys and runs the command of `key` as the command loop does.
  CommandResult Run(char key, const std::string& keys) {
    terminal.Keys(keys);
    std::optional<CommandResult> result = RunKeyCommand(visit, key);
    EXPECT_TRUE(result.has_value()) << "no command on key " << key;
    EXPECT_TRUE(terminal.script_done()) << "keys left over";
    return result.value_or(CommandResult::RedrawMenu());
  }

  // Where a message was written with exactly these bytes, trailing blanks included, and the
  // cursor parked after it.
  size_t MessageAt(const std::string& message) { return Output().find(message + "\x1b[2;1H"); }

  // The message line from column 18 on, 60 columns of it.
  std::string MessageLine() const { return Text({18, 24}, 60); }

  // Deposits, withdrawals and gifts end by blanking 60 columns of the line, the others 38.
  static int BlankLengthOf(char key) {
    return std::string_view("QRSTUV135").find(key) != std::string_view::npos ? 60 : 38;
  }

  void RunCase(const BankCase& c) {
    if (c.arrange) c.arrange(visit);
    Holdings expected = Now();
    c.change(expected);
    EXPECT_EQ(Run(c.key, c.keys), CommandResult::MenuAsItWas());
    EXPECT_EQ(Now(), expected);
    // The ending: the line is blanked and the waiting text written over the blanks.
    const std::string blanks(size_t(BlankLengthOf(c.key)), ' ');
    EXPECT_NE(Output().find(blanks + "\x1b[24;18HWaiting For Your Command"), std::string::npos);
    EXPECT_EQ(Text({18, 24}, int(blanks.size())).substr(0, 24), "Waiting For Your Command");
    if (c.message.empty()) {
      EXPECT_EQ(Output().find("Sorry"), std::string::npos);
      EXPECT_EQ(Output().find("One Moment"), std::string::npos);
    } else {
      EXPECT_NE(MessageAt(c.message), std::string::npos)
          << "no \"" << c.message << "\" in " << Output();
    }
  }
};

}  // namespace vtr::testing
