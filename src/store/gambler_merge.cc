/*
 * Joins two sets of changes to one record with the copy both started from, purely in memory. The
 * gambler record is joined field by field, with counts adding up both changes and other values
 * taken from one side. The BBS user record is joined byte by byte in its encoded form, and its
 * three credits are then computed again as counts.
 */
#include "store/gambler_merge.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vtr {

namespace {

template <typename Count>
Count MergeCount(Count base, Count ours, Count theirs) {
  // With base 100, ours 80 and theirs 150 the result is 130: our 20 spent and their 50 gained both
  // survive. The sum is taken in 64 bits so that it cannot wrap before it is clamped; base 100,
  // ours 0 and theirs 40 gives -60, which an unsigned count stores as 0.
  const int64_t merged = int64_t{ours} + (int64_t{theirs} - int64_t{base});
  return static_cast<Count>(std::clamp<int64_t>(merged, std::numeric_limits<Count>::min(),
                                                std::numeric_limits<Count>::max()));
}

template <typename Count, size_t N>
void MergeCounts(const std::array<Count, N>& base, std::array<Count, N>& ours,
                 const std::array<Count, N>& theirs) {
  for (size_t i = 0; i < N; ++i) ours[i] = MergeCount(base[i], ours[i], theirs[i]);
}

template <typename Value>
void MergeValue(const Value& base, Value& ours, const Value& theirs) {
  // When both sides changed the value, ours wins.
  if (ours == base) ours = theirs;
}

}  // namespace

GamblerRecord MergeGamblerRecord(const GamblerRecord& base, const GamblerRecord& ours,
                                 const GamblerRecord& theirs) {
  // The merges below work in place on this copy, so a count may be merged only once: a second pass
  // would add their change again.
  GamblerRecord merged = ours;
  MergeCounts(base.Loan, merged.Loan, theirs.Loan);
  MergeCounts(base.Account, merged.Account, theirs.Account);
  MergeCounts(base.DepositedToday, merged.DepositedToday, theirs.DepositedToday);
  MergeCounts(base.WithdrawnToday, merged.WithdrawnToday, theirs.WithdrawnToday);
  MergeCounts(base.PlaysToday, merged.PlaysToday, theirs.PlaysToday);
  for (int colour = 0; colour < kColours; ++colour) {
    MergeCounts(base.WinningsToday[colour], merged.WinningsToday[colour],
                theirs.WinningsToday[colour]);
  }
  MergeValue(base.Name, merged.Name, theirs.Name);
  MergeValue(base.BirthdayGiftGiven, merged.BirthdayGiftGiven, theirs.BirthdayGiftGiven);
  MergeValue(base.LastMonth, merged.LastMonth, theirs.LastMonth);
  MergeValue(base.LastDay, merged.LastDay, theirs.LastDay);
  return merged;
}

BbsUserRecord MergeBbsUserRecord(const BbsUserRecord& base, const BbsUserRecord& ours,
                                 const BbsUserRecord& theirs) {
  const auto base_bytes = Encode(base);
  const auto our_bytes = Encode(ours);
  auto bytes = Encode(theirs);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (our_bytes[i] != base_bytes[i]) bytes[i] = our_bytes[i];
  }
  BbsUserRecord merged = DecodeBbsUserRecord(bytes);
  // The byte loop may have mixed the low byte of one side with the high byte of the other, so the
  // credits are replaced from the whole values.
  merged.TimeLeft = MergeCount(base.TimeLeft, ours.TimeLeft, theirs.TimeLeft);
  merged.FilePoints = MergeCount(base.FilePoints, ours.FilePoints, theirs.FilePoints);
  merged.DownloadedKbToday =
      MergeCount(base.DownloadedKbToday, ours.DownloadedKbToday, theirs.DownloadedKbToday);
  return merged;
}

}  // namespace vtr
