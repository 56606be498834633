#include "output/PngEncoder.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace {

// Decodes with the system's libpng, top row first, RGB.
std::vector<unsigned char> decode(const std::vector<std::uint8_t>& file, int& width, int& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

TEST(PngEncoder, LibpngReadsBackEveryPixelTopRowFirst)
{
    // Sizes around the deflate block of 65535 bytes: one block, exactly full, and several.
    const int sizes[][2] = {{1, 1}, {3, 2}, {113, 193}, {240, 91}, {1024, 72}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
        for (size_t i = 0; i < rgb.size(); ++i)
            rgb[i] = static_cast<unsigned char>((i * 7 + i / 3) & 0xFF);
        int width = 0, height = 0;
        const std::vector<unsigned char> back = decode(encodePngStored(w, h, rgb.data()), width, height);
        ASSERT_EQ(back.size(), rgb.size()) << w << " x " << h;
        EXPECT_EQ(width, w);
        EXPECT_EQ(height, h);
        const size_t row = static_cast<size_t>(w) * 3;
        for (int y = 0; y < h; ++y)
            ASSERT_EQ(0, std::memcmp(&back[static_cast<size_t>(y) * row],
                                     &rgb[static_cast<size_t>(h - 1 - y) * row], row))
                << "row " << y << " of " << w << " x " << h;
    }
}

TEST(PngEncoder, ACorruptedByteIsCaught)
{
    // The checksums are real: libpng refuses a file with one pixel byte changed.
    const unsigned char rgb[] = {1, 2, 3, 4, 5, 6};
    std::vector<std::uint8_t> file = encodePngStored(2, 1, rgb);
    int width = 0, height = 0;
    ASSERT_FALSE(decode(file, width, height).empty());
    file[file.size() - 12 - 4 - 6] ^= 0x40;  // a pixel byte, before the Adler sum and IEND
    EXPECT_TRUE(decode(file, width, height).empty());
}

}  // namespace
