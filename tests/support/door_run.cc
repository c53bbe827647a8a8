/*
 * Runs the door inside the test process on the fixture's own devices, and turns a screen into text
 * that tests can compare. RunDoor reads the fixture's members when it is called, so a test sets
 * them beforehand.
 */
#include "support/door_run.h"

#include "casino/driver.h"

namespace vtr::testing {

int DoorRunFixture::RunDoor(std::vector<std::string> arguments) {
  // A name the test did not set is absent, whatever the test process's own environment holds.
  Environment lookup = [this](std::string_view name) -> std::optional<std::string> {
    auto found = environment.find(std::string(name));
    if (found == environment.end()) return std::nullopt;
    return found->second;
  };
  Platform platform{terminal,
                    clock,
                    random,
                    through != nullptr ? *through : files,
                    lookup,
                    dir.path(),
                    std::move(arguments),
                    errors,
                    Charset::kCp437,
                    at_terminal,
                    watch,
                    connection};
  return RunVantorra(platform, console);
}

std::string VisibleScreen(const ShadowScreen& screen) {
  std::string picture;
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
      Cell cell = screen.At({column, row});
      // The mask drops the blink bit too: a blank with 0x9f becomes 0x10 and prints 10, a letter
      // keeps 9f.
      uint8_t shown = cell.character == ' ' ? uint8_t(cell.attribute & 0x70) : cell.attribute;
      picture += char(cell.character);
      picture += "0123456789abcdef"[shown >> 4];
      picture += "0123456789abcdef"[shown & 0x0f];
    }
    picture += '\n';
  }
  return picture;
}

}  // namespace vtr::testing
