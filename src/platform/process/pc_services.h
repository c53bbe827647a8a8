#pragma once

namespace vtr {

// The resident PC software that the door layer asks about at start-up. On this platform neither
// is there: the caller's connection is standard input and output, and the screen is the
// console's own text screen.

// DesqView's presence test: no DesqView runs here, so there is no shadow video buffer to use.
bool DesqViewPresent();
// The serial driver's request for CTS/RTS flow control on the first port. There is no serial
// port to act on, so the request does nothing.
void RequestSerialFlowControl();

}  // namespace vtr
