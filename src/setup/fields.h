#pragma once

#include <cstdint>
#include <string>

#include "platform/terminal/keys.h"
#include "setup/setup_session.h"

namespace vtr {

// The outcome of a number field: the value typed, or -1 when nothing was taken (Esc, or Enter
// with no digit), and the key that ended the field (Enter or Esc).
struct NumberInput {
  int32_t InputValue = -1;
  uint8_t LastKey = key::kEnter;
};

// A number field of `width` digits at `at`: blanks it, then takes digits up to the
// width and Backspace until Enter or Esc; every other key is ignored.
NumberInput ReadNumber(const SetupSession& session, Position at, int width);

// The store rules: -1 leaves the field as it was; a word or 32-bit field takes 0-65535 and stores
// a larger value as 65535, a byte field takes 0-255 and stores a larger value as 255.
void StoreNumber(int32_t value, uint16_t& field);
void StoreNumber(int32_t value, int32_t& field);
void StoreNumber(int32_t value, uint8_t& field);
// A signed 16-bit field (the door's own users' allowances) takes 0-32767 and stores a larger
// value as 32767.
void StoreNumber(int32_t value, int16_t& field);

// A value written left-aligned at `at` in the current colours.
void WriteNumber(const SetupSession& session, Position at, int32_t value);
// A field's value shown again after its edit: `blanks` blanks at `at`, then the value
// there, in the current colours; the cursor then goes home.
void ShowNumber(const SetupSession& session, Position at, int32_t value, int blanks = 5);

// One number field from start to end: read, store, show the field's value again. Gives the key
// that ended the field.
template <typename Field>
uint8_t EditNumber(const SetupSession& session, Position at, int width, Field& field,
                   int blanks = 5) {
  NumberInput input = ReadNumber(session, at, width);
  StoreNumber(input.InputValue, field);
  ShowNumber(session, at, field, blanks);
  return input.LastKey;
}

// A path field on `row`, typed from column 29: up to 50 characters from 33 to 255 (the blank
// cannot be typed) and Backspace until Enter or Esc. Enter after at least one character stores
// the text as typed (file names are case-sensitive here); otherwise the field keeps its text.
// The field's text is shown again and the cursor goes home.
void ReadPath(const SetupSession& session, int row, std::string& field);

}  // namespace vtr
