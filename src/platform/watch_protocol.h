#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/shadow_screen.h"
#include "platform/terminal.h"

namespace vtr::watch {

// A door's endpoint for watchers: a Unix socket of sequenced packets in the door folder, one per
// node. The door sends whole screens, the watcher sends keys; each message is one packet.

// A node number as written: 0-255 in decimal, without a sign or a leading zero.
std::optional<uint8_t> ParseNode(std::string_view text);
// The endpoint's file name for a node, and the node of such a name.
std::string EndpointName(uint8_t node);
std::optional<uint8_t> NodeOfEndpointName(std::string_view name);

inline constexpr size_t kGamblerLength = 36;  // a BBS user name's longest
inline constexpr size_t kCellCount = ShadowScreen::kColumns * ShadowScreen::kRows;

// The local screen of a node as the door last showed it, with the gambler on line there (empty
// before the login).
struct ScreenFrame {
  uint8_t node = 0;
  std::string gambler;
  Position cursor;
  std::array<Cell, kCellCount> cells{};
};

std::string EncodeScreen(const ShadowScreen& screen, uint8_t node, std::string_view gambler);
// Nothing for a packet that is no screen frame (wrong kind or size, a cursor off the screen).
std::optional<ScreenFrame> DecodeScreen(std::string_view packet);

std::string EncodeKey(Key key);
std::optional<Key> DecodeKey(std::string_view packet);

}  // namespace vtr::watch
