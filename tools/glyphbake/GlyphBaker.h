#pragma once
#include "lab/present/GlyphFont.h"

#include <string>
#include <vector>

// The ISO 8859-1 characters of a TrueType face rendered with FreeType at each of `pixels` (the em,
// smallest first): grey coverage, hinted as FreeType hints by default, advances in whole pixels,
// packed row by row into one atlas per size. The same face, sizes and FreeType give the same
// bytes on every run. False with `error` when the face cannot be read or a size cannot be made.
bool bakeGlyphs(const std::string& fontPath, const std::vector<int>& pixels, glyphfont::Font& out,
                std::string& error);
