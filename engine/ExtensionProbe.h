#pragma once

// Number of blank-separated tokens of `extensions` equal to `name`; a longer token that merely
// starts with the name does not count.
int countExtension(const char* extensions, const char* name);

// Prints "ARB_multitexture_supported" for each match in the driver's extension string and, when
// the extension is present, reads the number of texture units and resolves its entry points.
void probeMultitexture(const char* extensions);
