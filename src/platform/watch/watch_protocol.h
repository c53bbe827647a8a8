#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen/shadow_screen.h"
#include "platform/terminal/terminal.h"

namespace vtr::watch {

// A door's endpoint for watchers: a Unix socket of sequenced packets in the door folder, one per
// node. The door sends whole screens, the watcher sends keys and says now and then that it is
// still there; each message is one packet. A door that does not take a watcher says why in one
// packet before it closes the connection. A packet of a kind the reader does not know is passed
// over, so that either end may be of an older version: an older door takes no notice of a
// watcher's "still here", and an older watcher reads a door's refusal as the end of the visit.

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

// A watcher says it is still there at least this often, keys or not.
inline constexpr std::chrono::seconds kPresenceInterval{10};
// A watcher that has sent nothing for this long is silent: when the node has its most watchers,
// a newcomer takes the place of the one silent the longest.
inline constexpr std::chrono::seconds kSilenceAllowed{30};
std::string EncodePresence();

// Why the door does not take (or no longer keeps) a watcher.
enum class Refusal : uint8_t {
  kFull = 'F',     // the node has its most watchers, none of them silent
  kGaveWay = 'W',  // this watcher was silent, and a newcomer took its place
};
struct RefusalNotice {
  Refusal why = Refusal::kFull;
  uint8_t node = 0;
  uint8_t most_watchers = 0;
  std::string gambler;  // on line at the node, for the list of nodes in play
};
std::string EncodeRefusal(const RefusalNotice& notice);
// Nothing for a packet that is no refusal.
std::optional<RefusalNotice> DecodeRefusal(std::string_view packet);

}  // namespace vtr::watch
