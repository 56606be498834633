#include "engine/platform/QuestionBox.h"

#include "webcompat/Loop.h"

namespace platform {

// The page's own dialog (see webcompat_askYesNo); the program waits for the answer as it waits
// for the desktop's dialog.
bool askYesNo(const char* caption, const char* text)
{
    return webcompat_askYesNo(caption, text) != 0;
}

}  // namespace platform
