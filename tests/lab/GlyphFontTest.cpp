// The lab's baked glyphs: the committed file reads back as written, holds sharp text at every
// size from small to a projector's, and a file that is not such a file is refused with what is
// wrong and where; the text's style follows the window and the text size.
#include "BakedGlyphs.h"
#include "lab/present/GlyphFont.h"
#include "lab/present/Latin1.h"
#include "lab/present/TextStyle.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(GlyphFont, TheCommittedFileHoldsEverySizeFromSmallToLarge)
{
    const std::string bytes = bakedGlyphBytes();
    glyphfont::Font font;
    std::string error;
    ASSERT_TRUE(glyphfont::read(bytes, font, error)) << error;
    EXPECT_EQ(glyphfont::write(font), bytes) << "reads back as written";
    ASSERT_GE(font.sizes.size(), 8u);
    EXPECT_LE(font.sizes.front().pixels, 12);
    EXPECT_GE(font.sizes.back().pixels, 44);
    for (size_t i = 1; i < font.sizes.size(); ++i) {
        const double ratio = static_cast<double>(font.sizes[i].pixels) / font.sizes[i - 1].pixels;
        // about 1.2 apart: text is never more than a sixth smaller than it was asked for
        EXPECT_GT(ratio, 1.1) << font.sizes[i].pixels << " px";
        EXPECT_LT(ratio, 1.25) << font.sizes[i].pixels << " px";
    }
    for (const glyphfont::Size& s : font.sizes) {
        SCOPED_TRACE(std::to_string(s.pixels) + " px");
        const glyphfont::Glyph& a = *s.glyph('A');
        const glyphfont::Glyph& space = *s.glyph(' ');
        EXPECT_EQ(space.width, 0) << "a space has no ink";
        EXPECT_GT(space.advance, 0);
        // a capital some seven tenths of the em high, standing on the baseline
        EXPECT_NEAR(a.height, 0.73 * s.pixels, 1.5);
        EXPECT_NEAR(a.top, 0.73 * s.pixels, 1.5);
        // its ink in the atlas: some pixels fully covered
        int full = 0;
        for (int y = a.y; y < a.y + a.height; ++y)
            for (int x = a.x; x < a.x + a.width; ++x)
                full += s.atlas[static_cast<size_t>(y * s.atlasWidth + x)] == 255 ? 1 : 0;
        EXPECT_GT(full, a.height / 3) << "sharp: the strokes are solid";
        EXPECT_GT(s.glyph(static_cast<unsigned char>('\xB0'))->width, 0) << "the degree sign";
        EXPECT_EQ(s.glyph('\n'), nullptr);
        EXPECT_EQ(s.width("AA"), 2 * a.advance);
    }
}

TEST(GlyphFont, TheSizeDrawnIsTheLargestAtOrBelowTheSizeWanted)
{
    glyphfont::Font font;
    for (int p : {10, 12, 16, 23})
    {
        glyphfont::Size s;
        s.pixels = p;
        font.sizes.push_back(s);
    }
    struct Case {
        double wanted;
        int pixels;
    };
    for (const Case& c : {Case{16.0, 16}, Case{15.99, 12}, Case{22.9, 16}, Case{200.0, 23}, Case{4.0, 10}})
        EXPECT_EQ(font.sizes[static_cast<size_t>(font.sizeAtMost(c.wanted))].pixels, c.pixels) << c.wanted;
    EXPECT_EQ(glyphfont::Font{}.sizeAtMost(16.0), -1);
}

// A font of two small sizes, written as the baker writes it, for altering one field at a time.
glyphfont::Font twoSizes()
{
    glyphfont::Font f;
    for (int p : {10, 12}) {
        glyphfont::Size s;
        s.pixels = p;
        s.ascent = p;
        s.descent = 3;
        s.atlasWidth = 16;
        s.atlasHeight = 8;
        s.atlas.assign(16 * 8, 0);
        for (glyphfont::Glyph& g : s.glyphs)
            g.advance = p / 2;
        glyphfont::Glyph& a = s.glyphs['A' - glyphfont::firstCharacter];
        a = {6, 2, 1, 5, 7, 0, 7};
        f.sizes.push_back(s);
    }
    return f;
}

void putU16(std::string& bytes, size_t at, int v)
{
    bytes[at] = static_cast<char>(v & 0xFF);
    bytes[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Byte offsets in twoSizes()'s file: the count after the magic, then each size's header of five
// fields and its glyphs of seven.
constexpr size_t countAt = 8, firstSize = 10, header = 10, glyphBytes = 14;
constexpr size_t sizeBytes = header + glyphfont::characterCount * glyphBytes + 16 * 8;
constexpr size_t glyphA = firstSize + header + ('A' - glyphfont::firstCharacter) * glyphBytes;

TEST(GlyphFont, AFileThatIsNotAGlyphFileIsRefusedWithWhatIsWrong)
{
    const std::string good = glyphfont::write(twoSizes());
    {
        glyphfont::Font font;
        std::string error;
        ASSERT_TRUE(glyphfont::read(good, font, error)) << error;
        EXPECT_EQ(font.sizes[1].glyphs['A' - glyphfont::firstCharacter].height, 7);
    }
    struct Case {
        const char* name;
        std::function<void(std::string&)> alter;
        const char* says;
    };
    const Case cases[] = {
        {"another file", [](std::string& b) { b[0] = 'B'; }, "not a glyph file"},
        {"empty", [](std::string& b) { b.clear(); }, "not a glyph file"},
        {"no sizes", [](std::string& b) { putU16(b, countAt, 0); }, "holds 0 sizes"},
        {"too many sizes", [](std::string& b) { putU16(b, countAt, 1000); }, "holds 1000 sizes"},
        {"ends in the count", [](std::string& b) { b.resize(9); }, "ends before its count"},
        {"ends in a header", [](std::string& b) { b.resize(firstSize + 4); }, "size 1: the file ends in its header"},
        {"ends in the glyphs", [](std::string& b) { b.resize(glyphA); }, "size 1 (10 px): the file ends in its glyphs"},
        {"ends in the atlas", [](std::string& b) { b.resize(firstSize + sizeBytes - 1); },
         "size 1 (10 px): the file ends in its atlas of 16 x 8 bytes"},
        {"sizes out of order", [](std::string& b) { putU16(b, firstSize + sizeBytes, 9); }, "size 2: 9 px, not 11 .. 200"},
        {"a size of nothing", [](std::string& b) { putU16(b, firstSize, 0); }, "size 1: 0 px"},
        {"a huge atlas", [](std::string& b) { putU16(b, firstSize + 6, 5000); }, "atlas 5000 x 8"},
        {"an ascent of ten ems", [](std::string& b) { putU16(b, firstSize + 2, 100); }, "ascent 100"},
        {"a box past the right edge", [](std::string& b) { putU16(b, glyphA + 2, 12); },
         "size 1 (10 px), glyph 'A': its box runs past the atlas's right edge"},
        {"a box past the bottom", [](std::string& b) { putU16(b, glyphA + 8, 8); },
         "glyph 'A': its box runs past the atlas's bottom edge"},
        {"a negative advance", [](std::string& b) { putU16(b, glyphA, -3); }, "glyph 'A': advance -3 outside 0 .. 40"},
        {"a box with no area", [](std::string& b) { putU16(b, glyphA + 8, 0); }, "glyph 'A': box 5 x 0 has no area"},
        {"a box far from the pen", [](std::string& b) { putU16(b, glyphA + 10, -300); }, "more than 4 ems from the pen"},
        {"bytes after the end", [](std::string& b) { b += "xyz"; }, "3 bytes after the last size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        c.alter(bytes);
        glyphfont::Font font = twoSizes();
        font.sizes.pop_back();
        std::string error;
        EXPECT_FALSE(glyphfont::read(bytes, font, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(font.sizes.size(), 1u) << "the font read into stays as it was";
    }
}

// A page drawn at two pixels (or one and a half) per pixel of layout: the window given in its
// pixels, its text drawn with that many more, so that it is the same size to the eye as at one.
TEST(TextStyle, ThePixelRatioKeepsTheTextsSizeOnTheScreen)
{
    const glyphfont::Font& font = bakedGlyphs();
    ASSERT_FALSE(font.sizes.empty()) << "dat/lab-glyphs.bin";
    struct Window {
        int width, height;  // in pixels of layout
    };
    const Window windows[] = {{390, 844}, {360, 640}, {820, 1180}, {1366, 768}, {1920, 1080}};
    for (const Window& w : windows)
        for (const double ratio : {1.5, 2.0}) {
            SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height) + " at " + std::to_string(ratio));
            const TextStyle atOne = textStyle(font, windowScale(w.width, w.height));
            const TextStyle drawn = textStyle(font, windowScale(w.width, w.height), ratio);
            const double wanted = TextStyle::bodyPixels * std::max(windowScale(w.width, w.height), TextStyle::minimumScale) * ratio;
            const int body = drawn.size(drawn.body).pixels;
            // Baked sizes lie at most a quarter apart, so the largest at or below the size wanted is
            // within a quarter of it, as the size at ratio 1 is of its own: the same to the eye.
            EXPECT_LE(body, wanted + 1e-9);
            EXPECT_GT(body, 0.75 * wanted);
            EXPECT_NEAR(body / ratio, atOne.size(atOne.body).pixels, 0.25 * atOne.size(atOne.body).pixels);
            EXPECT_FLOAT_EQ(drawn.unit, body / 16.0f) << "the measures grow with the text";
        }
    // The window measured in the pixels of layout: a phone's buffer of 780 x 1688 at ratio 2 is laid
    // out as its 390 x 844, not as a window of twice the size.
    EXPECT_DOUBLE_EQ(windowScale(780 / 2.0, 1688 / 2.0), windowScale(390, 844));
    const TextStyle belowOne = textStyle(font, 1.0, 0.5);
    EXPECT_EQ(belowOne.size(belowOne.body).pixels, 16) << "a ratio under 1 draws as at 1";
}

TEST(Latin1, KeepsTheSetAndMarksWhatLiesBeyond)
{
    EXPECT_EQ(latin1("g = 9.81 m/s² 45°"), "g = 9.81 m/s\xB2 45\xB0");
    EXPECT_EQ(latin1("2× real time"), "2\xD7 real time");
    EXPECT_EQ(latin1("θ − exact"), "? ? exact") << "beyond the set, one mark a character";
    EXPECT_EQ(latin1("end\xC3"), "end?") << "a sequence cut short";
}

// The text keeps its size against the window (1 at 1024 x 720, 1.5 at 1920 x 1080), times the
// text size set, drawn at a baked size at or below that, and never under 12 px.
TEST(TextStyle, FollowsTheWindowAndTheTextSizeAndStaysReadable)
{
    const glyphfont::Font& font = bakedGlyphs();
    ASSERT_FALSE(font.sizes.empty()) << "dat/lab-glyphs.bin";
    struct Case {
        int width, height;
        double textSize;
        double scale;  // as wanted
    };
    const Case cases[] = {
        {1024, 720, 1.0, 1.0},   {1920, 1080, 1.0, 1.5},  {2560, 1440, 1.0, 2.0},  {800, 600, 1.0, 0.78},
        {640, 480, 1.0, 0.75},   {360, 640, 1.0, 0.75},   {1024, 720, 2.0, 2.0},   {1024, 720, 0.8, 0.8},
        {640, 480, 0.8, 0.75},   {1920, 1080, 1.25, 1.875}, {3840, 2160, 2.0, 6.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.textSize));
        const TextStyle s = textStyle(font, windowScale(c.width, c.height) * c.textSize);
        const int body = s.size(s.body).pixels, title = s.size(s.title).pixels;
        const double wanted = TextStyle::bodyPixels * std::max(c.scale, TextStyle::minimumScale);
        EXPECT_LE(body, wanted + 1e-9);
        if (s.body.size + 1 < static_cast<int>(font.sizes.size())) {
            EXPECT_GT(font.sizes[static_cast<size_t>(s.body.size) + 1].pixels, wanted) << "the largest that is not larger";
        }
        EXPECT_GE(body, 12) << "readable";
        EXPECT_LE(title, body);
        EXPECT_FLOAT_EQ(s.unit, body / 16.0f);
        EXPECT_GE(s.line, s.size(s.body).ascent + s.size(s.body).descent) << "lines clear of each other";
        EXPECT_GE(s.strip, s.size(s.title).ascent + s.size(s.title).descent - 1) << "the title fits its strip";
    }
    // the first window's measures, as the lab has had them
    const TextStyle first = textStyle(font, 1.0);
    EXPECT_EQ(first.line, 22);
    EXPECT_EQ(first.strip, 15);
    EXPECT_EQ(first.size(first.body).pixels, 16);
    const TextStyle projector = textStyle(font, windowScale(1920, 1080));
    EXPECT_NEAR(static_cast<double>(projector.size(projector.body).pixels) / 16.0, 1.5, 0.1)
        << "as large against the window";
}

}  // namespace
