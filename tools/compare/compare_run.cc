/*
 * Plays scripted visits against two sets of built programs and reports where their streams, exit
 * codes and door folders part. PlayOnSide does the playing for one side and leaves a SideResult,
 * which the comparing and printing functions only read. Both sides use the same play folder, so
 * they have to run one after the other, and what a side left is moved away before the next one
 * starts. A visit that did not play to its end on both sides is reported as refused and stays out
 * of the stream and file counts. ShowVisits uses the same playing step for a single side and
 * prints screens instead of comparing.
 */
#include "compare/compare_run.h"

#include <fstream>
#include <optional>

#include "compare/differences.h"
#include "compare/visit_player.h"

namespace vtr::compare {
namespace {

namespace fs = std::filesystem;

struct Side {
  const char* label;
  fs::path programs;
};

// What one side left of a visit: a played run per session (up to the first that did not play
// as scripted) and the door folder.
struct SideResult {
  std::vector<PlayedVisit> sessions;
  // CompareBuilds and ShowVisits tell success by this text alone, so a failure has to leave it
  // non-empty.
  std::string refusal;  // why the visit did not play as scripted; empty when it did
  fs::path door_folder;
};

// Makes a single folder name of a visit's name: "new player/day 2" becomes "new-player-day-2".
// Names should still differ after this, because PlayOnSide clears the folder before it fills it.
std::string FolderName(const std::string& visit_name) {
  std::string name;
  for (char c : visit_name) name += (c == ' ' || c == '/') ? '-' : c;
  return name;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Starts from the settings of vantorra-init, so the clock library, the start time and the seed are
// the same for each session of the visit. Only the program, its arguments and its folder are
// replaced.
PlayerSettings SessionSettings(const Session& session, const PlayerSettings& init,
                               const fs::path& programs, const fs::path& door) {
  PlayerSettings settings = init;
  const bool is_door = session.program == Program::kDoor;
  settings.program = programs / (is_door ? "vantorra" : "vantorra-setup");
  settings.arguments = is_door ? std::vector<std::string>{"1"} : std::vector<std::string>{};
  settings.folder = door;
  return settings;
}

// Makes a fresh door folder with the side's own vantorra-init --demo, always at the same path,
// plays the sessions there, then keeps the folder and the streams under the side's name.
SideResult PlayOnSide(const ScriptedVisit& visit, const Side& side,
                      const CompareSettings& settings) {
  // Absolute, because the door's path is handed to vantorra-init as an argument and must not
  // depend on the folder that program runs in. With one path for both sides, a path that turns up
  // in a stream or file is not itself a difference.
  const fs::path play = fs::absolute(settings.runs / "play");
  const fs::path door = play / "door";
  const fs::path kept = settings.runs / side.label / FolderName(visit.name);
  // Both folders may hold an earlier run. Old streams would otherwise stay beside the new ones,
  // and the rename at the end cannot replace a folder that has something in it.
  fs::remove_all(play);
  fs::remove_all(kept);
  fs::create_directories(play);
  fs::create_directories(kept);

  SideResult result;
  PlayerSettings init{.program = side.programs / "vantorra-init",
                      .arguments = {"--demo", door.string()},
                      .folder = play,
                      .clock_library = settings.clock_library,
                      .start_seconds = settings.start_seconds,
                      .seed = settings.seed};
  int init_code = RunProgram(init, kept / "init.log");
  // On this way out there are no sessions and door_folder is empty, so the result may be printed
  // as a refusal but not given to CompareVisit. The play folder stays until the next call clears
  // it.
  if (init_code != 0) {
    result.refusal = "vantorra-init --demo ended with " + std::to_string(init_code) + " (see " +
                     (kept / "init.log").string() + ")";
    return result;
  }
  for (const Session& session : visit.sessions) {
    PlayedVisit played =
        PlayVisit(session.steps, SessionSettings(session, init, side.programs, door));
    // Taken before the session is added, so the first one is number 1 and its stream goes to
    // stream-1.ans.
    const size_t number = result.sessions.size() + 1;
    WriteBytes(kept / ("stream-" + std::to_string(number) + ".ans"), played.stream);
    if (!played.refusal.empty()) {
      result.refusal = "session " + std::to_string(number) + ", " + played.refusal;
    }
    // A refused session is kept too, since PrintRefusal shows its last screen. The move comes
    // after the last use of played; from here on only the result is looked at.
    result.sessions.push_back(std::move(played));
    if (!result.refusal.empty()) break;
  }
  result.door_folder = kept / "door";
  // Moving the folder works as a plain rename because both paths lie below settings.runs. It also
  // frees the play path for the other side.
  fs::rename(door, result.door_folder);
  fs::remove_all(play);
  return result;
}

void PrintRefusal(const ScriptedVisit& visit, const Side& side, const SideResult& result,
                  std::ostream& out) {
  out << "visit \"" << visit.name << "\" did not play as scripted on " << side.label << ": "
      << result.refusal << "\n";
  // Without sessions it was vantorra-init that failed, and there is no screen to show.
  if (result.sessions.empty()) return;
  out << "  what the terminal showed last:\n";
  for (const std::string& row : ScreenRows(result.sessions.back().stream)) {
    out << "    |" << row << "|\n";
  }
}

struct Tally {
  size_t streams = 0;
  size_t files = 0;
  size_t streams_differing = 0;
  size_t files_differing = 0;
  size_t refused = 0;
};

// The first difference of one session's streams and exit codes; empty when they are the same.
std::string CompareSession(const PlayedVisit& base, const PlayedVisit& work) {
  std::string report;
  if (std::optional<size_t> offset = FirstDifference(base.stream, work.stream)) {
    report = DescribeStreamDifference(base.stream, work.stream, *offset);
  }
  if (base.exit_code != work.exit_code) {
    report += "  exit code: base " + std::to_string(base.exit_code) + ", work " +
              std::to_string(work.exit_code) + "\n";
  }
  return report;
}

void CompareVisit(const ScriptedVisit& visit, const SideResult& base, const SideResult& work,
                  Tally& tally, std::ostream& out) {
  std::vector<std::string> stream_reports;
  size_t bytes = 0;
  // Indexing the work side by the base side's count relies on both having played the whole visit.
  // CompareBuilds sees to that by calling this only when neither side refused.
  for (size_t i = 0; i < base.sessions.size(); ++i) {
    ++tally.streams;
    // The base side's bytes are enough, as the sum is printed only when the streams are identical.
    bytes += base.sessions[i].stream.size();
    std::string report = CompareSession(base.sessions[i], work.sessions[i]);
    if (report.empty()) continue;
    ++tally.streams_differing;
    stream_reports.push_back(" the caller's stream of session " + std::to_string(i + 1) + ":\n" +
                             report);
  }
  FolderComparison folders = CompareFolders(base.door_folder, work.door_folder);
  tally.files += folders.files;
  tally.files_differing += folders.differences.size();
  if (stream_reports.empty() && folders.differences.empty()) {
    out << "visit \"" << visit.name << "\": identical (" << base.sessions.size()
        << (base.sessions.size() == 1 ? " stream, " : " streams, ") << bytes << " bytes, "
        << folders.files << " files)\n";
  } else {
    out << "visit \"" << visit.name << "\": differs\n";
    for (const std::string& report : stream_reports) out << report;
    for (const std::string& difference : folders.differences) out << " file" << difference;
  }
  for (const std::string& left_out : folders.not_compared) {
    out << "  not compared: " << left_out << "\n";
  }
}

// Where one side stopped playing, the first difference of what both sides played tells why.
void PrintDifferenceBeforeRefusal(const SideResult& base, const SideResult& work,
                                  std::ostream& out) {
  // Goes as far as both sides have sessions: with three on base and one on work, only session 1 is
  // compared. Exit codes are left out here, and nothing is printed when the shared streams agree.
  for (size_t i = 0; i < base.sessions.size() && i < work.sessions.size(); ++i) {
    const std::string& base_stream = base.sessions[i].stream;
    const std::string& work_stream = work.sessions[i].stream;
    if (std::optional<size_t> offset = FirstDifference(base_stream, work_stream)) {
      out << " the caller's stream of session " << i + 1 << " before that:\n"
          << DescribeStreamDifference(base_stream, work_stream, *offset);
      return;
    }
  }
}

std::string Plural(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

int CompareBuilds(const std::vector<ScriptedVisit>& visits, const CompareSettings& settings,
                  std::ostream& out) {
  const Side base{"base", settings.base_programs};
  const Side work{"work", settings.work_programs};
  Tally tally;
  for (const ScriptedVisit& visit : visits) {
    SideResult on_base = PlayOnSide(visit, base, settings);
    SideResult on_work = PlayOnSide(visit, work, settings);
    bool refused = false;
    // The pairs hold pointers, so the results with their streams are not copied. Both sides are
    // looked at before the visit is given up, so a visit refused on both prints two refusals but
    // counts once.
    for (const auto& [side, result] : {std::pair{&base, &on_base}, std::pair{&work, &on_work}}) {
      if (result->refusal.empty()) continue;
      PrintRefusal(visit, *side, *result, out);
      refused = true;
    }
    if (refused) {
      ++tally.refused;
      PrintDifferenceBeforeRefusal(on_base, on_work, out);
      continue;
    }
    CompareVisit(visit, on_base, on_work, tally, out);
  }
  std::string summary = Plural(tally.streams, "stream", "streams") + ", " +
                        Plural(tally.files, "file", "files") + ": ";
  // A refusal outranks differences in the summary, since the counts then do not cover the whole
  // set of visits. One differing stream and two differing files read "1 stream and 2 files differ"
  // when nothing was refused.
  if (tally.refused > 0) {
    summary += "refused, " + Plural(tally.refused, "visit", "visits") + " did not play as scripted";
  } else if (tally.streams_differing + tally.files_differing == 0) {
    summary += "identical";
  } else {
    summary += Plural(tally.streams_differing, "stream", "streams") + " and " +
               Plural(tally.files_differing, "file", "files") + " differ";
  }
  out << summary << "\n";
  return tally.refused == 0 && tally.streams_differing + tally.files_differing == 0 ? 0 : 1;
}

int ShowVisits(const std::vector<ScriptedVisit>& visits, const CompareSettings& settings,
               std::ostream& out) {
  const Side work{"work", settings.work_programs};
  int code = 0;
  for (const ScriptedVisit& visit : visits) {
    SideResult result = PlayOnSide(visit, work, settings);
    for (size_t number = 0; number < result.sessions.size(); ++number) {
      const PlayedVisit& played = result.sessions[number];
      const std::vector<Step>& steps = visit.sessions[number].steps;
      // Bounded by the keys that were sent, not by the scripted steps, as a refused session may
      // have stopped early.
      for (size_t step = 0; step < played.key_offsets.size(); ++step) {
        out << "visit \"" << visit.name << "\", session " << number + 1 << ", step " << step + 1
            << ": the screen when keys \"" << EscapedBytes(steps[step].keys) << "\" went\n";
        // The offset is how much of the stream had come when the keys went, so replaying just that
        // part gives the screen the keys answered.
        std::string_view shown =
            std::string_view(played.stream).substr(0, played.key_offsets[step]);
        for (const std::string& row : ScreenRows(shown)) out << "    |" << row << "|\n";
      }
      out << "visit \"" << visit.name << "\", session " << number + 1 << " ended with exit code "
          << played.exit_code << "\n";
      for (const std::string& row : ScreenRows(played.stream)) out << "    |" << row << "|\n";
    }
    // A refusal sets the exit code but does not stop the loop; the remaining visits are still
    // shown.
    if (!result.refusal.empty()) {
      PrintRefusal(visit, work, result, out);
      code = 1;
    }
  }
  return code;
}

}  // namespace vtr::compare
