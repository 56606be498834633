#pragma once
#include <vector>

// Many small square dots (3 x 3 pixels, as GL rasterises a point of size 3 without smoothing, or
// of another odd size) composited on the CPU into one premultiplied RGBA picture, so that a software GL blends a
// single textured quad instead of setting up thousands of points one by one. The dots are laid
// over each other in the order given, each with its own colour and opacity, exactly as GL's
// "source alpha, one minus source alpha" blending lays them over the framebuffer; the picture
// then goes over the framebuffer with "one, one minus source alpha".
//
// Coordinates are GL window coordinates: pixels from the bottom-left corner, a pixel's centre at
// half-integers. A dot covers the pixels whose centres lie in the square of its side around its
// centre, after the rasteriser's snap of the centre to 1/256 of a pixel; on a tie the left and the
// lower edge take the pixel.
class DotLayer {
public:
    static constexpr int dotSize = 3;

    // Forgets every dot; the next picture covers at most the given box of window pixels, and its
    // dots are `side` pixels square (odd, as GL's points of odd size are centred on a pixel).
    void clear(int left, int bottom, int width, int height, int side = dotSize);
    // One dot, colour components 0..1, `alpha` its opacity. Dots outside the box are cut to it.
    void add(float x, float y, float r, float g, float b, float alpha);

    // The smallest box of pixels the dots touched (width 0 when none), and its picture: rows from
    // the bottom, RGBA bytes with the colour premultiplied by the alpha.
    struct Picture {
        int left = 0, bottom = 0, width = 0, height = 0;
        std::vector<unsigned char> rgba;
    };
    Picture picture() const;

private:
    struct Pixel {
        float r = 0.0f, g = 0.0f, b = 0.0f;
        float clear = 1.0f;  // the share of what lies below that still shows through
    };
    int side = dotSize;
    int boxLeft = 0, boxBottom = 0, boxWidth = 0, boxHeight = 0;
    int usedX0 = 0, usedY0 = 0, usedX1 = 0, usedY1 = 0;  // touched pixels, within the box, [0, 1)
    std::vector<Pixel> pixels;
};
