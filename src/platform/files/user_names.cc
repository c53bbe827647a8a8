/*
 * Translates between numeric user or group ids and their names through the system's account
 * database. The public lookups share two helpers that fill a buffer owned by the caller, so each
 * lookup copies what it needs before its buffer goes away. Id-to-name falls back to the number as
 * text, while name-to-id gives nothing when no entry matches.
 */
#include "platform/files/user_names.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace vtr {

namespace {

constexpr size_t kLookupBuffer = 16384;

// Nine digits at most: 999999999 fits a 32-bit id, so std::stoul in the callers cannot throw and
// the cast loses nothing. Empty or longer text does not count as a number.
bool AllDigits(const std::string& text) {
  return !text.empty() && text.size() <= 9 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The string fields of the returned entry point into `buffer`, which must outlive them and not be
// resized meanwhile. `uid` counts only when `name` is null.
std::optional<passwd> LookUpUser(uid_t uid, const char* name, std::vector<char>& buffer) {
  passwd entry{};
  passwd* found = nullptr;
  buffer.resize(kLookupBuffer);
  if (name != nullptr) {
    getpwnam_r(name, &entry, buffer.data(), buffer.size(), &found);
  } else {
    getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found);
  }
  if (found == nullptr) return std::nullopt;
  return entry;
}

std::optional<group> LookUpGroup(gid_t gid, const char* name, std::vector<char>& buffer) {
  group entry{};
  group* found = nullptr;
  buffer.resize(kLookupBuffer);
  if (name != nullptr) {
    getgrnam_r(name, &entry, buffer.data(), buffer.size(), &found);
  } else {
    getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found);
  }
  if (found == nullptr) return std::nullopt;
  return entry;
}

}  // namespace

std::string UserName(uid_t uid) {
  std::vector<char> buffer;
  std::optional<passwd> entry = LookUpUser(uid, nullptr, buffer);
  return entry ? std::string(entry->pw_name) : std::to_string(uid);
}

std::string GroupName(gid_t gid) {
  std::vector<char> buffer;
  std::optional<group> entry = LookUpGroup(gid, nullptr, buffer);
  return entry ? std::string(entry->gr_name) : std::to_string(gid);
}

std::optional<NamedUser> FindUser(const std::string& name) {
  std::vector<char> buffer;
  std::optional<passwd> entry;
  // Digits are looked up only as an id: "1000" does not find an account merely named 1000.
  if (AllDigits(name)) {
    entry = LookUpUser(uid_t(std::stoul(name)), nullptr, buffer);
  } else if (!name.empty()) {
    entry = LookUpUser(0, name.c_str(), buffer);
  }
  if (!entry) return std::nullopt;
  return NamedUser{entry->pw_uid, entry->pw_gid};
}

std::optional<gid_t> FindGroup(const std::string& name) {
  std::vector<char> buffer;
  std::optional<group> entry;
  if (AllDigits(name)) {
    entry = LookUpGroup(gid_t(std::stoul(name)), nullptr, buffer);
  } else if (!name.empty()) {
    entry = LookUpGroup(0, name.c_str(), buffer);
  }
  if (!entry) return std::nullopt;
  return entry->gr_gid;
}

std::string ProcessIdentity() {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  return UserName(uid) + ":" + GroupName(gid) + " (uid " + std::to_string(uid) + ", gid " +
         std::to_string(gid) + ")";
}

}  // namespace vtr
