#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace vtr {

// The system's users and groups as the SysOp names them: a name, or a number.

// The user's name; the number as text when the system knows no name for it.
std::string UserName(uid_t uid);
std::string GroupName(gid_t gid);

struct NamedUser {
  uid_t uid = 0;
  gid_t primary_gid = 0;
};
// The user of that name, or of that number when `name` is all digits; nothing when there is none.
std::optional<NamedUser> FindUser(const std::string& name);
// The same for a group.
std::optional<gid_t> FindGroup(const std::string& name);

// The user and group the program runs as (its effective ones): "nobody:nogroup (uid 65534, gid
// 65534)".
std::string ProcessIdentity();

}  // namespace vtr
