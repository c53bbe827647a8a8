#include "init/board_recipes.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace vtr {

namespace {

using Path = std::filesystem::path;
using Field = std::pair<std::string_view, std::string>;

// "  Label    value" lines, the values in one column.
std::string FieldLines(std::initializer_list<Field> fields) {
  size_t width = 0;
  for (const Field& field : fields) width = std::max(width, field.first.size());
  std::string lines;
  for (const Field& field : fields) {
    lines += "  " + std::string(field.first);
    lines.append(width - field.first.size() + 2, ' ');
    lines += field.second + "\n";
  }
  return lines;
}

// A note when a command line is longer than the package's field takes.
std::string LengthNote(std::string_view package, const std::string& command, size_t longest) {
  if (command.size() <= longest) return {};
  return "Note: this command line is " + std::to_string(command.size()) + " characters and " +
         std::string(package) + " takes " + std::to_string(longest) +
         ":\nput the door folder or the programs under a shorter path.\n";
}

// Synchronet's SCFG, by its labels (SynchronetBBS/sbbs src/sbbs3/scfg/scfgxtrn.c, xtrn_cfg and
// choose_io_method: "Start-up Directory", "Command Line", "Multiple Concurrent Users", "Native
// Executable", "I/O Method" with "Standard", "Use Shell or New Context", "Modify User Data" whose
// prompt is "Program Can Modify User Data", "BBS Drop File Type" listing DOOR32.SYS under
// "Mystic", "Place Drop File In"). Specifiers from src/sbbs3/xtrn.cpp, sbbs_t::cmdstr: %# the node
// number, %f the drop file's path (quoted when it holds a space), %M the user's minutes (the
// minute bank), %$ the user's available credits. Standard I/O sends the program's standard error
// to Synchronet's log (xtrn.cpp reads its err_pipe into lprintf), never to the caller, so the door
// runs without the wrapper. LEN_CMD is 63 in src/sbbs3/sbbsdefs.h.
std::string SynchronetRecipe(const Path& door_folder, const Path& programs) {
  const std::string command =
      (programs / "vantorra").string() + " %# %f --minute-bank %M --credits %$";
  return "Synchronet: in SCFG, External Programs > Online Programs (Doors) > a section, add a\n"
         "program and set:\n\n" +
         FieldLines({
             {"Name", "Vantorra Casino"},
             {"Internal Code", "VANTORRA"},
             {"Start-up Directory", door_folder.string()},
             {"Command Line", command},
             {"Multiple Concurrent Users", "Yes"},
             {"Native Executable", "Yes"},
             {"I/O Method", "Standard (WWIV Color Codes: No, Echo Keyboard Input: No)"},
             {"Use Shell or New Context", "No"},
             {"Modify User Data", "Yes"},
             {"BBS Drop File Type", "DOOR32.SYS (listed under Mystic; Use Real Names: No)"},
             {"Place Drop File In", "Node Directory"},
         }) +
         "\n%# is the node number, %f the drop file's path, %M the caller's minute bank and %$\n"
         "the caller's credits. Characters: code page 437, as Synchronet passes them on (the\n"
         "door runs without --utf8). The door's standard error goes to Synchronet's log.\n" +
         LengthNote("SCFG", command, 63);
}

// ENiGMA½ (NuSkooler/enigma-bbs). The doors menu and its submit items as in
// misc/menu_templates/doors.in.hjson (doorsMainMenu, prompt menuCommand, value { command },
// action @menu:NAME). core/abracadabra.js asserts config.name and config.cmd; its io is stdio
// unless socket, encoding cp437 unless set; cwd defaults to the folder of cmd; nodeMax 0 is no
// limit. core/door.js expands {node} and {dropFilePath} in args, runs the program on a
// pseudo-terminal with io stdio, and passes env as the program's whole environment (so none is
// given). core/dropfile.js writes DOOR32.SYS with connection type 2 and handle -1, no socket the
// door could use, and DOOR.SYS with the alias on line 36: DOOR is the drop file.
std::string EnigmaRecipe(const Path& door_folder, const Path& programs) {
  const std::string folder = door_folder.string();
  return "ENiGMA½: in the menu file that holds the doors menu (doorsMainMenu), add this item to\n"
         "the doors menu's submit list:\n"
         "\n"
         "{\n"
         "    value: { command: \"CASINO\" }\n"
         "    action: @menu:doorVantorra\n"
         "}\n"
         "\n"
         "and this menu beside the doors menu, inside menus: { }:\n"
         "\n"
         "doorVantorra: {\n"
         "    desc: Vantorra Casino\n"
         "    module: abracadabra\n"
         "    config: {\n"
         "        name: Vantorra\n"
         "        dropFileType: DOOR\n"
         "        cmd: \"" +
         (programs / "vantorra-door").string() +
         "\"\n"
         "        args: [\n"
         "            \"" +
         folder +
         "\"\n"
         "            \"{node}\"\n"
         "            \"{dropFilePath}\"\n"
         "        ]\n"
         "        cwd: \"" +
         folder +
         "\"\n"
         "        io: stdio\n"
         "        encoding: cp437\n"
         "        nodeMax: 0\n"
         "    }\n"
         "}\n"
         "\n"
         "A caller types CASINO at the doors menu. Drop file DOOR.SYS; I/O standard input and\n"
         "output (io: stdio); characters code page 437 (encoding: cp437, the door without\n"
         "--utf8): right for callers with BBS terminals, while UTF-8 callers lose the card suits\n"
         "and arrows. Not io: socket, with which ENiGMA½ waits on a port for the program to\n"
         "connect to: the door does not, and the caller would sit before a blank screen.\n"
         "nodeMax 0 lets every node in at once. Add no env: it replaces the door's whole\n"
         "environment.\n";
}

// Mystic: the menu command and its data as this project has used them; not checked against a
// stored copy of Mystic's manual (its menu command page stored here ends before the door
// commands).
std::string MysticRecipe(const Path& door_folder, const Path& programs) {
  const std::string data =
      (programs / "vantorra-door").string() + " " + door_folder.string() + " %3 %Pdoor32.sys";
  return "Mystic: add a menu command to a menu and set:\n\n" +
         FieldLines({
             {"Command", "D3 (write DOOR32.SYS, then run the program)"},
             {"Data", data},
         }) +
         "\n%3 is the node number, %P the node's temporary folder (ending in its separator).\n"
         "Mystic on Linux runs the program with its standard input and output redirected to the\n"
         "caller; DOOR32.SYS names handle 0, which the door takes as standard input and output.\n"
         "Characters: code page 437 (the door without --utf8). Unverified: neither the codes\n"
         "nor this way of running have been checked against Mystic's own manual.\n";
}

// WWIV's chain editor, by its labels (wwivbbs/wwiv bbs/chnedit.cpp, modify_chain: "B) Filename"
// takes the command line of at most 79 characters, "E) ANSI", "F) DOS Interrupt", "G) Win32
// FOSSIL", "H) Native STDIO", "I) Launch From" Temp/Node Directory, "K) Multi user"); %N the
// node (instance) number and %R the DOOR.SYS path (ShowChainCommandLineHelp there). WWIV writes
// every drop file for every chain (bbs/dropfile.cpp, create_chain_file calls create_drop_files):
// the command line picks one. DOOR.SYS carries no connection handle.
std::string WwivRecipe(const Path& door_folder, const Path& programs) {
  const std::string command =
      (programs / "vantorra-door").string() + " " + door_folder.string() + " %N %R";
  return "WWIV: in the chain editor, insert a chain and set:\n\n" +
         FieldLines({
             {"A) Description", "Vantorra Casino"},
             {"B) Filename", command},
             {"E) ANSI", "Required"},
             {"F) DOS Interrupt", "NOT Used"},
             {"G) Win32 FOSSIL", "No"},
             {"H) Native STDIO", "Yes"},
             {"I) Launch From", "Temp/Node Directory"},
             {"K) Multi user", "Yes"},
         }) +
         "\n%N is the node (instance) number, %R the full path of the DOOR.SYS WWIV writes. WWIV\n"
         "writes all of its drop files for every chain; the command line chooses DOOR.SYS.\n"
         "The wrapper runs the door in its folder. Characters: code page 437 (the door without\n"
         "--utf8).\n" +
         LengthNote("the chain editor", command, 79);
}

// Talisman: RUNDOOR, whose data is the full path of a script that is passed the node number on
// Linux, as Talisman's documentation is quoted in a Synchronet-hosted message (cvs.synchro.net
// bbs_carn 10920); the drop file's place under Talisman's folder is not checked.
std::string TalismanRecipe(const Path& door_folder, const Path& programs) {
  const std::string script = (door_folder / "talisman.sh").string();
  return "Talisman: add a menu item and set:\n\n" +
         FieldLines({
             {"command", "RUNDOOR"},
             {"data", script},
         }) +
         "\nand write that script (executable), with the folder Talisman is installed in:\n"
         "\n"
         "#!/bin/sh\n"
         "# Talisman passes the node number as the only argument.\n"
         "talisman=/talisman\n"
         "exec " +
         (programs / "vantorra-door").string() + " " + door_folder.string() +
         " \"$1\" \"$talisman/temp/$1/door32.sys\"\n"
         "\n"
         "Drop file DOOR32.SYS; I/O standard input and output; characters code page 437 (the\n"
         "door without --utf8). Unverified: where Talisman writes the node's DOOR32.SYS.\n";
}

// GameSrv: a [DOOR] block in doors/NAME.ini with Name, Command, Parameters and Native
// (rickparrish/GameSrv DLL/doors/_sample.ini; *NODE the node, *DOOR32 the full path of
// DOOR32.SYS). The Linux rewrite reads the same block (njb1966/gamesrv-linux
// src/GameSrv/Doors/DoorInfo.cs: Native=True is its Linux platform), but its NativeDoorRunner.cs
// starts the program without redirecting standard input or output, and DropFileGenerator.cs writes
// DOOR32.SYS with connection type 0 and handle 0: the caller never reaches a door run that way.
std::string GameSrvRecipe(const Path& door_folder, const Path& programs) {
  return "GameSrv: a file doors/vantorra.ini in GameSrv's folder:\n\n"
         "[DOOR]\n"
         "Name=Vantorra Casino\n"
         "Command=" +
         (programs / "vantorra-door").string() +
         "\n"
         "Parameters=" +
         door_folder.string() +
         " *NODE *DOOR32\n"
         "Native=True\n"
         "\n"
         "*NODE is the node number, *DOOR32 the full path of the DOOR32.SYS GameSrv writes.\n"
         "Unverified, and known not to reach the caller on the Linux rewrite checked: it runs a\n"
         "native door without handing it the caller's connection.\n";
}

}  // namespace

std::optional<BoardPackage> BoardOfWord(std::string_view word) {
  if (word == kUserFileBoardWord) return BoardPackage::kUnknown;
  return BoardPackageNamed(word);
}

bool PlainCommandLinePath(const std::filesystem::path& path) {
  const std::string text = path.string();
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
           c == '.' || c == '_' || c == '-' || c == '+';
  });
}

std::string BoardRecipe(BoardPackage package, const std::filesystem::path& door_folder,
                        const std::filesystem::path& program_folder) {
  switch (package) {
    case BoardPackage::kSynchronet:
      return SynchronetRecipe(door_folder, program_folder);
    case BoardPackage::kEnigma:
      return EnigmaRecipe(door_folder, program_folder);
    case BoardPackage::kMystic:
      return MysticRecipe(door_folder, program_folder);
    case BoardPackage::kWwiv:
      return WwivRecipe(door_folder, program_folder);
    case BoardPackage::kTalisman:
      return TalismanRecipe(door_folder, program_folder);
    case BoardPackage::kGameSrv:
      return GameSrvRecipe(door_folder, program_folder);
    case BoardPackage::kUnknown:
      break;
  }
  return {};
}

}  // namespace vtr
