/*
 * Finds the caller's record in the user file, or picks the place and name for a new one, and
 * writes back what the start callback makes of it. One pass over the file gathers the possible
 * matches and every name in use. The choice, the callback and the write then follow under the same
 * lock, so the index and the names still hold when the record is written. Only after that does the
 * visit take the record over.
 */
#include "store/own_user_file.h"

#include <array>
#include <set>
#include <span>

#include "common/own_users.h"
#include "platform/files/record_file.h"
#include "store/record_io.h"
#include "store/record_search.h"

namespace vtr {

namespace {

constexpr size_t kNameLength = BbsUserRecord::kNameCapacity;

// What one pass over the user file found for the caller.
struct Candidates {
  std::optional<uint32_t> by_number;
  std::optional<uint32_t> by_earlier_name;  // a record without a number (or any, for a caller
  std::optional<uint32_t> by_name;          // without one) of that name
  std::set<std::string> names;              // every record's name
  uint32_t records = 0;
};

// The callback given to the search collects matches as a side effect and never accepts a record,
// so the walk reaches the end. Each kind of match keeps the first record that fits.
Candidates LookAtEveryRecord(RecordFile& users, const OwnUserIdentity& identity) {
  Candidates found;
  std::array<uint8_t, BbsUserRecord::kSize> unused;
  RecordSearch search = FindRecord(
      users, BbsUserRecord::kSize,
      [&](std::span<const uint8_t> bytes) {
        std::span<const uint8_t, BbsUserRecord::kSize> record(bytes.data(), BbsUserRecord::kSize);
        const uint32_t index = found.records++;
        const std::string name(BbsUserName(record));
        const uint32_t number = OwnUserNumber(record);
        found.names.insert(name);
        if (identity.number && number == *identity.number && !found.by_number) {
          found.by_number = index;
        }
        // For a caller with number 7, a record with number 0 may match by name, but one with
        // number 9 may not.
        const bool may_be_earlier = !identity.number || number == 0;
        if (may_be_earlier && name == identity.earlier_name && !found.by_earlier_name) {
          found.by_earlier_name = index;
        }
        if (may_be_earlier && name == identity.name && !found.by_name) found.by_name = index;
        // Stopping at a match would leave the set of names incomplete, and a new name could then
        // collide with a later record.
        return false;
      },
      unused);
  found.records = search.index;
  return found;
}

}  // namespace

std::string NameForNewRecord(const OwnUserIdentity& identity,
                             const std::function<bool(const std::string&)>& taken) {
  // A caller without a number has nothing to build a suffix from. In FindOrAddOwnUser a taken name
  // then belongs to a record that already matched by name, so it is not added twice.
  if (!taken(identity.name) || !identity.number) return identity.name;
  for (uint32_t attempt = 1;; ++attempt) {
    std::string suffix = " #" + std::to_string(*identity.number);
    if (attempt > 1) suffix += "-" + std::to_string(attempt);
    // The name is cut, never the suffix: with 36 characters and the suffix " #12", the first 32 of
    // the name remain.
    std::string name = identity.name.substr(0, kNameLength - suffix.size()) + suffix;
    if (!taken(name)) return name;
  }
}

OwnUserLookup FindOrAddOwnUser(
    Visit& visit, const OwnUserIdentity& identity,
    const std::function<BbsUserRecord(const std::optional<BbsUserRecord>&, const std::string&)>&
        start) {
  RecordFile users =
      RecordFile::Open(visit.files, visit.BbsFile(visit.setup.BbsUserPath), BbsUserRecord::kSize);
  OwnUserLookup lookup;
  {
    RecordLock whole_file(users, 0, 0);
    lookup.bytes = users.ByteSize();
    // Appending after a partial record would put the new one off the record boundaries.
    if (lookup.bytes % BbsUserRecord::kSize != 0) {
      lookup.outcome = OwnUserLookup::Outcome::kCutShort;
      users.Close();
      return lookup;
    }
    Candidates candidates = LookAtEveryRecord(users, identity);
    // A match by number outranks both names, and the earlier name outranks the present one.
    std::optional<uint32_t> index = candidates.by_number;
    if (!index) index = candidates.by_earlier_name;
    if (!index) index = candidates.by_name;
    std::optional<BbsUserRecord> found;
    if (index) found = ReadRecord<BbsUserRecord>(users, *index, DecodeBbsUserRecord);
    const std::string new_name = NameForNewRecord(
        identity, [&](const std::string& name) { return candidates.names.contains(name); });
    BbsUserRecord user = start(found, new_name);
    // The bytes as read go along with the write; a new record has none, so an empty span is
    // passed.
    std::optional<std::array<uint8_t, BbsUserRecord::kSize>> stored;
    if (found) stored = found->raw;
    lookup.outcome = found ? OwnUserLookup::Outcome::kFound : OwnUserLookup::Outcome::kAdded;
    // Without a record the search ended at the true end: nobody can append while the lock holds.
    const uint32_t at = index.value_or(candidates.records);
    users.Seek(at);
    users.Write(Encode(user),
                stored ? std::span<const uint8_t>(*stored) : std::span<const uint8_t>());
    users.Sync();
    // The visit's user and index change only here, so the early return for a cut short file leaves
    // them as they were.
    visit.user = user;
    visit.stored.user = user;  // as the file holds it now
    visit.UserIndex = at;
  }
  users.Close();
  return lookup;
}

}  // namespace vtr
