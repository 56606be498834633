#pragma once
#include <string>

// Hands a file the lab has just written whole to the user. On the desktop it stays where it was
// written; in a page, whose files live only in memory, the browser downloads it under its name.
void deliverExport(const std::string& path);
