#pragma once

#include <cstdint>
#include <string>

namespace vtr::testing {

// A Synchronet caller as Synchronet keeps them: the minute bank, the permanent credits and the
// day's free credits (in bytes).
struct SynchronetUser {
  uint64_t min = 0;
  uint64_t cdt = 0;
  uint64_t freecdt = 0;
  uint64_t Credits() const { return cdt + freecdt; }
};

// MODUSER.DAT applied as Synchronet's reader applies it (SynchronetBBS/sbbs
// src/sbbs3/xtrn_sec.cpp, sbbs_t::moduserdat): line 1 (atol) a credit adjustment, a positive one
// always to the permanent credits, a negative one through subtract_cdt (the free credits first);
// line 9 a minute adjustment of the minute bank; each subtraction stopping at 0 (adjustuserval
// and subtract_cdt in src/sbbs3/userdat.c). False when one of lines 2-8 (the level, the flags and
// the like) is not blank: the door never changes those.
bool ApplyModUser(SynchronetUser& user, const std::string& text);

}  // namespace vtr::testing
