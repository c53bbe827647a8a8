#pragma once

#include <filesystem>
#include <string>

#include "board/command_line.h"
#include "platform/files/file_system.h"
#include "platform/process/result.h"

namespace vtr {

// How the caller is connected, settled before anything reaches the caller.
struct CallerConnection {
  int input_fd = 0;   // standard input
  int output_fd = 1;  // standard output
  // The connection carries a telnet stream: a DOOR32.SYS socket, or --telnet.
  bool telnet = false;
  // --telnet: the door asks the client for character mode itself.
  bool ask_for_character_mode = false;
  // Fails with why the socket a DOOR32.SYS names could not be used (the caller is then served on
  // standard input and output).
  Status handover;
};

// A DOOR32.SYS of connection type 2, the visit's drop file (chosen as for the name check), hands
// over the caller's socket: keys and screen go through it, as a telnet stream; a handle of 0 or 1
// names standard input or output, which then serve the caller as they are, and a negative handle
// or none names no socket. A handle that is no number, or no socket of this process, is a
// connection problem, and standard input and output serve the caller; where the package's quirks
// say the handle is its own (drop_file_quirks.h), that is no problem. Connection types 0 and 1,
// the other drop files, none, or one that cannot be read leave standard input and output (the
// name check then says what is wrong with the file). SETUP.VTR is read only for its
// drop file paths; a SETUP.VTR that cannot be read names none here.
CallerConnection ChooseConnection(const CommandLine& line, FileSystem& files,
                                  const std::filesystem::path& dir);

}  // namespace vtr
