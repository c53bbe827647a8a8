#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/process/result.h"

namespace vtr {

// What the byte stream to the terminal is made of: code page 437 bytes as they are (what BBS
// callers' terminals expect), or, for a modern local terminal, each glyph byte as its Unicode
// character in UTF-8.
enum class Charset { kCp437, kUtf8 };

// The environment variable both programs read: VANTORRA_UTF8.
inline constexpr const char* kUtf8Variable = "VANTORRA_UTF8";
// The flags both programs take for the character set.
inline constexpr const char* kUtf8Flag = "--utf8";
inline constexpr const char* kCp437Flag = "--cp437";

// What a setting such as VANTORRA_UTF8 chooses: "1", "on", "yes" or "true" UTF-8, "0", "off",
// "no" or "false" code page 437 (in any case, blanks around allowed); anything else, an empty
// value included, chooses nothing.
std::optional<Charset> CharsetOfSetting(std::string_view value);
// Fails for a setting that chooses nothing, with a line for standard error that names the
// variable and shows the value (cut, with control bytes shown as "?"); succeeds for a setting that
// chooses a character set, or an empty one (taken as unset).
Status CheckCharsetSetting(std::string_view variable, std::string_view value);

// The Unicode character that code page 437 shows for a byte, the glyphs of 0x00-0x1F and 0x7F
// included.
char32_t Cp437ToUnicode(uint8_t byte);
void AppendUtf8(char32_t character, std::string& out);

// Encodes the stream the ANSI driver interprets: escape sequences and the control codes the
// driver acts on pass unchanged, every other byte is a glyph. Keeps its place inside an escape
// sequence that is split across calls.
class StreamEncoder final {
 public:
  explicit StreamEncoder(Charset charset) : charset_(charset) {}
  void Encode(std::string_view bytes, std::string& out);

 private:
  enum class State { kText, kEscape, kSequence };
  Charset charset_;
  State state_ = State::kText;
  std::string sequence_;  // an escape sequence held back until it is complete (UTF-8 mode)
};

// How glyphs reach a terminal whose locale has this character set (nl_langinfo's CODESET).
Charset CharsetOfCodeset(std::string_view codeset);
// A local terminal's character set: VANTORRA_UTF8's `setting` when it says yes or no, otherwise
// the locale's `codeset`.
Charset ChooseLocalCharset(std::optional<std::string_view> setting, std::string_view codeset);

// Encodes bytes that are glyphs only (cells written straight to the screen).
void EncodeGlyphs(Charset charset, std::string_view bytes, std::string& out);

}  // namespace vtr
