/*
 * Turns an edit of the door's own users into lines of text and back. One table of band fields
 * drives both directions, so the names written are the names accepted. On the way in, each line
 * passes a prefix test, is split into name and value, checked for a repeated name, then parsed and
 * applied to a working copy.
 */
#include "setup/own_users_text.h"

#include <charconv>
#include <set>
#include <vector>

#include "common/text.h"
#include "setup/setup_text.h"

namespace vtr {

namespace {

constexpr std::string_view kPrefix = "own_users.";
constexpr char kNewUsersName[] = "own_users.new_user_file_points";

struct BandField {
  const char* name;
  LevelTable& (*table)(OwnUsersEdit&);
};
// The order of the entries is the order of the written lines. Each function returns a reference,
// so ApplyLine can change the table through it.
const BandField kBandFields[] = {
    {"own_users.kilobytes_a_day", [](OwnUsersEdit& e) -> LevelTable& { return e.DailyKbLimit; }},
    {"own_users.minutes_a_day",
     [](OwnUsersEdit& e) -> LevelTable& { return e.allowances.DailyMinutes; }},
    {"own_users.file_points_a_day",
     [](OwnUsersEdit& e) -> LevelTable& { return e.allowances.DailyFilePoints; }},
};

// Gives exactly `wanted` values or raises, so callers may index the result without checking its
// size.
std::vector<int16_t> ParseValues(const std::string& name, std::string_view value, size_t wanted,
                                 int line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while ((at = value.find_first_not_of(" \t", at)) != std::string_view::npos) {
    // The last word has no blank after it: npos is cut down to the end of the value.
    const size_t end = std::min(value.find_first_of(" \t", at), value.size());
    words.push_back(value.substr(at, end - at));
    at = end;
  }
  if (words.size() != wanted) {
    throw SetupTextError(line, name + " takes " + std::to_string(wanted) +
                                   (wanted == 1 ? " number" : " numbers") + " (0-32767)");
  }
  std::vector<int16_t> values;
  for (std::string_view word : words) {
    int number = -1;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // from_chars stops at the first character it can't use, so "12x" parses as 12 and only the end
    // check refuses it.
    if (error != std::errc() || end != word.data() + word.size() || number < 0 ||
        number > kLargestAllowance) {
      throw SetupTextError(line, name + ": " + std::string(word) + " is not in 0-32767");
    }
    values.push_back(static_cast<int16_t>(number));
  }
  return values;
}

void ApplyLine(OwnUsersEdit& edit, const std::string& name, std::string_view value, int line) {
  if (name == kNewUsersName) {
    edit.NewUserFilePoints = ParseValues(name, value, 1, line)[0];
    return;
  }
  for (const BandField& field : kBandFields) {
    if (name != field.name) continue;
    const std::vector<int16_t> values = ParseValues(name, value, kLevelBands.size(), line);
    LevelTable& table = field.table(edit);
    for (size_t band = 0; band < kLevelBands.size(); ++band) {
      // Keeps an uneven band through an unchanged export and import: with levels of 5 and 9 shown
      // as 5, a 5 leaves the 9 alone, while a 6 makes both 6.
      if (ValueOfBand(table, kLevelBands[band]).value != values[band]) {
        SetBand(table, kLevelBands[band], values[band]);
      }
    }
    return;
  }
  throw SetupTextError(line, "no field is called \"" + name + "\"");
}

}  // namespace

std::string OwnUsersToText(const OwnUsersEdit& edit) {
  // The field functions take a non-const edit, so the tables are read from a copy.
  OwnUsersEdit copy = edit;
  std::string text =
      "\n# The door's own users (its configuration file, R on the paths screen): the file points\n"
      "# of a new user, and the kilobytes, minutes and file points a day by band of security\n"
      "# levels, 0-9 10-19 20-49 50-99 100-199 200-254 255 (0-32767). A band whose levels differ\n"
      "# shows its lowest level's value; a value that differs from it goes into every level.\n";
  text += std::string(kNewUsersName) + " = " + std::to_string(edit.NewUserFilePoints) + "\n";
  for (const BandField& field : kBandFields) {
    text += std::string(field.name) + " =";
    for (LevelBand band : kLevelBands) {
      text += " " + std::to_string(ValueOfBand(field.table(copy), band).value);
    }
    text += "\n";
  }
  return text;
}

// Only the prefix counts: a misspelled name after it still reaches ApplyLine and raises there.
bool IsOwnUsersLine(std::string_view line) { return line.starts_with(kPrefix); }

void ApplyOwnUsersText(OwnUsersEdit& edit, std::string_view text) {
  // An error on a late line leaves the caller's edit without the earlier lines' values.
  OwnUsersEdit result = edit;
  std::set<std::string> named;
  ForEachLine(text, [&](int line, std::string_view whole) {
    const std::string_view content = Trim(whole);
    if (!IsOwnUsersLine(content)) return;
    const NamedValue named_value = SplitNamedValue(content, line);
    if (!named.insert(named_value.name).second) {
      throw SetupTextError(line, named_value.name + " is named twice");
    }
    ApplyLine(result, named_value.name, named_value.value, line);
  });
  edit = result;
}

}  // namespace vtr
