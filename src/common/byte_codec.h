#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vtr {

// Reads the fields of a fixed-layout little-endian record in order, from offset 0 on.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint8_t Byte();
  uint16_t Word();
  int16_t Integer();
  int32_t LongInt();
  // A length byte and `capacity` bytes; a length above the capacity reads as the capacity.
  std::string String(size_t capacity);
  void Skip(size_t count);
  // Jumps to an absolute offset (for records of which only some fields are read).
  void MoveTo(size_t offset);

  size_t offset() const { return offset_; }

 private:
  std::span<const uint8_t> Take(size_t count);

  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
};

// Writes the fields of a fixed-layout little-endian record in order over bytes that already hold
// the record as it was read: whatever no field covers stays as it was.
class ByteWriter {
 public:
  explicit ByteWriter(std::span<uint8_t> bytes) : bytes_(bytes) {}

  void Byte(uint8_t value);
  void Word(uint16_t value);
  void Integer(int16_t value);
  void LongInt(int32_t value);
  // The length byte (the text cut to `capacity`) and the text; the bytes after it stay untouched.
  void String(const std::string& text, size_t capacity);
  void Skip(size_t count);
  void MoveTo(size_t offset);

  size_t offset() const { return offset_; }

 private:
  std::span<uint8_t> Take(size_t count);

  std::span<uint8_t> bytes_;
  size_t offset_ = 0;
};

// The values a field may hold. A value read from a file outside them is taken as the nearer end,
// so that a damaged file cannot carry a value that no other part of the program expects.
template <typename T>
struct Range {
  T low;
  T high;
};

// One description of a layout serves both directions: a layout is written once as a template over
// the field stream, and runs over a FieldDecoder (fields take the bytes' values) or a FieldEncoder
// (the bytes take the fields' values). Arrays go element by element, so the last index of a
// multi-dimensional array runs fastest.
class FieldDecoder {
 public:
  explicit FieldDecoder(std::span<const uint8_t> bytes) : in_(bytes) {}

  void Field(uint8_t& value) { value = in_.Byte(); }
  void Field(uint16_t& value) { value = in_.Word(); }
  void Field(int16_t& value) { value = in_.Integer(); }
  void Field(int32_t& value) { value = in_.LongInt(); }
  template <typename T, size_t N>
  void Field(std::array<T, N>& values) {
    for (T& value : values) Field(value);
  }
  template <typename T>
  void Field(T& value, Range<T> range) {
    Field(value);
    value = std::clamp(value, range.low, range.high);
  }
  template <typename T, size_t N>
  void Field(std::array<T, N>& values, Range<T> range) {
    for (T& value : values) Field(value, range);
  }
  void Text(std::string& text, size_t capacity) { text = in_.String(capacity); }
  template <typename T, size_t N>
  void Text(std::array<T, N>& texts, size_t capacity) {
    for (T& text : texts) Text(text, capacity);
  }
  void Skip(size_t count) { in_.Skip(count); }
  void MoveTo(size_t offset) { in_.MoveTo(offset); }
  size_t offset() const { return in_.offset(); }

 private:
  ByteReader in_;
};

class FieldEncoder {
 public:
  explicit FieldEncoder(std::span<uint8_t> bytes) : out_(bytes) {}

  void Field(uint8_t value) { out_.Byte(value); }
  void Field(uint16_t value) { out_.Word(value); }
  void Field(int16_t value) { out_.Integer(value); }
  void Field(int32_t value) { out_.LongInt(value); }
  template <typename T, size_t N>
  void Field(const std::array<T, N>& values) {
    for (const T& value : values) Field(value);
  }
  // The range matters when reading only: a value (or each of an array's) is written as it stands.
  template <typename T, typename Value>
  void Field(const T& value, Range<Value>) {
    Field(value);
  }
  void Text(const std::string& text, size_t capacity) { out_.String(text, capacity); }
  template <typename T, size_t N>
  void Text(const std::array<T, N>& texts, size_t capacity) {
    for (const T& text : texts) Text(text, capacity);
  }
  void Skip(size_t count) { out_.Skip(count); }
  void MoveTo(size_t offset) { out_.MoveTo(offset); }
  size_t offset() const { return out_.offset(); }

 private:
  ByteWriter out_;
};

}  // namespace vtr
