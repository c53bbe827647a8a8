/*
 * Asks a caller for an amount on the message line, has it judged and carried out, and closes the
 * bank command. The prompt text and the maximum's width decide where typing starts; the number
 * typed then passes the caller-supplied refusal before the carry-out may change anything. Whatever
 * the outcome, the ending holds the line for a while, blanks it and puts the waiting text back.
 */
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

// At most 99999 can be typed, so the amount fits an int32_t.
constexpr int kMaxDigits = 5;
constexpr uint8_t kEchoForeground = pc_colour::kLightGreen;
constexpr uint8_t kEchoBackground = pc_colour::kBlue;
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

uint32_t ReadBankAmount(Door& door, int column, int row, uint8_t foreground, uint8_t background,
                        int max_digits) {
  return ReadAmount(door, {column, row}, foreground, background, max_digits, LeadingZero::kIsADigit)
      .value_or(0);
}

uint32_t AskBankAmount(Door& door, AmountPrompt prompt, int32_t maximum) {
  const PromptText text = TextOf(prompt);
  // A negative maximum is shown as 0. The figure is only displayed; a larger amount can still be
  // typed.
  const std::string figure = std::to_string(std::max(0, maximum));
  DoorGotoXY(door, kMessageRow, kMessageColumn);
  // The prompt carries its own colours; it is written in a colour no other text uses, so that
  // the next text on the line sends its colour again.
  DoorWrite(door, kUnusedColour, std::string(text.opening) + figure + std::string(text.closing));
  return ReadBankAmount(door, text.entry_column + int(figure.size()), kMessageRow, kEchoForeground,
                        kEchoBackground, kMaxDigits);
}

void TakeBankAmount(Door& door, AmountPrompt prompt, int32_t maximum,
                    const std::function<Refusal(int32_t)>& refusal,
                    const std::function<void(int32_t)>& carry_out, std::string_view done) {
  const int32_t amount = int32_t(AskBankAmount(door, prompt, maximum));
  // Enter alone and a typed 0 both end here, without a message.
  if (amount == 0) return;
  // The check against the maximum belongs in `refusal`, as the entry itself limits only the
  // digits.
  if (Refusal objection = refusal(amount)) {
    ShowMessage(door, *objection);
    return;
  }
  try {
    // Only CarryOutRefused is caught; any other exception leaves the command before its ending.
    carry_out(amount);
  } catch (const CarryOutRefused& refused) {
    ShowMessage(door, refused.message);
    return;
  }
  ShowMessage(door, done);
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
