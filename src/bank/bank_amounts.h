#pragma once

#include <cstdint>
#include <string_view>

#include "door/door.h"
#include "visit/command_result.h"

namespace vtr {

// What every bank command shares: the amount entry and its prompt on the message line, the result
// messages and the command's ending.

inline constexpr std::string_view kWaitingForYourCommand = "Waiting For Your Command";
// The answer to an amount larger than the account (deposits: than the credit).
inline constexpr std::string_view kPassesOwnings = "Sorry Your Amount Exceeds Your Ownings";

// Blanks that end a deposit, a withdrawal or a gift; a conversion, a loan or an exchange.
inline constexpr int kLongBlank = 60;
inline constexpr int kShortBlank = 38;

// Digits typed at (column, row) in (foreground, background), at most `max_digits` of them, until
// Enter; a 0 typed first is a digit like any other, Backspace takes back the last digit and every
// other key (Esc too) is ignored. Nothing typed gives 0.
uint32_t ReadBankAmount(Door& door, int column, int row, uint8_t foreground, uint8_t background,
                        int max_digits);

// The three forms of the amount prompt.
enum class AmountPrompt {
  kPlain,     // "Please Enter Amount (max) : "
  kConvert,   // "Please Enter Amount To Convert (max) : "
  kExchange,  // the plain prompt, with blanks that wipe the rest of the choice prompt
};
// Shows the prompt with the maximum on the message line and reads the amount right after it.
uint32_t AskBankAmount(Door& door, AmountPrompt prompt, int32_t maximum);

// A result on the message line in yellow on blue, the cursor parked after it.
void WriteBankMessage(Door& door, std::string_view text);

// The end of every bank command: the line stays 1500 ms, is blanked with `blank_length` blanks and
// shows the waiting text; the menu screen is left as it was.
CommandResult FinishBankCommand(Door& door, int blank_length,
                                std::string_view waiting_text = kWaitingForYourCommand);

}  // namespace vtr
