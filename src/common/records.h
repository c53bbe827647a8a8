#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/chips.h"

namespace vtr {

// The casino's own file records. Each keeps the bytes it was decoded from, so that bytes no field
// covers (reserved areas, the unused tail of a string) are written back exactly as read.
// Strings hold code page 437 bytes; a length byte above a field's capacity reads as the capacity.

template <typename T>
using ByColour = std::array<T, kColours>;
template <typename T>
using ByGame = std::array<T, kGames>;

struct GamblerRecord {
  static constexpr size_t kSize = 206;
  std::string Name = " ";  // string[36]
  ByColour<uint16_t> Loan{};
  ByColour<uint16_t> Account{};
  ByColour<uint16_t> DepositedToday{};
  ByColour<uint16_t> WithdrawnToday{};
  ByGame<uint16_t> PlaysToday{};
  ByColour<ByGame<int32_t>> WinningsToday{};  // [colour][game]
  uint8_t BirthdayGiftGiven = 0;
  uint16_t LastMonth = 0;
  uint16_t LastDay = 0;
  std::array<uint8_t, kSize> raw{};
  bool decoded = false;  // raw holds the bytes it was decoded from
};

struct TodayRecord {
  static constexpr size_t kSize = 45;
  std::string Name;  // string[36]
  uint16_t InHour = 0;
  uint16_t InMinute = 0;
  uint16_t OutHour = 0;
  uint16_t OutMinute = 0;
  std::array<uint8_t, kSize> raw{};
  bool decoded = false;  // raw holds the bytes it was decoded from
};

struct BestGamblersRecord {
  static constexpr size_t kSize = 117;
  ByColour<std::string> Name;  // string[36] each
  ByColour<uint16_t> Amount{};
  std::array<uint8_t, kSize> raw{};
  bool decoded = false;  // raw holds the bytes it was decoded from
};

struct MenuPlace {
  uint8_t column = 0;
  uint8_t row = 0;
};

// Menu arrays are indexed [menu 0-3 for menus 1-4][item 0-6][entry 0-4].
template <typename T>
using MenuArray = std::array<std::array<std::array<T, 5>, 7>, 4>;

struct SetupRecord {
  static constexpr size_t kSize = 14132;
  MenuArray<uint8_t> MenuCount{};
  MenuArray<MenuPlace> MenuPos{};
  MenuArray<std::string> MenuText;       // string[60]
  MenuArray<std::string> MenuHighlight;  // string[32]
  std::array<std::array<uint8_t, 7>, 4> MenuWidth{};
  ByGame<ByColour<uint16_t>> MaxWinnings{};  // [game][colour]
  ByGame<uint8_t> MaxPlays{};
  ByColour<uint8_t> ChipRate{};
  std::array<std::string, 4> DropFilePath;  // string[50], nodes 1-4
  std::string BbsConfigPath;                // string[50]
  std::string BbsUserPath;                  // string[50]
  ByColour<uint8_t> InterestRate{};
  std::array<int32_t, 6> ExchangeRate{};
  ByColour<uint16_t> MaxExchange{};
  ByColour<uint16_t> BirthdayGift{};
  ByColour<uint16_t> MaxAccount{};
  ByColour<uint16_t> MaxDepositPerDay{};
  ByColour<uint16_t> MaxWithdrawPerDay{};
  ByColour<uint16_t> MaxLoan{};
  ByColour<uint16_t> LoanRatio{};
  uint8_t ListWeekday = 0;
  std::array<uint8_t, 18> RouletteRed{};
  std::array<uint8_t, 18> RouletteBlack{};
  std::array<uint8_t, kSize> raw{};
  bool decoded = false;  // raw holds the bytes it was decoded from
};

std::array<uint8_t, GamblerRecord::kSize> Encode(const GamblerRecord& record);
std::array<uint8_t, TodayRecord::kSize> Encode(const TodayRecord& record);
std::array<uint8_t, BestGamblersRecord::kSize> Encode(const BestGamblersRecord& record);
std::array<uint8_t, SetupRecord::kSize> Encode(const SetupRecord& record);

GamblerRecord DecodeGamblerRecord(std::span<const uint8_t, GamblerRecord::kSize> bytes);
// The gambler's name as DecodeGamblerRecord reads it, seen in place in the record's bytes.
std::string_view GamblerName(std::span<const uint8_t, GamblerRecord::kSize> bytes);
TodayRecord DecodeTodayRecord(std::span<const uint8_t, TodayRecord::kSize> bytes);
BestGamblersRecord DecodeBestGamblersRecord(
    std::span<const uint8_t, BestGamblersRecord::kSize> bytes);
SetupRecord DecodeSetupRecord(std::span<const uint8_t, SetupRecord::kSize> bytes);

}  // namespace vtr
