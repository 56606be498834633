#pragma once
#include <string>

// The lab's texts are written in UTF-8 in the source (degree sign, times sign, superscript two);
// its glyphs hold the ISO 8859-1 characters. Characters outside that set become '?'.
std::string latin1(const std::string& utf8);
