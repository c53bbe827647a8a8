/*
 * Reads the drop file a BBS writes for its caller and decides from it whether a typed name may be
 * used. ChooseNameCheck picks the file or a reason to refuse, ReadDropFile loads it, and
 * ParseDropFile recognises the format, fills a DropFileUser and then corrects it by the quirks of
 * the BBS package. HandedOverSocket works from the same corrected user to say how the caller is
 * connected. CallerMayUseName runs the name check from start to end and notes each refusal on the
 * visit and to the SysOp.
 */
#include "board/drop_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "board/drop_file_quirks.h"
#include "board/visit_log.h"
#include "common/text.h"
#include "door/door.h"

namespace vtr {

namespace {

// A drop file is a few hundred bytes; anything far larger is not one.
constexpr size_t kMaxDropFileSize = 64 * 1024;
// As many as the paths in SetupRecord.DropFilePath; ChooseNameCheck relies on it to keep its index
// inside that array.
constexpr size_t kDropFileNodes = 4;

constexpr uint32_t kSecondsPerMinute = 60;

// "12/24/70", "12-24-1970" and the like as "12-24-70"; empty for anything else.
std::string BirthdayText(std::string_view text) {
  // Splits at each "/" or "-" and gives up at the first part that is no number. "12/24/1970" gives
  // 12, 24 and 1970, and so "12-24-70".
  std::vector<uint32_t> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find_first_of("/-", start);
    // For the last part end is npos; the count is then larger than what is left, and substr stops
    // at the end of the text.
    std::optional<uint32_t> part = WholeNumber(text.substr(start, end - start));
    if (!part) return "";
    parts.push_back(*part);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Only the ranges are checked, not the calendar: 02-31 passes.
  if (parts.size() != 3 || parts[0] < 1 || parts[0] > 12 || parts[1] < 1 || parts[1] > 31) {
    return "";
  }
  return TwoDigits(int(parts[0])) + "-" + TwoDigits(int(parts[1])) + "-" +
         TwoDigits(int(parts[2] % 100));
}

// The one format the contents fit; when they fit several, the one the file name names.
Result<DropFileFormat> Recognise(const DropFileLines& lines, std::string_view file_name) {
  // All layouts are tried rather than stopping at the first fit, because the file name may decide
  // only between formats that the contents fit. A name that disagrees with a single fit is
  // ignored.
  std::vector<DropFileFormat> fitting;
  for (const DropFileLayout& layout : DropFileLayouts()) {
    if (layout.looks_like(lines)) fitting.push_back(layout.format);
  }
  if (fitting.size() == 1) return fitting.front();
  if (fitting.empty()) return Problem("is not a DORINFO1.DEF, DOOR.SYS or DOOR32.SYS drop file");
  std::optional<DropFileFormat> named = FormatNamedBy(file_name);
  for (DropFileFormat format : fitting) {
    // A file name that names no format leaves named empty, which equals no format, so the loop
    // finds nothing and the problem below is returned.
    if (named == format) return format;
  }
  return Problem("fits more than one drop file format, and its name does not say which");
}

// A whole number with an optional minus sign; nothing for anything else.
std::optional<int64_t> SignedNumber(std::string_view text) {
  const bool negative = text.starts_with('-');
  std::optional<uint32_t> value = WholeNumber(negative ? text.substr(1) : text);
  if (!value) return std::nullopt;
  // Widened to 64 bits before the minus is applied; negating the unsigned 32-bit value would wrap
  // round to a large positive number.
  return negative ? -int64_t(*value) : int64_t(*value);
}

// Reads the package's quirky lines as the package means them.
void ApplyQuirks(DropFileUser& user, const DropFileLines& lines) {
  // Needs user.package, user.format and the plainly parsed fields to be set already, since several
  // quirks correct a field in place. They are applied in the order QuirksOf lists them.
  for (const DropFileQuirk& quirk : QuirksOf(user.package, user.format)) {
    const std::string_view text = Line(lines, quirk.line);
    switch (quirk.kind) {
      case QuirkKind::kMinutesInSeconds:
        // The minutes field was filled with seconds: 5400 becomes 90. The division rounds down, so
        // 59 seconds leave 0 minutes.
        if (user.minutes_left) *user.minutes_left /= kSecondsPerMinute;
        break;
      case QuirkKind::kPlaceholderMinutes:
        if (text == quirk.value) {
          // The placeholder is no real time, so the number is dropped, and minutes_unknown records
          // that this was recognised as a placeholder.
          user.minutes_left.reset();
          user.minutes_unknown = true;
        }
        break;
      case QuirkKind::kMinutesFromSecondsLine:
        if (text != quirk.value) break;
        // The minutes line holds the marker value, so the time is taken from the seconds line
        // instead. If that line is no number either, the time is marked unknown.
        user.minutes_left = WholeNumber(Line(lines, kDoorSysSecondsLine));
        if (user.minutes_left) *user.minutes_left /= kSecondsPerMinute;
        user.minutes_unknown = !user.minutes_left;
        break;
      case QuirkKind::kPlaceholderBirthday:
        if (text == quirk.value) user.birthday.clear();
        break;
      case QuirkKind::kNumberFromZero: {
        // The line is read again because ParseDropFile has already turned a 0 into no number,
        // while here 0 is a real user: 0 becomes 1 and 41 becomes 42. The largest 32-bit value is
        // left out, as adding 1 would wrap it to 0.
        std::optional<uint32_t> from_zero = WholeNumber(text);
        user.user_number.reset();
        if (from_zero && *from_zero < UINT32_MAX) user.user_number = *from_zero + 1;
        break;
      }
      case QuirkKind::kNameOnLine10:
        if (!user.real_name.empty()) user.caller_name = user.real_name;
        break;
      case QuirkKind::kNamesNoUserApart:
        user.tells_users_apart = false;
        break;
      case QuirkKind::kRelaysStandardIo:
      case QuirkKind::kOwnHandleOfTheConnection:
        break;  // how the caller is connected: HandedOverSocket
    }
  }
}

bool HasQuirk(const DropFileUser& user, QuirkKind kind) {
  for (const DropFileQuirk& quirk : QuirksOf(user.package, user.format)) {
    if (quirk.kind == kind) return true;
  }
  return false;
}

}  // namespace

bool DropFileUser::Names(std::string_view typed) const {
  // A file may give only a handle, which leaves real_name empty; without this test an empty typed
  // name would match it. Both stored names are in upper case and the comparison is exact, so the
  // typed name must be in upper case too.
  if (typed.empty()) return false;
  return typed == real_name || (!handle.empty() && typed == handle);
}

Result<DropFileUser> ParseDropFile(std::string_view text, std::string_view file_name,
                                   BoardPackage folder) {
  DropFileLines lines = SplitLines(text);
  Result<DropFileFormat> recognised = Recognise(lines, file_name);
  if (!recognised.ok()) return Problem(recognised.problem());
  const DropFileFormat format = recognised.value();
  const NameLines& where = LayoutOf(format).names;
  size_t needed = std::max(
      {where.real_name, where.last_name, where.handle_required ? where.handle : size_t(0)});
  if (lines.size() < needed) return Problem("ends before its user's name");
  DropFileUser user;
  user.format = format;
  std::string real_name(Line(lines, where.real_name));
  if (where.last_name != 0) real_name += " " + std::string(Line(lines, where.last_name));
  // Trimmed after joining, so that an empty last name does not leave the joining blank at the end.
  user.real_name = UpperCase(Trim(real_name));
  user.handle = UpperCase(Line(lines, where.handle));
  if (format == DropFileFormat::kDoor32Sys) {  // line 1 is a number, or it is not DOOR32.SYS
    user.connection_type = WholeNumber(Line(lines, 1)).value_or(0);
    user.handle_line = std::string(Line(lines, 2));
  }
  // One of the two names is enough.
  if (user.real_name.empty() && user.handle.empty()) return Problem("names no user");
  const CallerLines& caller = LayoutOf(format).caller;
  user.security_level = WholeNumber(Line(lines, caller.security_level));
  user.minutes_left = WholeNumber(Line(lines, caller.minutes_left));
  if (caller.software != 0) user.software = std::string(Line(lines, caller.software));
  std::string_view speed = Line(lines, caller.line_speed);
  // Only the part before the first blank is read: "38400 BPS" gives 38400.
  user.line_speed = WholeNumber(speed.substr(0, speed.find(' ')));
  if (caller.birthday != 0) user.birthday = BirthdayText(Line(lines, caller.birthday));
  if (caller.user_number != 0) {
    user.user_number = WholeNumber(Line(lines, caller.user_number));
    // 0 stands for no number, unless the package counts from zero, which ApplyQuirks settles from
    // the line itself.
    if (user.user_number == 0u) user.user_number.reset();
  }
  // The name has to be set before the quirks, one of which may replace it, and the package has to
  // be known before them, because it selects which quirks apply.
  user.caller_name = user.KnownName();
  user.package = RecognisePackage(format, lines, folder);
  ApplyQuirks(user, lines);
  return user;
}

SocketHandover HandedOverSocket(const DropFileUser& user) {
  using Kind = SocketHandover::Kind;
  constexpr uint32_t kTelnetConnection = 2;
  // Each of these alone leaves the caller on standard input and output: another format, a
  // connection type other than 2, a package that relays standard input and output, or no handle
  // line.
  if (user.format != DropFileFormat::kDoor32Sys || user.connection_type != kTelnetConnection ||
      HasQuirk(user, QuirkKind::kRelaysStandardIo) || user.handle_line.empty()) {
    return {};
  }
  std::optional<int64_t> handle = SignedNumber(user.handle_line);
  if (!handle) return {Kind::kNoNumber};
  // A BBS that serves the caller on standard input and output may name one of them as the handle.
  if (*handle < 0 || *handle == 0 || *handle == 1) return {};
  // The last field tells TakeHandedOverSocket to stay silent when the handle turns out unusable,
  // because with this package it may belong to the BBS itself.
  return {Kind::kSocket, *handle, HasQuirk(user, QuirkKind::kOwnHandleOfTheConnection)};
}

Result<DropFileUser> ReadDropFile(FileSystem& files, const std::filesystem::path& path,
                                  BoardPackage folder) {
  FileSystem::Opened opened = files.Open(path, OpenMode::kRead);
  if (!opened.file) return Problem("cannot be opened");
  // One byte more than the limit shows whether a file goes past it: 65536 bytes are accepted, and
  // a read that fills all 65537 means the file is too large.
  std::vector<uint8_t> bytes(kMaxDropFileSize + 1);
  IoResult read = ReadFully(*opened.file, 0, bytes);
  opened.file->Close();  // read only: nothing can be lost on closing
  if (read.error != 0) return Problem("cannot be read");
  if (read.bytes > kMaxDropFileSize) return Problem("is far larger than any drop file");
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), read.bytes);
  return ParseDropFile(text, path.filename().string(), folder);
}

bool DropFileUser::OnSlowLine() const {
  // An absent speed or a speed of 0 does not count as slow.
  return line_speed && *line_speed > 0 && *line_speed <= kSlowLineSpeed;
}

void SuitTheLine(const Visit& visit, const DropFileUser& user) {
  // Nothing is switched back on a faster line, so a compact stream already chosen stays.
  if (user.OnSlowLine()) visit.door.console.UseCompactStream();
}

NameCheck ChooseNameCheck(const Visit& visit) {
  return ChooseNameCheck(visit.arguments, visit.setup.DropFilePath, visit.dir);
}

NameCheck ChooseNameCheck(const DoorArguments& arguments,
                          const std::array<std::string, 4>& drop_file_paths,
                          const std::filesystem::path& dir) {
  using Kind = NameCheck::Kind;
  // A path on the command line goes before the paths in SETUP.VTR. An empty one refuses every name
  // rather than falling back on them.
  if (const std::optional<std::string>& given = arguments.drop_file) {
    if (given->empty()) return {Kind::kRefuseEveryName, {}, "the drop file argument is empty"};
    return {Kind::kDropFile, BoardPath(dir, *given), ""};
  }
  std::optional<uint32_t> node = WholeNumber(arguments.node);
  // The range is tested before the subtraction below: node 0 would wrap to a huge index, and node
  // 5 would read past the four paths.
  if (node && *node >= 1 && *node <= kDropFileNodes) {
    std::string_view path = Trim(drop_file_paths[*node - 1]);
    if (!path.empty()) return {Kind::kDropFile, BoardPath(dir, std::string(path)), ""};
  }
  // Reached when this node has no path of its own. If another node has one, names are meant to be
  // checked here, so the visit is refused with a reason; with no path at all there is no file to
  // check against.
  bool board_has_drop_files = false;
  for (const std::string& path : drop_file_paths) {
    if (!Trim(path).empty()) board_has_drop_files = true;
  }
  if (!board_has_drop_files) return {};
  std::string node_text =
      node ? "node " + std::to_string(*node) : "the node argument \"" + arguments.node + "\"";
  return {Kind::kRefuseEveryName,
          {},
          "SETUP.VTR names drop files, but none for " + node_text +
              " (nodes 1-4 only), and the command line gives none"};
}

void NoteRefusal(Visit& visit, const std::string& reason) {
  // The bare reason is kept with the visit; the SysOp's report adds that the visit is refused.
  visit.account.refusal = reason;
  ReportToSysop(visit.door, reason + ": the visit is refused");
}

bool CallerMayUseName(Visit& visit, std::string_view name) {
  NameCheck check = ChooseNameCheck(visit);
  switch (check.kind) {
    case NameCheck::Kind::kTrustTypedName:
      return true;
    case NameCheck::Kind::kRefuseEveryName:
      NoteRefusal(visit, check.reason);
      return false;
    case NameCheck::Kind::kDropFile:
      break;
  }
  // The file is read afresh on each call, and one that cannot be read or understood refuses the
  // name instead of letting it through.
  Result<DropFileUser> reading = ReadDropFile(visit.files, check.drop_file);
  if (!reading.ok()) {
    NoteRefusal(visit, "the drop file " + check.drop_file.string() + " " + reading.problem());
    return false;
  }
  // Done before the names are compared, so a caller on a slow line gets the compact stream even
  // when the name is refused.
  SuitTheLine(visit, reading.value());
  if (reading.value().Names(name)) return true;
  NoteRefusal(visit, "the name " + QuotedName(name) + " is not the user of the drop file " +
                         check.drop_file.string());
  return false;
}

}  // namespace vtr
