#pragma once

namespace vtr {

// What a command tells the command loop when it is done.
struct CommandResult {
  enum class Next {
    // The command worked on the message line: the menu screen stands as it was.
    kMenuAsItWas,
    // The command drew a screen of its own: the menu screen is drawn again.
    kRedrawMenu,
    // The menu screen is drawn again and the key in `key` is taken as if typed there.
    kRunKey,
  };

  Next next = Next::kMenuAsItWas;
  char key = 0;

  static CommandResult MenuAsItWas() { return {Next::kMenuAsItWas, 0}; }
  static CommandResult RedrawMenu() { return {Next::kRedrawMenu, 0}; }
  static CommandResult RunKey(char key) { return {Next::kRunKey, key}; }
  friend bool operator==(const CommandResult&, const CommandResult&) = default;
};

}  // namespace vtr
