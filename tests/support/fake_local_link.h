#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/process/result.h"
#include "platform/screen/local_link.h"

namespace vtr::testing {

// Whoever watches a node, in memory: the keys typed at the local keyboard are queued by the test,
// and every local screen the door shows is kept.
class FakeLocalLink final : public LocalLink {
 public:
  void Type(Key key) { keys.push_back(key); }

  Status Open(uint8_t node) override {
    opened_node = node;
    return opening;
  }
  void SetGamblerName(std::string_view name) override { gambler = std::string(name); }
  void ShowFrom(LocalScreenSource source) override {
    if (source) shown.push_back(source());
  }
  std::optional<Key> TakeKey() override {
    if (keys.empty()) return std::nullopt;
    Key key = keys.front();
    keys.pop_front();
    return key;
  }
  void AddToWait(std::vector<pollfd>&) override {}
  void Serve(std::span<const pollfd>) override {}
  bool WaitOver() const override { return !keys.empty(); }

  Status opening;  // what Open answers
  std::optional<uint8_t> opened_node;
  std::string gambler;
  std::deque<Key> keys;
  std::vector<ShadowScreen> shown;
};

}  // namespace vtr::testing
