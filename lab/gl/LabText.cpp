/*
 * Reads the glyph file once into a function-local static and keeps one GlyphAtlas per font size.
 * Draw calls either go straight to an atlas or wait in its queue while a TextBatch lives. `load`
 * records any read error and `font` throws it. `atlasOf` builds a face's texture lazily for the
 * current window. A live count of TextBatch objects decides when queues are flushed: only when the
 * last batch ends.
 */
#include "lab/gl/LabText.h"

#include "engine/platform/PixelRatio.h"
#include "engine/shared/DataFiles.h"
#include "lab/gl/GlyphAtlas.h"
#include "lab/present/Latin1.h"
#include "lab/present/TableNumbers.h"

#include <GL/gl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace labtext {

namespace {

const char* const glyphFile = "dat/lab-glyphs.bin";
// The file is under a megabyte; anything far larger is not it.
constexpr std::streamoff largestFile = 16 << 20;

struct Loaded {
    glyphfont::Font font;
    std::string error;
    bool tried = false;
    std::vector<std::unique_ptr<GlyphAtlas>> atlases;  // one per size
};

Loaded& loaded()
{
    static Loaded l;
    return l;
}

int batches = 0;  // TextBatch objects alive

std::string readFont(glyphfont::Font& font)
{
    const std::string path = datafiles::dataFile(glyphFile);
    // Opened at the end (ate), so tellg gives the file's length.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return path + ": cannot be opened";
    const std::streamoff length = in.tellg();
    // A failed tellg returns -1, which the negative check catches.
    if (length < 0 || length > largestFile)
        return path + ": larger than a glyph file can be";
    in.seekg(0);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof())
        return path + ": cannot be read";
    std::string error;
    if (!glyphfont::read(bytes, font, error))
        return path + ": " + error;
    // An empty string means success; load stores it as the error.
    return "";
}

GlyphAtlas& atlasOf(TextFace face)
{
    Loaded& l = loaded();
    // font() throws the load error first, before the atlases vector, which is empty after a failed
    // read, can be indexed.
    font();
    // at() throws std::out_of_range for a face size beyond the font's sizes.
    GlyphAtlas& atlas = *l.atlases.at(static_cast<std::size_t>(face.size));
    if (!atlas.usable())
        atlas.build();
    return atlas;
}

}  // namespace

std::string load()
{
    Loaded& l = loaded();
    // tried is set before reading, so a failed read is never retried and every later call returns
    // the same message.
    if (!l.tried) {
        l.tried = true;
        l.error = readFont(l.font);
        // Each GlyphAtlas keeps a pointer to its Size, so font.sizes must not change after this
        // loop.
        for (const glyphfont::Size& s : l.font.sizes)
            l.atlases.push_back(std::make_unique<GlyphAtlas>(s));
    }
    return l.error;
}

const glyphfont::Font& font()
{
    const std::string error = load();
    if (!error.empty())
        throw std::runtime_error(error);
    return loaded().font;
}

TextStyle style(int windowWidth, int windowHeight, double textSize)
{
    const double ratio = platform::pixelRatio();
    // Window pixels become layout pixels, e.g. 2400×1600 at ratio 2 gives 1200×800 for
    // windowScale.
    return textStyle(font(), windowScale(windowWidth / ratio, windowHeight / ratio) * textSize, ratio);
}

void prepare()
{
    for (std::size_t i = 0; i < font().sizes.size(); ++i)
        atlasOf(TextFace{static_cast<int>(i)});
}

TextBatch::TextBatch()
{
    ++batches;
}

TextBatch::~TextBatch()
{
    // Only the outermost batch's end flushes; nested batches keep queuing.
    if (--batches > 0)
        return;
    // Atlases are flushed in size order, so every text of an earlier face is drawn before any text
    // of a later one, whatever the call order.
    for (const std::unique_ptr<GlyphAtlas>& atlas : loaded().atlases)
        atlas->flush();
}

int width(TextFace face, const std::string& utf8)
{
    return font().sizes.at(static_cast<std::size_t>(face.size)).width(latin1(utf8));
}

void draw(float x, float y, TextFace face, const std::string& utf8)
{
    GlyphAtlas& atlas = atlasOf(face);
    if (batches > 0) {
        GLdouble current[4];  // the browser build's layer answers through this query
        // The colour is captured now because the queued text is drawn later, after other code may
        // change it.
        glGetDoublev(GL_CURRENT_COLOR, current);
        const float colour[4] = {static_cast<float>(current[0]), static_cast<float>(current[1]),
                                 static_cast<float>(current[2]), static_cast<float>(current[3])};
        atlas.queue(x, y, latin1(utf8), colour);
    } else {
        atlas.draw(x, y, latin1(utf8));
    }
}

void drawRight(float x, float y, TextFace face, const std::string& utf8)
{
    // E.g. x 300 and width 42 start the text at 258.
    draw(x - static_cast<float>(width(face, utf8)), y, face, utf8);
}

std::string fixed(double value, int decimals)
{
    return tablenumbers::fixed(value, decimals);
}

}  // namespace labtext
