#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vtr {

// Reads the fields of a fixed-layout little-endian record in order, from offset 0 on.
class ByteReader final {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint8_t U8();
  uint16_t U16();
  int16_t I16();
  int32_t I32();
  // A length byte and `capacity` bytes; a length above the capacity reads as the capacity.
  std::string String(size_t capacity);
  // The same text, seen in place in the record's bytes.
  std::string_view StringView(size_t capacity);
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
class ByteWriter final {
 public:
  explicit ByteWriter(std::span<uint8_t> bytes) : bytes_(bytes) {}

  void U8(uint8_t value);
  void U16(uint16_t value);
  void I16(int16_t value);
  void I32(int32_t value);
  // The length byte (the text cut to `capacity`) and the text; the bytes after it stay untouched.
  // A text that reads the same from the bytes already there leaves them as they are.
  void String(const std::string& text, size_t capacity);
  void Skip(size_t count);
  void MoveTo(size_t offset);
  // The bytes from the position on, as they stand.
  std::span<const uint8_t> Upcoming() const { return bytes_.subspan(offset_); }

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
class FieldDecoder final {
 public:
  explicit FieldDecoder(std::span<const uint8_t> bytes) : in_(bytes) {}

  void Field(uint8_t& value) { value = in_.U8(); }
  void Field(uint16_t& value) { value = in_.U16(); }
  void Field(int16_t& value) { value = in_.I16(); }
  void Field(int32_t& value) { value = in_.I32(); }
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

// Over the bytes of a record read from a file, a ranged value that reads the same from the bytes
// already there (where a value outside the range reads as its nearer end) leaves them as they are,
// as a text does. A record made in memory has no such bytes: `over_read_bytes` false writes every
// value as it stands.
class FieldEncoder final {
 public:
  FieldEncoder(std::span<uint8_t> bytes, bool over_read_bytes)
      : out_(bytes), over_read_bytes_(over_read_bytes) {}

  void Field(uint8_t value) { out_.U8(value); }
  void Field(uint16_t value) { out_.U16(value); }
  void Field(int16_t value) { out_.I16(value); }
  void Field(int32_t value) { out_.I32(value); }
  template <typename T, size_t N>
  void Field(const std::array<T, N>& values) {
    for (const T& value : values) Field(value);
  }
  template <typename T>
  void Field(const T& value, Range<T> range) {
    T there{};
    FieldDecoder(out_.Upcoming()).Field(there, range);
    if (over_read_bytes_ && there == value) {
      out_.Skip(sizeof(T));
    } else {
      Field(value);
    }
  }
  template <typename T, size_t N>
  void Field(const std::array<T, N>& values, Range<T> range) {
    for (const T& value : values) Field(value, range);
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
  bool over_read_bytes_;
};

// The bytes a field of the layouts takes: the integers as wide as they are, arrays element by
// element.
template <typename T>
struct FieldBytes {
  static constexpr size_t kCount = sizeof(T);
};
template <typename T, size_t N>
struct FieldBytes<std::array<T, N>> {
  static constexpr size_t kCount = N * FieldBytes<T>::kCount;
};

// A third stream for the layouts: it reads and writes nothing and only moves on by the bytes each
// field takes, so that where a layout ends is known when the program is compiled (LayoutEnd).
class FieldSizer final {
 public:
  template <typename T>
  constexpr void Field(const T&) {
    MoveTo(offset_ + FieldBytes<T>::kCount);
  }
  template <typename T, typename Bound>
  constexpr void Field(const T& value, Range<Bound>) {
    Field(value);
  }
  // A length byte and the text's room.
  constexpr void Text(const std::string&, size_t capacity) { MoveTo(offset_ + 1 + capacity); }
  template <typename T, size_t N>
  constexpr void Text(const std::array<T, N>& texts, size_t capacity) {
    for (const T& text : texts) Text(text, capacity);
  }
  constexpr void Skip(size_t count) { MoveTo(offset_ + count); }
  constexpr void MoveTo(size_t offset) {
    offset_ = offset;
    end_ = std::max(end_, offset_);
  }
  constexpr size_t offset() const { return offset_; }
  // The furthest the layout reached.
  constexpr size_t end() const { return end_; }

 private:
  size_t offset_ = 0;
  size_t end_ = 0;
};

// A record the layouts are run over by LayoutEnd: they name its fields, and nothing reads them.
// It is made when the program starts, not as a constant: clang 14 crashes emitting a constant
// record that holds strings.
template <typename Record>
Record MadeAtStart() {
  return Record{};
}
template <typename Record>
const Record kLayoutProbe = MadeAtStart<Record>();

// The offset at which the furthest field of a layout ends, at compile time.
template <typename Record, typename Layout>
consteval size_t LayoutEnd(Layout layout) {
  FieldSizer io;
  layout(io, kLayoutProbe<Record>);
  return io.end();
}

// A record's bytes from its fields: the bytes it was decoded from (`record.raw`, zeros for a record
// made in memory), with every field of the layout written over them.
template <typename Record, typename Layout>
std::array<uint8_t, Record::kSize> EncodeWith(const Record& record, Layout layout) {
  std::array<uint8_t, Record::kSize> bytes = record.raw;
  FieldEncoder io(bytes, record.decoded);
  layout(io, record);
  return bytes;
}

// A record's fields from its bytes, which it keeps (`record.raw`) for writing back.
template <typename Record, typename Layout>
Record DecodeWith(std::span<const uint8_t, Record::kSize> bytes, Layout layout) {
  Record record;
  std::copy(bytes.begin(), bytes.end(), record.raw.begin());
  record.decoded = true;
  FieldDecoder io(bytes);
  layout(io, record);
  return record;
}

}  // namespace vtr
