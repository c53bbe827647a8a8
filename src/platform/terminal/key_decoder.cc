#include "platform/terminal/key_decoder.h"

#include <array>
#include <optional>

namespace vtr {
namespace {

using key::kBackspace;
using key::kDelete;
using key::kEnter;
using key::kEscape;
using key::kLineFeed;
using key::kNul;
constexpr Key kEscapeKey{static_cast<uint8_t>(kEscape), 0};
// A sequence that runs on longer than this is no key a terminal sends.
constexpr size_t kLongestSequence = 32;

Key Extended(uint8_t scan) { return Key{0, scan}; }
Key Ignored() { return Extended(scan_code::kIgnored); }

bool IsParameter(char c) { return c >= 0x30 && c <= 0x3f; }
bool IsIntermediate(char c) { return c >= 0x20 && c <= 0x2f; }
bool IsFinal(char c) { return c >= 0x40 && c <= 0x7e; }
bool IsPrintable(char c) { return c >= 0x20 && c <= 0x7e; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// PC scan codes of the letter keys, A to Z.
constexpr std::array<uint8_t, 26> kLetterScanCodes = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                      36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                      31, 20, 22, 47, 17, 45, 21, 44};

// Only a letter after Esc makes an Alt key: Esc and a digit typed quickly are two keys.
std::optional<Key> AltKey(char c) {
  if (c >= 'a' && c <= 'z') return Extended(kLetterScanCodes[c - 'a']);
  if (c >= 'A' && c <= 'Z') return Extended(kLetterScanCodes[c - 'A']);
  return std::nullopt;
}

// The key of a VT220-style "Esc [ n ~" sequence (rxvt ends shifted keys with $, ^ or @ instead).
Key TildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return Extended(scan_code::kHome);
    case 2:
      return Extended(scan_code::kInsert);
    case 3:
      return Extended(scan_code::kDelete);
    case 4:
    case 8:
      return Extended(scan_code::kEnd);
    case 5:
      return Extended(scan_code::kPageUp);
    case 6:
      return Extended(scan_code::kPageDown);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return Extended(scan_code::kF1 + (number - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return Extended(scan_code::kF1 + 5 + (number - 17));
    case 23:
      return Extended(scan_code::kF11);
    case 24:
      return Extended(scan_code::kF12);
    default:
      return Ignored();
  }
}

// The key of a sequence ending in a letter: cursor keys and the like, from CSI or SS3.
Key LetterKey(char final) {
  switch (final) {
    case 'A':
    case 'a':  // rxvt: shifted (CSI) or control (SS3) arrows
      return Extended(scan_code::kUp);
    case 'B':
    case 'b':
      return Extended(scan_code::kDown);
    case 'C':
    case 'c':
      return Extended(scan_code::kRight);
    case 'D':
    case 'd':
      return Extended(scan_code::kLeft);
    case 'H':
      return Extended(scan_code::kHome);
    case 'F':
      return Extended(scan_code::kEnd);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return Extended(scan_code::kF1 + (final - 'P'));
    case 'Z':
      return Extended(scan_code::kShiftTab);
    default:
      return Ignored();
  }
}

// Keys that only ANSI-BBS clients send as CSI sequences.
Key BbsCsiKey(char final) {
  switch (final) {
    case 'K':
      return Extended(scan_code::kEnd);
    case 'V':
      return Extended(scan_code::kPageUp);
    case 'U':
      return Extended(scan_code::kPageDown);
    case '@':
      return Extended(scan_code::kInsert);
    default:
      return LetterKey(final);
  }
}

// The first number of a parameter string ("1;5" gives 1); nothing when the string has none.
std::optional<int> FirstNumber(std::string_view parameters) {
  if (parameters.empty() || !IsDigit(parameters[0])) return std::nullopt;
  int number = 0;
  for (char c : parameters) {
    if (!IsDigit(c)) break;
    number = number * 10 + (c - '0');
    if (number > 1000) return 1000;  // no key has such a number
  }
  return number;
}

Key CsiKey(std::string_view parameters, char final) {
  std::optional<int> first = FirstNumber(parameters);
  if (final == '~' || ((final == '^' || final == '$' || final == '@') && first)) {
    return first ? TildeKey(*first) : Ignored();
  }
  // A key with modifiers carries 1 as its first number ("Esc [ 1 ; 5 A"); other numbers belong
  // to reports (the cursor position "Esc [ 25 ; 80 R"), not to keys.
  if (!parameters.empty() && first != 1) return Ignored();
  return BbsCsiKey(final);
}

Key Ss3Key(char final) {
  if (final == 't') return Extended(scan_code::kF1 + 4);  // SyncTERM's F5
  return LetterKey(final);
}

// The outcome of decoding at one position: a key of `length` bytes, or no key (dropped bytes).
struct Piece {
  std::optional<Key> key;
  size_t length = 0;
  bool runs_on = false;  // an overlong sequence whose final byte has not arrived yet
};

// How the bytes after an Esc are read: whether the keyboard has Alt keys, and whether no byte
// has come for the time an escape sequence may take.
struct EscapeReading {
  bool quiet = false;
  bool alt_keys = true;
};

// Esc and the letter after it: one Alt key, or the Esc key on its own (the letter follows).
Piece EscapeAndLetter(char letter, EscapeReading reading) {
  if (reading.alt_keys) return Piece{AltKey(letter), 2};
  return Piece{kEscapeKey, 1};
}

// An escape sequence that is not complete in the bytes: nothing yet, or its time-out meaning.
std::optional<Piece> Unfinished(std::string_view rest, EscapeReading reading) {
  if (!reading.quiet) return std::nullopt;
  if (rest.size() == 1) return Piece{kEscapeKey, 1};
  if (rest.size() == 2 && rest[1] == 'O') return EscapeAndLetter('O', reading);
  // Without Alt keys the bytes after Esc O are keys of their own, as after any other letter.
  if (!reading.alt_keys && rest[1] == 'O') return Piece{kEscapeKey, 1};
  return Piece{Ignored(), rest.size()};
}

// The end of an overlong sequence's run of parameter and intermediate bytes and its final byte,
// from `i` on; `runs_on` when the bytes end before the final byte.
size_t SkipOverlongRest(std::string_view bytes, size_t i, bool& runs_on) {
  while (i < bytes.size() && (IsParameter(bytes[i]) || IsIntermediate(bytes[i]))) ++i;
  runs_on = i >= bytes.size();
  if (i < bytes.size() && IsFinal(bytes[i])) ++i;
  return i;
}

// A sequence that runs on past any key's length: dropped with the rest of its run of parameter
// and intermediate bytes and its final byte, as far as they have arrived.
Piece Overlong(std::string_view rest, size_t i) {
  Piece piece{Ignored(), 0};
  piece.length = SkipOverlongRest(rest, i, piece.runs_on);
  return piece;
}

// Esc [ ...: `rest` starts at the Esc.
std::optional<Piece> DecodeCsi(std::string_view rest, EscapeReading reading) {
  size_t i = 2;
  if (i < rest.size() && rest[i] == '[') {  // the Linux console's F1-F5: Esc [ [ A..E
    if (i + 1 >= rest.size()) return Unfinished(rest, reading);
    char final = rest[i + 1];
    if (final >= 'A' && final <= 'E') return Piece{Extended(scan_code::kF1 + (final - 'A')), 4};
    return Piece{Ignored(), IsPrintable(final) ? size_t{4} : size_t{3}};
  }
  while (i < rest.size() && i < kLongestSequence && IsParameter(rest[i])) ++i;
  size_t parameters_end = i;
  // rxvt ends shifted keys with '$' ("Esc [ 2 $"), which is otherwise an intermediate byte.
  bool rxvt_shifted = i < rest.size() && rest[i] == '$' && parameters_end > 2;
  if (!rxvt_shifted) {
    while (i < rest.size() && i < kLongestSequence && IsIntermediate(rest[i])) ++i;
  }
  if (i >= kLongestSequence) return Overlong(rest, i);
  if (i >= rest.size()) return Unfinished(rest, reading);
  char final = rest[i];
  if (!IsFinal(final) && !rxvt_shifted) {
    return Piece{Ignored(), i};  // broken off by a byte that is no part of it: that byte is a key
  }
  if (i > parameters_end) return Piece{Ignored(), i + 1};  // intermediates: no key
  return Piece{CsiKey(rest.substr(2, parameters_end - 2), final), i + 1};
}

// Esc O ...: `rest` starts at the Esc.
std::optional<Piece> DecodeSs3(std::string_view rest, EscapeReading reading) {
  size_t i = 2;
  while (i < rest.size() && i < kLongestSequence && IsDigit(rest[i])) ++i;  // old modifiers
  if (i >= kLongestSequence) return Overlong(rest, i);
  if (i >= rest.size()) return Unfinished(rest, reading);
  if (!IsFinal(rest[i])) {
    // Alt-O followed by some other key, or a broken sequence.
    if (i == 2) return EscapeAndLetter('O', reading);
    return Piece{Ignored(), i};
  }
  return Piece{Ss3Key(rest[i]), i + 1};
}

// `rest` starts at an Esc.
std::optional<Piece> DecodeEscape(std::string_view rest, EscapeReading reading) {
  if (rest.size() < 2) return Unfinished(rest, reading);
  char next = rest[1];
  if (next == '[') return DecodeCsi(rest, reading);
  if (next == 'O') return DecodeSs3(rest, reading);
  if (AltKey(next)) return EscapeAndLetter(next, reading);
  // Esc followed by anything else (Esc, a digit, a blank, a control character): the Esc key, and
  // the next byte on its own.
  return Piece{kEscapeKey, 1};
}

}  // namespace

DecodedKeys DecodeKeys(std::string_view bytes, int quiet_for_ms, bool follows_cr,
                       bool follows_overlong, bool alt_keys) {
  const bool quiet = quiet_for_ms >= kLoneEscapeMilliseconds;
  const EscapeReading reading{quiet, alt_keys};
  DecodedKeys result;
  result.after_cr = follows_cr;
  size_t i = 0;
  if (follows_overlong) {
    i = SkipOverlongRest(bytes, 0, result.inside_overlong);
    result.inside_overlong = result.inside_overlong && !quiet;
  }
  while (i < bytes.size()) {
    char c = bytes[i];
    if (c == kEscape) {
      std::optional<Piece> piece = DecodeEscape(bytes.substr(i), reading);
      if (!piece) break;  // wait for the rest of the sequence
      if (piece->key) result.keys.push_back(*piece->key);
      i += piece->length;
      result.after_cr = false;
      result.inside_overlong = piece->runs_on && !quiet;
      continue;
    }
    bool belongs_to_cr = result.after_cr && (c == kLineFeed || c == kNul);
    result.after_cr = c == kEnter;
    ++i;
    if (belongs_to_cr || c == kNul) continue;
    if (c == kLineFeed) c = kEnter;
    if (c == kDelete) c = kBackspace;
    result.keys.push_back(Key{static_cast<uint8_t>(c), 0});
  }
  result.consumed = i;
  return result;
}

}  // namespace vtr
