/*
 * Finds or adds one caller in a single pass under one lock: length check, search, `start`, write,
 * sync, and last the visit's own copies. An exception from an earlier step therefore skips the
 * assignments to the visit here.
 */
#include "visit/own_user_file.h"

#include <array>
#include <span>

#include "platform/record_file.h"
#include "visit/record_search.h"

namespace vtr {

OwnUserLookup FindOrAddOwnUser(
    Visit& visit, const std::string& name,
    const std::function<BbsUserRecord(const std::optional<BbsUserRecord>&)>& start) {
  RecordFile users =
      RecordFile::Open(visit.files, visit.BbsFile(visit.setup.BbsUserPath), BbsUserRecord::kSize);
  OwnUserLookup lookup;
  {
    // Taken before the length is read, so that the length, the search and the place of an append
    // all describe the same file.
    RecordLock whole_file(users, 0, 0);
    lookup.bytes = users.ByteSize();
    if (lookup.bytes % BbsUserRecord::kSize != 0) {
      lookup.outcome = OwnUserLookup::Outcome::kCutShort;
      users.Close();
      return lookup;
    }
    NameSearch<BbsUserRecord> search = FindBbsUserNamed(users, name);
    BbsUserRecord user = start(search.record);
    std::optional<std::array<uint8_t, BbsUserRecord::kSize>> stored;
    if (search.record) stored = search.record->raw;
    lookup.outcome =
        search.record ? OwnUserLookup::Outcome::kFound : OwnUserLookup::Outcome::kAdded;
    // Without a record the search ended at the true end: nobody can append while the lock holds.
    users.Seek(search.index);
    // The second argument is the record's bytes as the search found them, empty for a new record.
    users.Write(Encode(user),
                stored ? std::span<const uint8_t>(*stored) : std::span<const uint8_t>());
    users.Sync();
    visit.user = user;
    visit.stored_user = user;  // as the file holds it now
    visit.UserIndex = search.index;
  }
  users.Close();
  return lookup;
}

}  // namespace vtr
