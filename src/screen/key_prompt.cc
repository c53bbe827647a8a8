/*
 * Builds a prompt string and writes nothing to the door itself. Every piece goes through one
 * helper that remembers the last colour, so each code depends on the pieces before it and their
 * order cannot be changed freely.
 */
#include "screen/key_prompt.h"

#include <optional>

namespace vtr {

std::string KeyPrompt(std::span<const KeyChoice> choices, const KeyPromptLayout& layout) {
  const KeyPromptColours& colours = layout.colours;
  std::string prompt;
  std::optional<Colour> current;  // nothing before the first code
  auto add = [&](Colour colour, std::string_view text) {
    prompt += ColourChange(current, colour);
    current = colour;
    prompt += text;
  };
  add(colours.text, layout.lead);
  for (size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) add(colours.label, std::string(static_cast<size_t>(layout.gap), ' '));
    add(colours.text, "[");
    add(colours.key, std::string(1, choices[i].key));
    add(colours.text, "] - ");
    add(colours.label, choices[i].label);
  }
  add(colours.label, std::string(static_cast<size_t>(layout.trailing_blanks), ' '));
  // The empty text adds just the colour change, so what is written next does not inherit the
  // prompt's background.
  if (layout.ends_on_black) add({colours.label.foreground, pc_colour::kBlack, 0}, "");
  return prompt;
}

}  // namespace vtr
