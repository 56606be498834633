#pragma once

namespace platform {

// Waits a little before a tick that falls due in `millisecondsUntilDue` ms, so that the idle loop
// does not spin a whole core while input stays immediate. Where the host paces the frames itself
// (a browser's animation frames), returns at once: there the wait would only stall the page.
void napBeforeTick(int millisecondsUntilDue);

}  // namespace platform
