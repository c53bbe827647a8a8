/*
 * Turns screens, keys, presence signs and refusals into flat byte packets and back, and node
 * numbers into socket file names and back. The encoders build packets at fixed offsets, and the
 * decoders read those same offsets, so a layout change has to be made on both sides at once. Each
 * decoder checks the exact size first and then the kind byte, and answers nothing when either does
 * not fit. No state is kept between calls.
 */
#include "platform/watch/watch_protocol.h"

#include <algorithm>

namespace vtr::watch {

namespace {

constexpr char kScreenKind = 'S';
constexpr char kKeyKind = 'K';
constexpr std::string_view kNamePrefix = "watch-node";
constexpr std::string_view kNameSuffix = ".sock";
// Kind, node, cursor column, cursor row, gambler's length, the gambler padded to its longest,
// then character and attribute of every cell.
constexpr size_t kCellsAt = 5 + kGamblerLength;
// Two bytes for each cell after a header of 41 bytes, that is 5 fixed ones and 36 for the name.
constexpr size_t kScreenSize = kCellsAt + 2 * kCellCount;
constexpr size_t kKeySize = 3;
constexpr char kPresenceKind = 'P';
// Kind, node, the most watchers, gambler's length, the gambler padded to its longest.
constexpr size_t kRefusalSize = 4 + kGamblerLength;

// The cast matters where plain char is signed: without it a node of 200 would widen to a negative
// number.
uint8_t ByteAt(std::string_view bytes, size_t at) { return static_cast<uint8_t>(bytes[at]); }

}  // namespace

std::string EndpointName(uint8_t node) {
  return std::string(kNamePrefix) + std::to_string(node) + std::string(kNameSuffix);
}

// The limit of three characters keeps the sum at 999 or less, so it cannot overflow before the
// range check: "256" gets through the loop and is turned away after it. "0" is accepted, "07" and
// "00" are not.
std::optional<uint8_t> ParseNode(std::string_view text) {
  if (text.empty() || text.size() > 3 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  int node = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    node = node * 10 + (c - '0');
  }
  if (node > 255) return std::nullopt;
  return static_cast<uint8_t>(node);
}

std::optional<uint8_t> NodeOfEndpointName(std::string_view name) {
  if (!name.starts_with(kNamePrefix) || !name.ends_with(kNameSuffix)) return std::nullopt;
  // The prefix holds no dot, so prefix and suffix cannot overlap in a name that passed both tests,
  // and the length never wraps below zero. "watch-node.sock" leaves an empty text, which ParseNode
  // refuses.
  return ParseNode(
      name.substr(kNamePrefix.size(), name.size() - kNamePrefix.size() - kNameSuffix.size()));
}

std::string EncodeScreen(const ShadowScreen& screen, uint8_t node, std::string_view gambler) {
  // Filled with zeros first, so a name shorter than its field is padded without further work.
  std::string packet(kScreenSize, '\0');
  gambler = gambler.substr(0, kGamblerLength);
  packet[0] = kScreenKind;
  packet[1] = static_cast<char>(node);
  packet[2] = static_cast<char>(screen.cursor_column());
  packet[3] = static_cast<char>(screen.cursor_row());
  packet[4] = static_cast<char>(gambler.size());
  std::copy(gambler.begin(), gambler.end(), packet.begin() + 5);
  size_t at = kCellsAt;
  // Cells go row by row from the top left, so the cell at a column and row lands at index (row -
  // 1) * kColumns + column - 1 of the decoded frame.
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
      Cell cell = screen.At({column, row});
      packet[at++] = static_cast<char>(cell.character);
      packet[at++] = static_cast<char>(cell.attribute);
    }
  }
  return packet;
}

std::optional<ScreenFrame> DecodeScreen(std::string_view packet) {
  // The size is compared first, so an empty packet is refused before its first byte is read.
  if (packet.size() != kScreenSize || packet[0] != kScreenKind) return std::nullopt;
  ScreenFrame frame;
  frame.node = ByteAt(packet, 1);
  frame.cursor = {ByteAt(packet, 2), ByteAt(packet, 3)};
  size_t gambler_length = ByteAt(packet, 4);
  if (frame.cursor.column < 1 || frame.cursor.column > ShadowScreen::kColumns ||
      frame.cursor.row < 1 || frame.cursor.row > ShadowScreen::kRows ||
      gambler_length > kGamblerLength) {
    return std::nullopt;
  }
  frame.gambler = std::string(packet.substr(5, gambler_length));
  for (size_t i = 0; i < kCellCount; ++i) {
    frame.cells[i] = Cell{ByteAt(packet, kCellsAt + 2 * i), ByteAt(packet, kCellsAt + 2 * i + 1)};
  }
  return frame;
}

std::string EncodeKey(Key key) {
  // Built from a list of three chars, so a code or scan of zero still counts as a byte and the
  // packet keeps its size.
  return std::string{kKeyKind, static_cast<char>(key.code), static_cast<char>(key.scan)};
}

std::optional<Key> DecodeKey(std::string_view packet) {
  if (packet.size() != kKeySize || packet[0] != kKeyKind) return std::nullopt;
  return Key{ByteAt(packet, 1), ByteAt(packet, 2)};
}

std::string EncodePresence() { return std::string(1, kPresenceKind); }

std::string EncodeRefusal(const RefusalNotice& notice) {
  std::string packet(kRefusalSize, '\0');
  std::string_view gambler = std::string_view(notice.gambler).substr(0, kGamblerLength);
  packet[0] = static_cast<char>(notice.why);
  packet[1] = static_cast<char>(notice.node);
  packet[2] = static_cast<char>(notice.most_watchers);
  packet[3] = static_cast<char>(gambler.size());
  std::copy(gambler.begin(), gambler.end(), packet.begin() + 4);
  return packet;
}

std::optional<RefusalNotice> DecodeRefusal(std::string_view packet) {
  if (packet.size() != kRefusalSize) return std::nullopt;
  // Refusal has a fixed underlying type, so casting any byte is well defined; the next line then
  // lets only the two known reasons through.
  const auto why = static_cast<Refusal>(packet[0]);
  if (why != Refusal::kFull && why != Refusal::kGaveWay) return std::nullopt;
  size_t gambler_length = ByteAt(packet, 3);
  if (gambler_length > kGamblerLength) return std::nullopt;
  return RefusalNotice{why, ByteAt(packet, 1), ByteAt(packet, 2),
                       std::string(packet.substr(4, gambler_length))};
}

}  // namespace vtr::watch
