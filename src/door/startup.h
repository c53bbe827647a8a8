#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "door/door.h"
#include "platform/files/file_system.h"

namespace vtr {

using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// Flags cleared, node text "01", the folder of the program's own path.
void DoorDebugDefaults(Door& door, std::string_view program_path);
// Start-up of the door layer, in order: sharing mode, output, video, DesqView, OUTBUFF, RASEM,
// defaults, QM_DEBUG, banner. May stop the program with exit code 6.
void DoorStartUp(Door& door, const Environment& environment, FileSystem& files);
// OUTBUFF: the serial flow-control request is made unless it is "ON" in any case.
bool WantsSerialFlowControl(const Environment& environment);
// Runs once at every end of the program: colours back to normal, then the exit hook.
void DoorExitProcedure(Door& door, const EndOfRun& end);

}  // namespace vtr
