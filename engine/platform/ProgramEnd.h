#pragma once

namespace platform {

// Ends the program at the user's request with `status`. On the desktop the process exits here; in
// a page the frame loop stops, the program's callbacks are dropped and the page is told, and the
// call returns (nothing of the program runs afterwards).
void endProgram(int status);

}  // namespace platform
