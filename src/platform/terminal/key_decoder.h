#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/terminal/keys.h"
#include "platform/terminal/terminal.h"

namespace vtr {

// How long a lone Esc waits for the rest of an escape sequence before it counts as the Esc key.
inline constexpr int kLoneEscapeMilliseconds = 50;

struct DecodedKeys {
  std::vector<Key> keys;
  size_t consumed =
      0;  // bytes of the input turned into keys (the rest may be an unfinished sequence)
  // The last byte consumed so far was a CR: pass it as `follows_cr` with the next bytes, so that a
  // LF or NUL arriving in a later read still belongs to that CR.
  bool after_cr = false;
  // The bytes ended inside a sequence too long to be any key (dropped as far as it had come):
  // pass it as `follows_overlong` with the next bytes, so that the rest of it is dropped too.
  bool inside_overlong = false;
};

// Turns the bytes a terminal sent into PC keys. `quiet_for_ms` is how long no byte has arrived
// after the last byte of `bytes`: an unfinished escape sequence is kept back until that reaches
// kLoneEscapeMilliseconds, and then a lone Esc becomes key 27, Esc O becomes Alt-O, and any other
// unfinished sequence is dropped as an ignored extended key. Pure: the same bytes, time and
// `follows_cr` give the same keys.
//
// Enter: CR LF and CR NUL are one CR, a lone LF is a CR. A CR is delivered at once (no wait for a
// LF that may follow); `follows_cr` says that the byte before `bytes` was that CR, so a LF or NUL
// at the start of `bytes` is dropped. Backspace arrives as 8 whether the terminal sends 8 or 127.
// A NUL on its own is dropped; every other byte is an ordinary key as it is.
//
// Escape sequences: CSI (Esc [) and SS3 (Esc O) sequences of xterm in normal and application
// cursor mode, VT100/VT220 and rxvt, the Linux console's Esc [ [ A..E for F1-F5, and the keys
// ANSI-BBS clients send (Esc [ K End, Esc [ V / U page up / down, Esc [ @ Insert, Esc O t F5).
// Modifier parameters (Esc [ 1 ; 5 A) give the plain key. Esc followed by a letter is the Alt key
// of that letter when `alt_keys` is set (a local keyboard); else (a caller's terminal, which has no
// Alt keys) it is key 27 and then the letter, however the bytes arrive, except that Esc O before
// the final byte of a key is that key (SS3). Esc followed by anything else is key 27 followed by
// that key (Esc and a digit typed quickly arrive in one read); Esc Esc is key 27, and the second
// Esc starts anew.
//
// A sequence longer than any key is dropped, with the rest of its parameter and intermediate bytes
// and its final byte; when a read ends inside it, the rest is dropped from the next read on.
DecodedKeys DecodeKeys(std::string_view bytes, int quiet_for_ms, bool follows_cr = false,
                       bool follows_overlong = false, bool alt_keys = true);

}  // namespace vtr
