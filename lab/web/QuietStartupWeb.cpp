#include "lab/QuietStartup.h"

// In a page the start-up report goes to the browser's console, out of the reader's way.
void QuietStartup::begin() {}

void QuietStartup::end() {}
