#include "engine/platform/IdlePacing.h"

#include <chrono>
#include <thread>

namespace platform {

void napBeforeTick(int millisecondsUntilDue)
{
    // Short naps in the last millisecond before the deadline keep the tick on time.
    std::this_thread::sleep_for(std::chrono::microseconds(millisecondsUntilDue > 1 ? 900 : 200));
}

}  // namespace platform
