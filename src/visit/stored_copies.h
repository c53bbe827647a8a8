#pragma once

#include <memory>
#include <optional>

#include "common/bbs_records.h"
#include "common/records.h"

namespace vtr {

class Journal;

// The visit's records as this node last read them from their files or wrote them there, so that
// a write-back can tell what other nodes changed in them since, and the journal its commits go
// through (visit/commit.h).
struct StoredCopies {
  // The gambler record as in GAMBLERS.VTR; nothing before the login.
  std::optional<GamblerRecord> gambler;
  // The BBS user record as in the user file.
  std::optional<BbsUserRecord> user;
  // The door folder's journal, with the gambler's claim once identified; opened on first use
  // (visit/commit.h). A shared_ptr, not a unique_ptr: a unique_ptr needs the whole Journal class
  // wherever a visit is destroyed, a shared_ptr binds its deleter where the journal is opened.
  // So the visit's header needs only the declaration above and does not depend on the journal's,
  // which can live in a layer of its own. The visit alone holds it: it is never copied, so the
  // journal closes (and its locks go) when the visit ends, as before.
  std::shared_ptr<Journal> journal;
};

}  // namespace vtr
