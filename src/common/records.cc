/*
 * Converts the casino's fixed-size file records between bytes and structs. One layout template per
 * record lists the fields in file order, and the same template runs over a decoder, an encoder or
 * a compile-time sizer, so reading and writing cannot drift apart. Decoding keeps the source bytes
 * in the record's raw array; encoding starts from a copy of them and lays the fields over it.
 * Reordering or resizing a field therefore changes the file format in both directions at once.
 */
#include "common/records.h"

#include "common/byte_codec.h"

namespace vtr {

namespace {

// Capacities leave out the length byte: a name of 36 takes 37 bytes in the record, a menu text of
// 60 takes 61.
constexpr size_t kNameCapacity = 36;
constexpr size_t kMenuTextCapacity = 60;
constexpr size_t kMenuHighlightCapacity = 32;
constexpr size_t kPathCapacity = 50;

// The ranges of the fields whose values the program counts with or looks up by.
constexpr Range<uint8_t> kFlag{0, 1};
// A stored month of 0 decodes as 1. Encoding that record with the month still 1 leaves the stored
// 0 in place, while a record made in memory writes its default 0 as it stands.
constexpr Range<uint16_t> kMonth{1, 12};
constexpr Range<uint16_t> kDayOfMonth{1, 31};
constexpr Range<uint16_t> kHour{0, 23};
constexpr Range<uint16_t> kMinute{0, 59};
constexpr Range<uint8_t> kWeekday{0, 6};
constexpr Range<uint8_t> kRouletteNumber{1, 36};
// The setup program stores exchange rates of 0-65535 only.
constexpr Range<int32_t> kExchangeRate{0, 65535};

// Each layout is written once and runs over a decoder or an encoder; `Record` is const for the
// encoder. Each fills its record exactly, which the compiler checks (below the layouts).

template <typename Io, typename Record>
constexpr void GamblerLayout(Io& io, Record& r) {
  io.Text(r.Name, kNameCapacity);
  io.Field(r.Loan);
  io.Field(r.Account);
  io.Field(r.DepositedToday);
  io.Field(r.WithdrawnToday);
  io.Field(r.PlaysToday);
  // Colour is the outer index, so the ten 4-byte games of the first colour precede those of the
  // second, 120 bytes in all.
  io.Field(r.WinningsToday);
  io.Field(r.BirthdayGiftGiven, kFlag);
  io.Field(r.LastMonth, kMonth);
  io.Field(r.LastDay, kDayOfMonth);
}

template <typename Io, typename Record>
constexpr void TodayLayout(Io& io, Record& r) {
  io.Text(r.Name, kNameCapacity);
  io.Field(r.InHour, kHour);
  io.Field(r.InMinute, kMinute);
  io.Field(r.OutHour, kHour);
  io.Field(r.OutMinute, kMinute);
}

template <typename Io, typename Record>
constexpr void BestGamblersLayout(Io& io, Record& r) {
  io.Text(r.Name, kNameCapacity);
  io.Field(r.Amount);
}

// Every menu position as a column byte followed by a row byte.
template <typename Io, typename Positions>
constexpr void MenuPositions(Io& io, Positions& positions) {
  // The streams have no field overload that splits a position into its two bytes, so the nesting
  // is walked here down to the single bytes.
  for (auto& menu : positions) {
    for (auto& item : menu) {
      for (auto& place : item) {
        io.Field(place.column);
        io.Field(place.row);
      }
    }
  }
}

template <typename Io, typename Record>
constexpr void SetupLayout(Io& io, Record& r) {
  io.Field(r.MenuCount);
  MenuPositions(io, r.MenuPos);
  io.Text(r.MenuText, kMenuTextCapacity);
  io.Text(r.MenuHighlight, kMenuHighlightCapacity);
  io.Field(r.MenuWidth);
  // Indexed game first, then colour: the reverse of the gambler's WinningsToday.
  io.Field(r.MaxWinnings);
  // The skip keeps the later fields at their offsets, and the bytes passed over come out of raw
  // unchanged.
  io.Skip(30);  // reserved
  io.Field(r.MaxPlays);
  io.Field(r.ChipRate);
  io.Text(r.DropFilePath, kPathCapacity);
  io.Text(r.BbsConfigPath, kPathCapacity);
  io.Text(r.BbsUserPath, kPathCapacity);
  io.Field(r.InterestRate);
  io.Skip(9);  // reserved
  io.Field(r.ExchangeRate, kExchangeRate);
  io.Field(r.MaxExchange);
  io.Field(r.BirthdayGift);
  io.Field(r.MaxAccount);
  io.Field(r.MaxDepositPerDay);
  io.Field(r.MaxWithdrawPerDay);
  io.Field(r.MaxLoan);
  io.Field(r.LoanRatio);
  io.Field(r.ListWeekday, kWeekday);
  io.Field(r.RouletteRed, kRouletteNumber);
  io.Field(r.RouletteBlack, kRouletteNumber);
}

// Here 37 name bytes, 24 of accounts, 20 of plays, 120 of winnings and 5 at the end make 206. Two
// swapped fields of equal size would still pass.
static_assert(LayoutEnd<GamblerRecord>([](auto& io, auto& r) { GamblerLayout(io, r); }) ==
              GamblerRecord::kSize);
static_assert(LayoutEnd<TodayRecord>([](auto& io, auto& r) { TodayLayout(io, r); }) ==
              TodayRecord::kSize);
static_assert(LayoutEnd<BestGamblersRecord>([](auto& io, auto& r) { BestGamblersLayout(io, r); }) ==
              BestGamblersRecord::kSize);
static_assert(LayoutEnd<SetupRecord>([](auto& io, auto& r) { SetupLayout(io, r); }) ==
              SetupRecord::kSize);

}  // namespace

std::array<uint8_t, GamblerRecord::kSize> Encode(const GamblerRecord& record) {
  return EncodeWith(record, [](auto& io, auto& r) { GamblerLayout(io, r); });
}

std::array<uint8_t, TodayRecord::kSize> Encode(const TodayRecord& record) {
  return EncodeWith(record, [](auto& io, auto& r) { TodayLayout(io, r); });
}

std::array<uint8_t, BestGamblersRecord::kSize> Encode(const BestGamblersRecord& record) {
  return EncodeWith(record, [](auto& io, auto& r) { BestGamblersLayout(io, r); });
}

std::array<uint8_t, SetupRecord::kSize> Encode(const SetupRecord& record) {
  return EncodeWith(record, [](auto& io, auto& r) { SetupLayout(io, r); });
}

GamblerRecord DecodeGamblerRecord(std::span<const uint8_t, GamblerRecord::kSize> bytes) {
  return DecodeWith<GamblerRecord>(bytes, [](auto& io, auto& r) { GamblerLayout(io, r); });
}

// The name is the first field of a gambler's record.
std::string_view GamblerName(std::span<const uint8_t, GamblerRecord::kSize> bytes) {
  // The view points into the caller's bytes, not into the temporary reader, so it lasts as long as
  // they do. A field placed before the name would need a move here too.
  return ByteReader(bytes).StringView(kNameCapacity);
}

TodayRecord DecodeTodayRecord(std::span<const uint8_t, TodayRecord::kSize> bytes) {
  return DecodeWith<TodayRecord>(bytes, [](auto& io, auto& r) { TodayLayout(io, r); });
}

BestGamblersRecord DecodeBestGamblersRecord(
    std::span<const uint8_t, BestGamblersRecord::kSize> bytes) {
  return DecodeWith<BestGamblersRecord>(bytes,
                                        [](auto& io, auto& r) { BestGamblersLayout(io, r); });
}

SetupRecord DecodeSetupRecord(std::span<const uint8_t, SetupRecord::kSize> bytes) {
  return DecodeWith<SetupRecord>(bytes, [](auto& io, auto& r) { SetupLayout(io, r); });
}

}  // namespace vtr
