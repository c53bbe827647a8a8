#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/screen/ansi.h"

namespace vtr {

// One choice of a key prompt: the key to press and what it does.
struct KeyChoice {
  char key;
  std::string_view label;
};

// The colours of a key prompt: the lead text, the brackets and the dash; the keys; the labels.
struct KeyPromptColours {
  Colour text;
  Colour key;
  Colour label;
};
inline constexpr KeyPromptColours kKeyPromptColours{{pc_colour::kYellow, pc_colour::kBlue, 0},
                                                    {pc_colour::kLightMagenta, pc_colour::kBlue, 0},
                                                    {pc_colour::kWhite, pc_colour::kBlue, 0}};

// How a key prompt is laid out around its choices.
struct KeyPromptLayout {
  std::string_view lead;      // before the first choice, in the text colour
  int gap = 2;                // blanks after each label but the last
  int trailing_blanks = 0;    // after the last label, covering what the line showed before
  bool ends_on_black = true;  // the background is set back to black at the end
  KeyPromptColours colours = kKeyPromptColours;
};

// A message-line prompt of "[K] - Label" choices as a text with its own colour codes: the first
// code sets the whole colour, later ones only what changes.
std::string KeyPrompt(std::span<const KeyChoice> choices, const KeyPromptLayout& layout = {});
inline std::string KeyPrompt(std::initializer_list<KeyChoice> choices,
                             const KeyPromptLayout& layout = {}) {
  return KeyPrompt(std::span<const KeyChoice>(choices.begin(), choices.size()), layout);
}

}  // namespace vtr
