#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Colour channels in 0..1; out-of-range values are clamped when the image is written.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb operator+(Rgb a, Rgb b);
Rgb operator*(Rgb a, double s);
// a when t = 0, b when t = 1.
Rgb mix(const Rgb& a, const Rgb& b, double t);

// An RGB picture addressed as it is seen: (0, 0) is the top-left pixel.
class Image {
public:
    Image(int width, int height);

    Rgb& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Upside down: for surfaces that put the texture's first row at the top.
    void flipVertically();

    // A 24-bit uncompressed bottom-up BMP, rows padded to 4 bytes.
    std::vector<uint8_t> bmp() const;

    const int width;
    const int height;

private:
    std::vector<Rgb> pixels;
};

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool writeFile(const std::string& path, const std::string& text);
