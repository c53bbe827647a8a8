#pragma once

#include <string>
#include <vector>

#include "support/door_fixture.h"
#include "support/memory_file_system.h"
#include "support/screen_picture.h"
#include "support/text_count.h"
#include "table/table.h"
#include "visit/visit.h"

namespace vtr::testing {

// A visit on a scripted door, its files in memory: ANSI on, a full hour left, every table open
// (no play or winnings limit reached) and chip rates of 1.
class TableFixture : public DoorFixture {
 protected:
  TableFixture() : visit(door, random, files, *files.CurrentFolder()), table(visit) {
    door.output.AnsiMode = TerminalMode::kAnsi;
    door.time.MinutesLeft = 60;
    door.time.start_date = "03-14-94";
    for (auto& plays : visit.setup.MaxPlays) plays = 255;
    for (auto& caps : visit.setup.MaxWinnings) caps.fill(65535);
    visit.setup.ChipRate.fill(1);
  }

  // Whether the screen from `at` on shows the rows of text, inked with the cloth's inks.
  ::testing::AssertionResult Shows(Position at, const std::vector<std::string>& texts,
                                   const std::vector<std::string>& inks) const {
    return ScreenPicture(kClothInks).Lines(at, texts, inks).Matches(screen());
  }

  Cell CellAt(Position at) const { return screen().At(at); }
  uint8_t AttributeAt(Position at) const { return screen().At(at).attribute; }
  // The text of the message line (row 24, columns 18-77 inside the status bar's ends), trailing
  // blanks removed.
  std::string MessageLine() const {
    std::string text = Text({18, 24}, 60);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  // How often the terminal has received a text so far.
  size_t Occurrences(const std::string& text) {
    console.Flush();
    return Count(terminal.output(), text);
  }

  MemoryFileSystem files;
  Visit visit;
  Table table;
};

}  // namespace vtr::testing
