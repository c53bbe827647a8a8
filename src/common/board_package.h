#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vtr {

// The BBS package a door folder was made for (`vantorra-init --board PACKAGE`). It is kept in the
// door's own configuration so that the door and setup know whose rules a visit follows; a folder
// made before packages were told apart holds kUnknown.
enum class BoardPackage : uint8_t {
  kUnknown = 0,
  kSynchronet = 1,
  kEnigma = 2,
  kMystic = 3,
  kWwiv = 4,
  kTalisman = 5,
  kGameSrv = 6,
};

// The names `--board` takes, in the order of the enumeration after kUnknown.
inline constexpr std::array<std::string_view, 6> kBoardPackageNames = {
    "synchronet", "enigma", "mystic", "wwiv", "talisman", "gamesrv"};

// The package a `--board` word names (lower case, as listed); nothing for any other word.
constexpr std::optional<BoardPackage> BoardPackageNamed(std::string_view word) {
  for (size_t i = 0; i < kBoardPackageNames.size(); ++i) {
    if (kBoardPackageNames[i] == word) return BoardPackage(i + 1);
  }
  return std::nullopt;
}

// The `--board` word of a package; empty for kUnknown or a byte that names none.
constexpr std::string_view BoardPackageWord(BoardPackage package) {
  size_t i = size_t(package);
  if (i == 0 || i > kBoardPackageNames.size()) return {};
  return kBoardPackageNames[i - 1];
}

}  // namespace vtr
