#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/records.h"

namespace vtr {

// A configuration text that cannot be taken: the line it was found on and what is wrong there.
class SetupTextError final : public std::runtime_error {
 public:
  SetupTextError(int line, const std::string& problem)
      : std::runtime_error("line " + std::to_string(line) + ": " + problem), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Every line of a text with its number from 1 (the text's line ends taken off, nothing trimmed).
void ForEachLine(std::string_view text,
                 const std::function<void(int line, std::string_view content)>& visit);

// A "name = value" line's name and value, blanks trimmed; raises SetupTextError for a line
// without "=".
struct NamedValue {
  std::string name;
  std::string_view value;
};
NamedValue SplitNamedValue(std::string_view content, int line);

// The fields the SysOp edits, as a commented text of "name = value" lines: the games' winnings
// and plays, the bank and chip settings, the exchange and the BBS file paths. A board can keep
// it in version control.
std::string SetupToText(const SetupRecord& setup);

// `setup` with the fields that `text` names set to its values. Blank lines and lines starting
// with "#" are skipped; a field left out keeps its value. A line that names no field, a field
// named twice, a value out of the field's range or a path that the editor would not take raises
// SetupTextError, and nothing is changed.
SetupRecord SetupWithText(const SetupRecord& setup, std::string_view text);

}  // namespace vtr
