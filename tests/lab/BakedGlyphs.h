#pragma once
#include "lab/present/GlyphFont.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

// The committed dat/lab-glyphs.bin, as the lab reads it; an empty font (no sizes) when it cannot be
// read, which the tests report.
inline std::string bakedGlyphBytes()
{
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/dat/lab-glyphs.bin", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline const glyphfont::Font& bakedGlyphs()
{
    static const glyphfont::Font font = [] {
        glyphfont::Font f;
        std::string error;
        glyphfont::read(bakedGlyphBytes(), f, error);
        return f;
    }();
    return font;
}
