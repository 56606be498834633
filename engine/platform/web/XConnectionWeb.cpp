#include "engine/platform/XConnection.h"

// A page has no X display: its canvas is always there to draw into, and it goes only with the
// page itself.
namespace platform {

std::string displayName(int, char**)
{
    return std::string();
}

void requireDisplay(int, char**) {}

void watchXConnection() {}

bool currentWindowDestroyed()
{
    return false;
}

}  // namespace platform
