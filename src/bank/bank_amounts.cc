#include "bank/bank_amounts.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "door/output.h"
#include "screen/amount_entry.h"
#include "screen/message_line.h"
#include "screen/screen_text.h"

namespace vtr {

namespace {

constexpr int kMaxDigits = 5;
constexpr Colour kEchoColour{pc_colour::kLightGreen, pc_colour::kBlue, 0};
// Black on black: a colour no text uses.
constexpr Colour kUnusedColour{pc_colour::kBlack, pc_colour::kBlack, 0};

struct PromptText {
  std::string_view opening;
  std::string_view closing;
  // The maximum's digits push it right: for kPlain, 43 and a maximum of 250 give column 46.
  int entry_column;  // the entry's column when the maximum has no digits
};

constexpr std::string_view kPlainOpening = "\x1b[0;1;33;44mPlease Enter Amount (\x1b[31m";

PromptText TextOf(AmountPrompt prompt) {
  switch (prompt) {
    case AmountPrompt::kConvert:
      return {"\x1b[0;1;33;44mPlease Enter Amount To Convert (\x1b[31m", "\x1b[33m) : \x1b[40m",
              54};
    case AmountPrompt::kExchange:
      // The entry still starts at 43, inside these blanks, right after the colon.
      return {kPlainOpening,
              "\x1b[33m) :       "
              "                    \x1b[40m",
              43};
    case AmountPrompt::kPlain:
      break;
  }
  return {kPlainOpening, "\x1b[33m) : \x1b[40m", 43};
}

}  // namespace

uint32_t ReadBankAmount(Door& door, Position at, Colour colour, int max_digits) {
  return ReadAmount(door, at, colour, max_digits, LeadingZero::kIsADigit).value_or(0);
}

namespace {

struct AskedAmount {
  uint32_t amount = 0;
  int last_column = 0;  // the last column of the line that shows a character of the prompt or
                        // of the digits typed
};

AskedAmount AskAmount(Door& door, AmountPrompt prompt, int32_t maximum) {
  const PromptText text = TextOf(prompt);
  const std::string figure = std::to_string(std::max(0, maximum));
  MoveCursor(door, kMessagePlace);
  // The prompt carries its own colours; it is written in a colour no other text uses, so that
  // the next text on the line sends its colour again.
  DoorWrite(door, kUnusedColour, std::string(text.opening) + figure + std::string(text.closing));
  const int entry_column = text.entry_column + int(figure.size());
  AskedAmount asked;
  asked.amount = ReadBankAmount(door, {entry_column, kMessageRow}, kEchoColour, kMaxDigits);
  // The digits typed end just left of the cursor; without any, the prompt ends in ": ".
  const int cursor = door.console.cursor_column();
  asked.last_column = cursor > entry_column ? cursor - 1 : entry_column - 2;
  return asked;
}

}  // namespace

uint32_t AskBankAmount(Door& door, AmountPrompt prompt, int32_t maximum) {
  return AskAmount(door, prompt, maximum).amount;
}

int LastColumnOf(std::string_view message) {
  const size_t last = message.find_last_not_of(' ');
  return last == std::string_view::npos ? kMessageColumn - 1 : kMessageColumn + int(last);
}

int TakeBankAmount(Door& door, AmountPrompt prompt, int32_t maximum,
                   const std::function<Refusal(int32_t)>& refusal,
                   const std::function<void(int32_t)>& carry_out, std::string_view done) {
  const AskedAmount asked = AskAmount(door, prompt, maximum);
  const int32_t amount = int32_t(asked.amount);
  // An answer covers what it is written over; what lay beyond it stays.
  auto answer = [&](std::string_view message) {
    ShowMessage(door, message);
    const int covered = kMessageColumn + int(message.size()) - 1;
    return asked.last_column > covered ? asked.last_column : LastColumnOf(message);
  };
  if (amount == 0) return asked.last_column;
  if (Refusal objection = refusal(amount)) return answer(*objection);
  try {
    carry_out(amount);
  } catch (const CarryOutRefused& refused) {
    return answer(refused.message);
  }
  return answer(done);
}

CommandResult RunBankCommand(Door& door, const Refusal& refusal,
                             const std::function<void()>& carry_out, int blank_length,
                             std::string_view waiting_text) {
  if (refusal) {
    ShowMessage(door, *refusal);
  } else {
    carry_out();
  }
  return FinishBankCommand(door, blank_length, waiting_text);
}

CommandResult FinishBankCommand(Door& door, int blank_length, std::string_view waiting_text) {
  // The wait comes before the blanks, or the result would be wiped before it could be read.
  ParkAndWait(door);
  WriteMessage(door, std::string(size_t(blank_length), ' '));
  ShowMessage(door, waiting_text);
  return CommandResult::MenuAsItWas();
}

}  // namespace vtr
