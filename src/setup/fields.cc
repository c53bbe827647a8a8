/*
 * Reads numbers and paths typed into fields of the setup screens and shows the stored values again
 * in place. For numbers the steps are separate: ReadNumber collects digits, an overload of
 * StoreNumber fits the value to its field, and ShowNumber redraws; EditNumber chains them in that
 * order. ReadPath does all three itself. A field being typed lives in a local string, so the
 * record stays untouched until Enter ends the input.
 */
#include "setup/fields.h"

#include <algorithm>
#include <string_view>

namespace vtr {

namespace {

constexpr int32_t kNothingTaken = -1;
constexpr int32_t kLargestWord = 65535;
constexpr int32_t kLargestByte = 255;
constexpr int32_t kLargestSigned16 = 32767;
constexpr int kPathColumn = 29;
constexpr int kPathWidth = 50;
// One blank more than the 50 characters: columns 29 to 79, so the cell where the cursor rests
// after a full path is blanked too.
constexpr int kPathBlanks = 51;
constexpr uint8_t kFirstPathCharacter = 33;

void GoHome(const SetupSession& session) { session.screen.GoTo({1, 1}); }

void Blank(const SetupSession& session, Position at, int count) {
  session.screen.GoTo(at);
  session.screen.Write(std::string(count, ' '));
  session.screen.GoTo(at);
}

// Appends a typed character and echoes it on the light grey of the fields.
void Echo(const SetupSession& session, std::string& text, uint8_t key) {
  text.push_back(static_cast<char>(key));
  session.screen.SetBackground(pc_colour::kLightGrey);
  session.screen.Write(std::string_view(&text.back(), 1));
}

// Steps back, blanks the character and steps back again. LocalScreen's backspace stops at column
// 1, so a field must lie within one row.
void RubOut(const SetupSession& session, std::string& text) {
  text.pop_back();
  session.screen.Write("\b \b");
}

bool EndsField(uint8_t key) { return key == key::kEnter || key == key::kEscape; }

}  // namespace

// Keep `width` at nine or less: every number of nine digits fits an int, while ten digits could
// make std::stoi throw.
NumberInput ReadNumber(const SetupSession& session, Position at, int width) {
  Blank(session, at, width);
  std::string text;
  uint8_t key = 0;
  while (!EndsField(key = ReadKeyCode(session.keys))) {
    if (key >= '0' && key <= '9') {
      if (static_cast<int>(text.size()) < width) Echo(session, text, key);
    } else if (key == key::kBackspace && !text.empty()) {
      RubOut(session, text);
    }
  }
  NumberInput input;
  input.LastKey = key;
  // Esc drops the digits already typed; InputValue then stays -1, which StoreNumber takes as no
  // change.
  if (!text.empty() && key != key::kEscape) input.InputValue = std::stoi(text);
  return input;
}

// The limit is applied before the cast: 70000 becomes 65535, where the cast alone would wrap it to
// 4464.
void StoreNumber(int32_t value, uint16_t& field) {
  if (value != kNothingTaken) field = static_cast<uint16_t>(std::min(value, kLargestWord));
}

void StoreNumber(int32_t value, int32_t& field) {
  if (value != kNothingTaken) field = std::min(value, kLargestWord);
}

void StoreNumber(int32_t value, uint8_t& field) {
  if (value != kNothingTaken) field = static_cast<uint8_t>(std::min(value, kLargestByte));
}

void StoreNumber(int32_t value, int16_t& field) {
  if (value != kNothingTaken) field = static_cast<int16_t>(std::min(value, kLargestSigned16));
}

void WriteNumber(const SetupSession& session, Position at, int32_t value) {
  session.screen.GoTo(at);
  session.screen.Write(std::to_string(value));
}

void ShowNumber(const SetupSession& session, Position at, int32_t value, int blanks) {
  Blank(session, at, blanks);
  WriteNumber(session, at, value);
  GoHome(session);
}

void ReadPath(const SetupSession& session, int row, std::string& field) {
  Blank(session, {kPathColumn, row}, kPathBlanks);
  std::string text;
  uint8_t key = 0;
  while (!EndsField(key = ReadKeyCode(session.keys))) {
    if (key >= kFirstPathCharacter) {
      if (static_cast<int>(text.size()) < kPathWidth) Echo(session, text, key);
    } else if (key == key::kBackspace && !text.empty()) {
      RubOut(session, text);
    }
  }
  if (key == key::kEnter && !text.empty()) field = text;
  // Writes the field, not the typed text, so after Esc the old path replaces what was typed.
  Blank(session, {kPathColumn, row}, kPathBlanks);
  session.screen.Write(field);
  GoHome(session);
}

}  // namespace vtr
