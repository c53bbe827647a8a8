/*
 * Reads and writes little-endian integers and length-prefixed texts at a moving position in bytes
 * that the caller owns. Reads, writes and skips go through Take, which checks the room, hands out
 * the next bytes and moves the position on; MoveTo makes the same check and sets the position
 * directly. Integers are built byte by byte, so the result does not depend on the host's byte
 * order.
 */
#include "common/byte_codec.h"

#include <algorithm>
#include <stdexcept>

namespace vtr {

namespace {

// A layout that runs past its record is a programming error, never a property of a file.
void RequireRoom(size_t offset, size_t count, size_t size) {
  // Written without offset + count, which could wrap around; the first test also keeps size -
  // count from wrapping. At offset 1565 of 1567 bytes, a count of 2 passes and a count of 3
  // throws.
  if (count > size || offset > size - count) {
    throw std::logic_error("record layout runs past the end of its record");
  }
}

}  // namespace

std::span<const uint8_t> ByteReader::Take(size_t count) {
  RequireRoom(offset_, count, bytes_.size());
  auto field = bytes_.subspan(offset_, count);
  offset_ += count;
  return field;
}

uint8_t ByteReader::U8() { return Take(1)[0]; }

uint16_t ByteReader::U16() {
  auto b = Take(2);
  return uint16_t(b[0] | (b[1] << 8));
}

int16_t ByteReader::I16() { return int16_t(U16()); }

int32_t ByteReader::I32() {
  auto b = Take(4);
  return int32_t(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) |
                 (uint32_t(b[3]) << 24));
}

std::string ByteReader::String(size_t capacity) { return std::string(StringView(capacity)); }

std::string_view ByteReader::StringView(size_t capacity) {
  // Takes the whole field however short the text is, so that the next field starts in the right
  // place: a capacity of 36 moves on 37 bytes.
  auto field = Take(capacity + 1);
  size_t length = std::min<size_t>(field[0], capacity);
  return {reinterpret_cast<const char*>(field.data()) + 1, length};
}

void ByteReader::Skip(size_t count) { Take(count); }

void ByteReader::MoveTo(size_t offset) {
  // A count of 0 lets the position stand exactly at the record's end, but not past it.
  RequireRoom(offset, 0, bytes_.size());
  offset_ = offset;
}

std::span<uint8_t> ByteWriter::Take(size_t count) {
  RequireRoom(offset_, count, bytes_.size());
  auto field = bytes_.subspan(offset_, count);
  offset_ += count;
  return field;
}

void ByteWriter::U8(uint8_t value) { Take(1)[0] = value; }

void ByteWriter::U16(uint16_t value) {
  auto b = Take(2);
  b[0] = uint8_t(value);
  b[1] = uint8_t(value >> 8);
}

void ByteWriter::I16(int16_t value) { U16(uint16_t(value)); }

void ByteWriter::I32(int32_t value) {
  auto b = Take(4);
  uint32_t bits = uint32_t(value);
  for (int i = 0; i < 4; ++i) b[i] = uint8_t(bits >> (8 * i));
}

void ByteWriter::String(const std::string& text, size_t capacity) {
  auto field = Take(capacity + 1);
  // A text that reads the same from the bytes already there leaves them as they are: a length
  // byte above the capacity, which reads as the capacity, is not cut.
  const size_t length_there = std::min<size_t>(field[0], capacity);
  auto same_byte = [](char c, uint8_t byte) { return static_cast<uint8_t>(c) == byte; };
  if (std::equal(text.begin(), text.end(), field.begin() + 1, field.begin() + 1 + length_there,
                 same_byte)) {
    return;
  }
  size_t length = std::min(text.size(), capacity);
  // The capacity must not exceed 255, since the length has to fit in this one byte.
  field[0] = uint8_t(length);
  std::copy_n(text.begin(), length, field.begin() + 1);
}

void ByteWriter::Skip(size_t count) { Take(count); }

void ByteWriter::MoveTo(size_t offset) {
  RequireRoom(offset, 0, bytes_.size());
  offset_ = offset;
}

}  // namespace vtr
