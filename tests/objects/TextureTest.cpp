/*
 * Tests the BMP decoder and Texture's helpers without drawing. decodeBmp takes bytes and a length,
 * fills a BmpInfoHeader and an error string, and returns null pixels on failure; readBmp does the
 * same for a path and sets format. Fixtures come from bmpfixture::make, and expected bytes come
 * from storedByte(x, row, channel), the byte the fixture stores for that pixel. The tests cover
 * the channel swap, row order, row padding, top-down files, longer headers, and a table of
 * malformed files that must each fail with a given reason.
 */
#include "objects/Texture.h"
#include "tests/objects/BmpFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using bmpfixture::Spec;
using bmpfixture::storedByte;

// Holds decodeBmp's three outputs in one value, so a test can check the pixels and print the error
// on failure.
struct Decoded {
    std::unique_ptr<unsigned char[]> pixels;
    BmpInfoHeader header;
    std::string error;
};

Decoded decode(const std::vector<uint8_t>& file)
{
    Decoded d;
    d.pixels = decodeBmp(file.data(), file.size(), d.header, d.error);
    return d;
}

// The edge cases are zero, negatives, INT32_MIN, INT32_MAX (all low bits set) and 1 << 30, the
// largest positive int power of two.
TEST(IsPowerOfTwo, Table)
{
    struct Case {
        int n;
        bool expected;
    } cases[] = {
        {0, false}, {1, true},    {2, true},     {3, false},      {256, true},       {384, false},
        {16384, true}, {-8, false}, {-1, false}, {1 << 30, true}, {INT32_MIN, false}, {INT32_MAX, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texture::isPowerOfTwo(c.n), c.expected) << c.n;
}

// The default fixture is 4 x 2. Pixel (x, row) sits at (row * 4 + x) * 3 with no gap, and output
// row 0 matches stored row 0, the file's first (bottom) row.
TEST(DecodeBmp, SwapsBgrToRgbBottomRowFirst)
{
    const Decoded d = decode(bmpfixture::make({}));
    ASSERT_TRUE(d.pixels) << d.error;
    EXPECT_EQ(d.header.width, 4);
    EXPECT_EQ(d.header.height, 2);
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 4; ++x) {
            const unsigned char* p = &d.pixels[(row * 4 + x) * 3];
            EXPECT_EQ(p[0], storedByte(x, row, 2)) << x << "," << row;
            EXPECT_EQ(p[1], storedByte(x, row, 1));
            EXPECT_EQ(p[2], storedByte(x, row, 0));
        }
}

TEST(DecodeBmp, FirstPixelOfTenTwentyThirtyBecomesThirtyTwentyTen)
{
    std::vector<uint8_t> file = bmpfixture::make({});
    // Byte 54 is 14 + 40, just past the two headers, where the default fixture's first pixel
    // begins.
    file[54] = 10;
    file[55] = 20;
    file[56] = 30;
    const Decoded d = decode(file);
    ASSERT_TRUE(d.pixels) << d.error;
    EXPECT_EQ(d.pixels[0], 30);
    EXPECT_EQ(d.pixels[1], 20);
    EXPECT_EQ(d.pixels[2], 10);
}

TEST(DecodeBmp, DataSizeZeroIsWorkedOutFromTheImageSize)
{
    Spec s;
    // With a declared size of 0 the decoder works the size out as 4 * 3 bytes per row * 2 rows =
    // 24; the last byte, index 23, is pixel (3, 1) blue, which is stored byte 0.
    s.imageSize = 0;
    const Decoded d = decode(bmpfixture::make(s));
    ASSERT_TRUE(d.pixels) << d.error;
    EXPECT_EQ(d.header.imageSize, 4u * 2u * 3u);
    EXPECT_EQ(d.pixels[4 * 3 * 2 - 1], storedByte(3, 1, 0));
}

// Widths whose rows are not a multiple of 4 bytes: the fill bytes (0xEE) are dropped, so row 1
// starts at byte width x 3 and the image is not sheared.
TEST(DecodeBmp, DropsRowPaddingForEveryWidthRemainder)
{
    // Rows of 3, 6, 9 and 15 bytes are padded to 4, 8, 12 and 16, giving 1, 2, 3 and 1 fill bytes.
    for (int width : {1, 2, 3, 5}) {
        SCOPED_TRACE(width);
        Spec s;
        s.width = width;
        s.height = 3;
        const Decoded d = decode(bmpfixture::make(s));
        ASSERT_TRUE(d.pixels) << d.error;
        for (int row = 0; row < 3; ++row)
            for (int x = 0; x < width; ++x) {
                // The output row stride is width * 3 with no fill bytes.
                const unsigned char* p = &d.pixels[(row * width + x) * 3];
                EXPECT_EQ(p[0], storedByte(x, row, 2));
                EXPECT_EQ(p[2], storedByte(x, row, 0));
            }
    }
}

// A negative height stores the top row first; the decoded image is bottom row first like any other.
TEST(DecodeBmp, TopDownFileIsFlippedUpright)
{
    Spec s;
    // A height of -3 is reported as 3, and output row r comes from stored row 2 - r. With a stride
    // of 12, index 11 is pixel 3's blue byte, which is stored byte 0.
    s.height = -3;
    const Decoded d = decode(bmpfixture::make(s));
    ASSERT_TRUE(d.pixels) << d.error;
    EXPECT_EQ(d.header.height, 3);
    for (int row = 0; row < 3; ++row) {
        const int storedRow = 2 - row;
        EXPECT_EQ(d.pixels[row * 12 + 0], storedByte(0, storedRow, 2));
        EXPECT_EQ(d.pixels[row * 12 + 11], storedByte(3, storedRow, 0));
    }
}

TEST(DecodeBmp, LargerInfoHeaderAndLargerDataSizeAreAccepted)
{
    Spec s;
    s.infoSize = 124;  // a later header version; its first 40 bytes are the same
    s.dataOffset = 14 + 124;
    s.imageSize = 4 * 2 * 3 + 2;  // some writers round the size up
    std::vector<uint8_t> file = bmpfixture::make(s);
    // Two extra bytes make the file as long as the declared 26 bytes of pixel data, so only the
    // larger header and size are under test.
    file.push_back(0);
    file.push_back(0);
    const Decoded d = decode(file);
    ASSERT_TRUE(d.pixels) << d.error;
    EXPECT_EQ(d.pixels[0], storedByte(0, 0, 2));
}

TEST(DecodeBmp, MalformedFilesFailWithAReason)
{
    const std::vector<uint8_t> good = bmpfixture::make({});
    // with edits a fresh Spec before building the fixture. patched32 overwrites four bytes of the
    // good file: offset 10 is the data offset, 18 the width, 22 the height and 34 the image size.
    auto with = [](auto change) {
        Spec s;
        change(s);
        return bmpfixture::make(s);
    };
    auto patched32 = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> f = good;
        std::memcpy(&f[offset], &value, 4);
        return f;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* reasonContains;
    } cases[] = {
        {"empty file", {}, "shorter than the two headers"},
        {"file header only", std::vector<uint8_t>(good.begin(), good.begin() + 14), "shorter"},
        {"info header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 53), "shorter"},
        {"not BM", [&] { auto f = good; f[0] = 'P'; return f; }(), "BM"},
        {"core header of 12 bytes", with([](Spec& s) { s.infoSize = 12; }), "info header"},
        {"32 bits per pixel", with([](Spec& s) { s.bits = 32; }), "32 bits"},
        {"8 bits per pixel", with([](Spec& s) { s.bits = 8; }), "8 bits"},
        {"run-length compressed", with([](Spec& s) { s.compression = 1; }), "compressed"},
        {"width 0", patched32(18, 0), "outside"},
        {"negative width", patched32(18, static_cast<uint32_t>(-4)), "outside"},
        {"height 0", patched32(22, 0), "outside"},
        {"width above 16384", patched32(18, 16385), "outside"},
        {"height below -16384", patched32(22, static_cast<uint32_t>(-16385)), "outside"},
        {"most negative height", patched32(22, 0x80000000u), "outside"},
        {"pixel data cut short", std::vector<uint8_t>(good.begin(), good.end() - 1), "inside the file"},
        {"data offset past the end", patched32(10, 1000), "inside the file"},
        {"data offset near 2^32", patched32(10, 0xFFFFFFF0u), "inside the file"},
        {"data offset inside the headers", patched32(10, 20), "inside the file"},
        {"data size smaller than the rows", with([](Spec& s) { s.imageSize = 10; }), "smaller than"},
        {"large image in a small file", [&] {
             // Width and height of 16384 are both inside the allowed range and the size is 0, so
             // the decoder derives 16384 * 16384 * 3 = 805306368 bytes. That size is far beyond
             // this small file, so the case must fail on the "inside the file" check.
             auto f = patched32(18, 16384);
             const uint32_t rows = 16384, noSize = 0;
             std::memcpy(&f[22], &rows, 4);
             std::memcpy(&f[34], &noSize, 4);
             return f;
         }(), "inside the file"},
    };
    // Every case must give null pixels and an error that contains the listed text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded d = decode(c.file);
        EXPECT_FALSE(d.pixels);
        EXPECT_NE(d.error.find(c.reasonContains), std::string::npos) << d.error;
    }
}

TEST(ReadBmp, ReadsTheFileAndSetsTheFormat)
{
    const std::string path = bmpfixture::write("read.bmp", bmpfixture::make({}));
    Texture texture;
    BmpInfoHeader header;
    // The test takes ownership of the returned array so that it is freed with delete[].
    std::unique_ptr<unsigned char[]> pixels(texture.readBmp(path.c_str(), header));
    ASSERT_TRUE(pixels);
    EXPECT_EQ(texture.format, static_cast<GLenum>(GL_RGB));
    EXPECT_EQ(header.width, 4);
    EXPECT_EQ(pixels[0], storedByte(0, 0, 2));
}

TEST(ReadBmp, MissingOrBadFileGivesNoneAndLeavesTheFormat)
{
    Texture texture;
    BmpInfoHeader header;
    EXPECT_EQ(texture.readBmp("no/such/file.bmp", header), nullptr);
    std::vector<uint8_t> bad = bmpfixture::make({});
    // Byte 28 holds the bits per pixel, and 16 is not accepted. After both failures format is
    // still 0.
    bad[28] = 16;
    const std::string path = bmpfixture::write("bits16.bmp", bad);
    EXPECT_EQ(texture.readBmp(path.c_str(), header), nullptr);
    EXPECT_EQ(texture.format, 0u);
}

}  // namespace
