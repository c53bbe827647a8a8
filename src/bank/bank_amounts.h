#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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

// Digits typed at `at` in `colour`, at most `max_digits` of them, until Enter; a 0 typed first is a
// digit like any other, Backspace takes back the last digit and every other key (Esc too) is
// ignored. Nothing typed gives 0.
uint32_t ReadBankAmount(Door& door, Position at, Colour colour, int max_digits);

// The three forms of the amount prompt.
enum class AmountPrompt {
  kPlain,     // "Please Enter Amount (max) : "
  kConvert,   // "Please Enter Amount To Convert (max) : "
  kExchange,  // the plain prompt, with blanks that wipe the rest of the choice prompt
};
// Shows the prompt with the maximum on the message line and reads the amount right after it.
uint32_t AskBankAmount(Door& door, AmountPrompt prompt, int32_t maximum);

// Why a bank command or an amount is refused, as the message that says so; nothing when it is not.
using Refusal = std::optional<std::string_view>;

// What a carry-out throws when it finds it cannot go on after all, having changed nothing: it is
// answered with its message instead of `done`.
struct CarryOutRefused {
  std::string_view message;
};

// The last column of the message line that shows a character of `message` written there.
int LastColumnOf(std::string_view message);

// The middle of a bank command: the amount asked with its maximum. Nothing happens for 0; an
// amount that `refusal` objects to is answered with that message; any other is carried out and
// answered with `done`. Gives the last column of the message line it left a character in (the
// prompt, the digits typed or the answer).
int TakeBankAmount(Door& door, AmountPrompt prompt, int32_t maximum,
                   const std::function<Refusal(int32_t)>& refusal,
                   const std::function<void(int32_t)>& carry_out, std::string_view done);

// A whole bank command: refused with its message before any amount is asked, or carried out; it
// ends the same way either way (FinishBankCommand).
CommandResult RunBankCommand(Door& door, const Refusal& refusal,
                             const std::function<void()>& carry_out, int blank_length,
                             std::string_view waiting_text = kWaitingForYourCommand);

// The end of every bank command: the line stays 1500 ms, is blanked with `blank_length` blanks and
// shows the waiting text; the menu screen is left as it was.
CommandResult FinishBankCommand(Door& door, int blank_length,
                                std::string_view waiting_text = kWaitingForYourCommand);

}  // namespace vtr
