/*
 * Turns a setup record into commented "name = value" text and applies such text to a record. Both
 * directions use one table of fields, built on first use, whose entries carry a name, a range and
 * the functions that reach the field's place in the record. Writing follows the table's order;
 * reading takes the lines in any order, looks up each name, checks the value and stores it in a
 * copy of the record. The first bad line raises SetupTextError with its number, so a caller gets a
 * whole record or none.
 */
#include "setup/setup_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <type_traits>
#include <vector>

#include "common/chips.h"
#include "common/version.h"

namespace vtr {

namespace {

// ParseNumbers checks against these limits, and set_numbers then casts to the member's own type
// without a further check, so a limit must not exceed what its member can hold.
constexpr int64_t kWordMax = 65535;
constexpr int64_t kByteMax = 255;
constexpr size_t kPathMax = 50;

// One line of the text: a row of numbers of one range, or a path.
struct TextField {
  std::string name;
  // SetupToText puts "# " before the heading's first line alone, so a heading of two lines carries
  // its own "\n# ".
  const char* heading = nullptr;  // a comment written before the field, when it opens a group
  int64_t max = 0;                // 0: a path
  int count = 0;                  // the numbers on the line
  std::function<std::vector<int64_t>(const SetupRecord&)> numbers;
  std::function<void(SetupRecord&, std::span<const int64_t>)> set_numbers;
  // Also tells the two kinds apart: it is empty in a number field, and both reader and writer test
  // it before they touch the other functions.
  std::function<std::string&(SetupRecord&)> path;
};

// A field of `count` numbers; `slot(setup, i)` is the place of number i in the record (a generic
// lambda, so that it serves the record read and the record written alike).
template <typename Slot>
TextField Slots(std::string name, int64_t max, int count, Slot slot) {
  TextField field;
  field.name = std::move(name);
  field.max = max;
  field.count = count;
  // The lambdas hold `slot` and `count` by value because the field goes into a table that outlives
  // this call.
  field.numbers = [slot, count](const SetupRecord& setup) {
    std::vector<int64_t> values;
    values.reserve(count);
    for (int i = 0; i < count; ++i) values.push_back(slot(setup, i));
    return values;
  };
  field.set_numbers = [slot, count](SetupRecord& setup, std::span<const int64_t> values) {
    // Needs at least `count` values; ParseNumbers ensures that by refusing a line with more or
    // fewer.
    for (int i = 0; i < count; ++i) {
      auto& place = slot(setup, i);
      place = static_cast<std::remove_reference_t<decltype(place)>>(values[i]);
    }
  };
  return field;
}

// A field of the three numbers of a per-colour member.
template <typename T>
TextField Numbers(std::string name, int64_t max, ByColour<T> SetupRecord::*member) {
  // The member's type comes from T while `max` is passed separately, so each call has to pair them
  // rightly.
  return Slots(
      std::move(name), max,
      kColours, [member](auto& setup, int i) -> auto& { return (setup.*member)[i]; });
}

// Leaves the number functions empty; calling one on a path field would throw
// std::bad_function_call.
TextField Path(std::string name, std::function<std::string&(SetupRecord&)> path) {
  TextField field;
  field.name = std::move(name);
  field.path = std::move(path);
  return field;
}

// Only the pointer is kept, so `heading` must live as long as the table, as a string literal does.
TextField WithHeading(TextField field, const char* heading) {
  field.heading = heading;
  return field;
}

// The position is the game's index in MaxWinnings and MaxPlays: reordering the names would attach
// values to other games, and a renamed key is refused in texts exported before.
constexpr auto kGameNames = std::to_array<const char*>(
    {"black_jack", "hi_lo", "seven_and_a_half", "card_match", "poker", "draw_poker", "stud_poker",
     "scratch_lotto", "slot_machine", "roulette"});
// std::to_array takes its size from the list, so a forgotten name fails here instead of becoming a
// null pointer.
static_assert(kGameNames.size() == kGames, "one setup key for each game");

// Position i names ExchangeRate[i], so the order has to follow the record's.
constexpr std::array<const char*, 6> kExchangeNames{
    "minutes_to_file_points",   "minutes_to_kilobytes", "file_points_to_minutes",
    "file_points_to_kilobytes", "kilobytes_to_minutes", "kilobytes_to_file_points"};

std::vector<TextField> GameFields() {
  std::vector<TextField> fields;
  for (int game = 0; game < kGames; ++game) {
    const std::string prefix = std::string("games.") + kGameNames[game];
    fields.push_back(Slots(
        prefix + ".max_winnings", kWordMax, kColours, [game](auto& setup, int colour) -> auto& {
          return setup.MaxWinnings[game][colour];
        }));
    // The plays are one number for the game, not one for each colour, so the lambda ignores its
    // index.
    fields.push_back(Slots(
        prefix + ".max_plays", kByteMax,
        1, [game](auto& setup, int) -> auto& { return setup.MaxPlays[game]; }));
  }
  // Set after the loop, so that the heading stands once, above games.black_jack.max_winnings.
  fields.front().heading =
      "Games: the most a gambler may win in a day (minutes, file points, kilobytes; "
      "0-65535)\n# and the plays allowed a day (0-255).";
  return fields;
}

std::vector<TextField> ExchangeRateFields() {
  std::vector<TextField> fields;
  for (size_t i = 0; i < kExchangeNames.size(); ++i) {
    fields.push_back(Slots(
        std::string("exchange.rate.") + kExchangeNames[i], kWordMax,
        1, [i](auto& setup, int) -> auto& { return setup.ExchangeRate[i]; }));
  }
  return fields;
}

// The order here is the order of the written text; an import does not depend on it.
std::vector<TextField> AllFields() {
  std::vector<TextField> fields = GameFields();
  const std::vector<TextField> bank{
      WithHeading(Numbers("bank.max_account", kWordMax, &SetupRecord::MaxAccount),
                  "Bank: minutes, file points, kilobytes (0-65535; the interest rates 0-255)."),
      Numbers("bank.max_withdraw_per_day", kWordMax, &SetupRecord::MaxWithdrawPerDay),
      Numbers("bank.max_deposit_per_day", kWordMax, &SetupRecord::MaxDepositPerDay),
      Numbers("bank.monthly_interest_rate", kByteMax, &SetupRecord::InterestRate),
      Numbers("bank.max_loan", kWordMax, &SetupRecord::MaxLoan),
      Numbers("bank.loan_ratio", kWordMax, &SetupRecord::LoanRatio),
      Numbers("bank.birthday_gift", kWordMax, &SetupRecord::BirthdayGift),
      WithHeading(Numbers("chips.rate", kByteMax, &SetupRecord::ChipRate),
                  "Chips: red chips a minute, blue chips a file point, green chips a kilobyte "
                  "(0-255)."),
      WithHeading(Numbers("exchange.max", kWordMax, &SetupRecord::MaxExchange),
                  "Exchange: the most exchanged at once (minutes, file points, kilobytes) and\n# "
                  "the rates between the credits (0-65535)."),
  };
  fields.insert(fields.end(), bank.begin(), bank.end());
  const std::vector<TextField> rates = ExchangeRateFields();
  fields.insert(fields.end(), rates.begin(), rates.end());
  fields.push_back(WithHeading(
      Path("paths.users_dat", [](SetupRecord& s) -> std::string& { return s.BbsUserPath; }),
      "Paths: the BBS user file, its configuration file and the drop files of nodes 1-4\n# "
      "(at most 50 characters, no blanks)."));
  fields.push_back(
      Path("paths.renegade_dat", [](SetupRecord& s) -> std::string& { return s.BbsConfigPath; }));
  for (int node = 0; node < 4; ++node) {
    // Nodes count from 1 in the text and from 0 in the record: paths.node1_drop_file is
    // DropFilePath[0].
    fields.push_back(Path("paths.node" + std::to_string(node + 1) + "_drop_file",
                          [node](SetupRecord& s) -> std::string& { return s.DropFilePath[node]; }));
  }
  return fields;
}

const std::vector<TextField>& Fields() {
  // Never changed after it is built, so the pointers that FieldNamed gives stay valid between
  // calls.
  static const std::vector<TextField> fields = AllFields();
  return fields;
}

std::string_view Trimmed(std::string_view text) {
  // The "\r" matters because ForEachLine cuts at "\n" only: a text with CR LF line ends reads like
  // one with LF.
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while ((at = text.find_first_not_of(" \t", at)) != std::string_view::npos) {
    // The last word has no blank after it; std::min turns the resulting npos into the end of the
    // text.
    const size_t end = std::min(text.find_first_of(" \t", at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// Gives exactly field.count numbers or raises. For chips.rate, "10 20" fails on the count and "10
// 20 256" on the range 0-255.
std::vector<int64_t> ParseNumbers(const TextField& field, std::string_view value, int line) {
  const size_t wanted = static_cast<size_t>(field.count);
  const std::vector<std::string_view> words = Words(value);
  const std::string range = "0-" + std::to_string(field.max);
  if (words.size() != wanted) {
    throw SetupTextError(line, field.name + " takes " + std::to_string(wanted) +
                                   (wanted == 1 ? " number" : " numbers") + " (" + range + ")");
  }
  std::vector<int64_t> numbers;
  for (std::string_view word : words) {
    int64_t number = -1;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // std::from_chars stops at the first character it cannot use without calling that an error, so
    // the `end` test is what refuses "12x". It does accept a minus sign, hence the test for
    // negatives.
    if (error != std::errc() || end != word.data() + word.size() || number < 0 ||
        number > field.max) {
      throw SetupTextError(line, field.name + ": " + std::string(word) + " is not in " + range);
    }
    numbers.push_back(number);
  }
  return numbers;
}

// The editor's own rule: no blank and no control character, at most 50 characters. A path may
// be empty, as a node's drop file is when the board has no such node.
void CheckPath(const TextField& field, std::string_view value, int line) {
  // Without the cast, a byte above 127 would be negative where char is signed, and would be
  // refused as a control character.
  const bool printable = std::all_of(value.begin(), value.end(),
                                     [](char c) { return static_cast<unsigned char>(c) > 32; });
  if (value.size() > kPathMax || !printable) {
    throw SetupTextError(line, field.name + " must be at most 50 characters without blanks");
  }
}

const TextField* FieldNamed(std::string_view name) {
  for (const TextField& field : Fields()) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

}  // namespace

std::string SetupToText(const SetupRecord& setup) {
  std::string text = "# SETUP.VTR of " + ProductAndVersion() +
                     ", written by vantorra-setup --export.\n"
                     "# One field a line, \"name = value\"; a line starting with # is a comment.\n"
                     "# vantorra-setup --import FILE writes the fields back; a field left out "
                     "keeps its value.\n";
  // The path functions take a record they may write to, so they get a copy instead of the const
  // `setup`.
  SetupRecord copy = setup;
  for (const TextField& field : Fields()) {
    if (field.heading != nullptr) text += std::string("\n# ") + field.heading + "\n";
    text += field.name + " =";
    if (field.path) {
      const std::string& path = field.path(copy);
      // An empty path is written as "name =" with nothing after it, which SetupWithText reads back
      // as an empty path.
      if (!path.empty()) text += " " + path;
    } else {
      for (int64_t number : field.numbers(setup)) text += " " + std::to_string(number);
    }
    text += "\n";
  }
  return text;
}

void ForEachLine(std::string_view text,
                 const std::function<void(int line, std::string_view content)>& visit) {
  int line = 0;
  size_t at = 0;
  while (at < text.size()) {
    // A last line without "\n" is still visited, and a final "\n" opens no further line:
    // "a\n\nb\n" gives 1 "a", 2 "" and 3 "b".
    const size_t end = std::min(text.find('\n', at), text.size());
    visit(++line, text.substr(at, end - at));
    at = end + 1;
  }
}

NamedValue SplitNamedValue(std::string_view content, int line) {
  // The first "=" divides the line, so a path may itself contain one.
  const size_t equals = content.find('=');
  if (equals == std::string_view::npos) throw SetupTextError(line, "not a \"name = value\" line");
  // The name is copied but the value remains a view into `content`, whose text must outlive the
  // result.
  return {std::string(Trimmed(content.substr(0, equals))), Trimmed(content.substr(equals + 1))};
}

SetupRecord SetupWithText(const SetupRecord& setup, std::string_view text) {
  // Fields are set in this copy, so an error on a later line discards the earlier ones too.
  SetupRecord result = setup;
  std::set<std::string> named;
  ForEachLine(text, [&](int line, std::string_view whole) {
    const std::string_view content = Trimmed(whole);
    if (content.empty() || content.front() == '#') return;
    const auto [name, value] = SplitNamedValue(content, line);
    const TextField* field = FieldNamed(name);
    if (field == nullptr) throw SetupTextError(line, "no field is called \"" + name + "\"");
    if (!named.insert(name).second) throw SetupTextError(line, name + " is named twice");
    if (field->path) {
      CheckPath(*field, value, line);
      field->path(result) = std::string(value);
    } else {
      field->set_numbers(result, ParseNumbers(*field, value, line));
    }
  });
  return result;
}

}  // namespace vtr
