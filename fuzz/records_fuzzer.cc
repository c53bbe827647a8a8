// Record decoding: any bytes decode without a fault, and a decoded record encodes to bytes that
// decode to the same record again (encoding what decoding gave is stable). Bytes that no field
// covers (reserved areas, the BBS's other fields) reach the encoded record unchanged.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "common/bbs_records.h"
#include "common/records.h"

namespace {

using vtr::BbsConfigRecord;
using vtr::BbsUserRecord;
using vtr::BestGamblersRecord;
using vtr::GamblerRecord;
using vtr::SetupRecord;
using vtr::TodayRecord;

struct Span {
  size_t offset;
  size_t size;
};

void Require(bool condition) {
  if (!condition) std::abort();
}

// Decodes, encodes, and checks the round trip; `untouched` are byte ranges no field covers.
template <typename Record, typename Decode>
void RoundTrip(std::span<const uint8_t> input, Decode decode, std::vector<Span> untouched) {
  std::array<uint8_t, Record::kSize> bytes{};
  std::copy_n(input.begin(), std::min(input.size(), bytes.size()), bytes.begin());
  const std::array<uint8_t, Record::kSize> encoded = Encode(decode(bytes));
  Require(Encode(decode(encoded)) == encoded);
  for (const Span& span : untouched) {
    for (size_t i = span.offset; i < span.offset + span.size; ++i) Require(encoded[i] == bytes[i]);
  }
}

// The bytes of the BBS user record between the fields the door knows.
std::vector<Span> UserRecordGaps() {
  return {{37, 108 - 37},   {117, 417 - 117}, {419, 2},
          {423, 439 - 423}, {441, 452 - 441}, {453, BbsUserRecord::kSize - 453}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::span<const uint8_t> record(data + 1, size - 1);
  switch (data[0] % 6) {
    case 0:
      RoundTrip<GamblerRecord>(record, vtr::DecodeGamblerRecord, {});
      break;
    case 1:
      RoundTrip<TodayRecord>(record, vtr::DecodeTodayRecord, {});
      break;
    case 2:
      RoundTrip<BestGamblersRecord>(record, vtr::DecodeBestGamblersRecord, {});
      break;
    case 3:
      // The two reserved areas of SETUP.VTR.
      RoundTrip<SetupRecord>(record, vtr::DecodeSetupRecord, {{13668, 30}, {14020, 9}});
      break;
    case 4:
      RoundTrip<BbsUserRecord>(record, vtr::DecodeBbsUserRecord, UserRecordGaps());
      break;
    case 5:
      RoundTrip<BbsConfigRecord>(record, vtr::DecodeBbsConfigRecord,
                                 {{0, 5379}, {5379 + 512, BbsConfigRecord::kSize - 5379 - 512}});
      break;
  }
  return 0;
}
