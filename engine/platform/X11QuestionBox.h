#pragma once
#include <optional>

namespace platform {

// Shows the yes/no dialog on the X display named by DISPLAY and waits for the answer.
// Returns no value when no display can be opened, so the caller can ask some other way.
std::optional<bool> askOnX11(const char* caption, const char* text);

}  // namespace platform
