/*
 * Both functions are constant: they keep no state and touch no device.
 */
#include "platform/process/pc_services.h"

namespace vtr {

bool DesqViewPresent() { return false; }

void RequestSerialFlowControl() {}

}  // namespace vtr
