#pragma once

#include <memory>
#include <optional>

#include "common/bbs_records.h"
#include "common/records.h"

namespace vtr {

class Journal;  // store/journal.h

// The visit's records as this node last read them from their files or wrote them there, so that
// a write-back can tell what other nodes changed in them since, and the journal its commits go
// through (store/commit.h).
struct StoredCopies {
  StoredCopies() = default;
  // Not copyable, so neither is a visit: a copy would share the journal and the gambler's claim.
  StoredCopies(const StoredCopies&) = delete;
  StoredCopies& operator=(const StoredCopies&) = delete;
  StoredCopies(StoredCopies&&) = default;
  StoredCopies& operator=(StoredCopies&&) = default;

  // The gambler record as in GAMBLERS.VTR; nothing before the login.
  std::optional<GamblerRecord> gambler;
  // The BBS user record as in the user file.
  std::optional<BbsUserRecord> user;
  // The door folder's journal, with the gambler's claim once identified; opened on first use
  // (store/commit.h). The journal belongs to the store, which stands on the visit, so the visit
  // may not include its header. A shared_ptr, not a unique_ptr: a unique_ptr needs the whole
  // class wherever a visit is destroyed, a shared_ptr binds its deleter where the journal is
  // opened, so the declaration above is enough here. The visit alone holds it (see above): the
  // journal closes, and its locks go, when the visit ends.
  std::shared_ptr<Journal> journal;
};

}  // namespace vtr
