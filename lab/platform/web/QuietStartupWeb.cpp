#include "lab/platform/QuietStartup.h"

// In a page the start-up report goes to the browser's console, out of the reader's way.
void QuietStartup::begin() {}

void QuietStartup::end()
{
    saved = -1;  // nothing was redirected, so nothing is to be put back
}
