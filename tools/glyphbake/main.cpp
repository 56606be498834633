// Bakes the lab's glyphs: DejaVu Sans (Debian's fonts-dejavu-core) at the pixel sizes the lab's
// text takes, about 1.2 apart from 10 to 46 px, into lab-glyphs.bin in the given folder. The
// committed dat/lab-glyphs.bin is this program's output, byte for byte.
#include "lab/present/GlyphFont.h"
#include "output/OutputFile.h"
#include "tools/glyphbake/GlyphBaker.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <output directory> [font file]\n", argv[0]);
        return 2;
    }
    const std::string font = argc == 3 ? argv[2] : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // 16 px is the lab's text at 1024 x 720, 12 px its panel titles there
    const std::vector<int> pixels = {10, 12, 14, 16, 19, 23, 27, 32, 38, 46};
    glyphfont::Font baked;
    std::string error;
    if (!bakeGlyphs(font, pixels, baked, error)) {
        std::fprintf(stderr, "glyphbake: %s\n", error.c_str());
        return 1;
    }
    const std::string path = std::string(argv[1]) + "/lab-glyphs.bin";
    const std::string bytes = glyphfont::write(baked);
    const std::string failed = writeOutputText(path, bytes);
    if (!failed.empty()) {
        std::fprintf(stderr, "glyphbake: %s\n", failed.c_str());
        return 1;
    }
    return 0;
}
