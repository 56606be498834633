/*
 * Composites the stability regions into one premultiplied RGBA square. regionPicture() builds a
 * float picture and handles each layer the same way: it clears a shared mask, lets fillMask,
 * outlineMask or barMask mark that layer's pixels, and has layOver blend the method's colour over
 * them. Layers go in three passes: every fill, then every outline, then the splitting bars.
 * Because of that order no fill ever covers an outline. The floats are finally rounded into bytes.
 */
#include "lab/present/RegionPicture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace stability {

namespace {

constexpr float outlineAlpha = 0.95f;
constexpr int barWidth = 4, barSpacing = 6;  // pixels

struct Pixel {
    // Colour channels are stored already multiplied by alpha, so blending one layer over another
    // is a plain weighted sum per channel.
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;  // premultiplied
};

// The covered pixels of `mask` in `rgb` at `alpha`, over what is there.
void layOver(std::vector<Pixel>& picture, const std::vector<char>& mask, unsigned rgb, float alpha)
{
    const float r = static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f;
    const float g = static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f;
    const float b = static_cast<float>(rgb & 0xFFu) / 255.0f;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        if (!mask[i])
            continue;
        Pixel& p = picture[i];
        // Source over destination in premultiplied form: each channel keeps 1 - alpha of what lay
        // there. Example: alpha 0.2 laid over a pixel of alpha 0.2 gives 0.2 + 0.2 * 0.8 = 0.36.
        const float keep = 1.0f - alpha;
        p.r = r * alpha + p.r * keep;
        p.g = g * alpha + p.g * keep;
        p.b = b * alpha + p.b * keep;
        p.a = alpha + p.a * keep;
    }
}

// The pixels from `first` (of cells, a grid unit) up to `end`: those whose centres lie within.
int firstPixel(double gridUnits, double pixelsPerUnit)
{
    // The first pixel whose centre (index + 0.5) lies at or past the edge. Example: 2.4 pixels per
    // cell, edge 1: ceil(1.9) = 2; pixel 1's centre 1.5 lies before 2.4, pixel 2's centre 2.5
    // after it.
    return static_cast<int>(std::ceil(gridUnits * pixelsPerUnit - 0.5));
}

void fillMask(const Region& r, int side, std::vector<char>& mask)
{
    const double perCell = static_cast<double>(side) / Region::cells;
    for (const chart::CellRun& run : r.fill) {
        // Both edges of a cell go through firstPixel, so neighbouring cells share no pixel and
        // leave no gap between them.
        const int y0 = std::max(firstPixel(run.row, perCell), 0);
        const int y1 = std::min(firstPixel(run.row + 1, perCell), side);
        const int x0 = std::max(firstPixel(run.first, perCell), 0);
        const int x1 = std::min(firstPixel(run.first + run.count, perCell), side);
        for (int y = y0; y < y1; ++y)
            std::fill(mask.begin() + static_cast<std::ptrdiff_t>(y) * side + x0,
                      mask.begin() + static_cast<std::ptrdiff_t>(y) * side + std::max(x0, x1), 1);
    }
}

void outlineMask(const Region& r, int side, std::vector<char>& mask)
{
    const double perCell = static_cast<double>(side) / Region::cells;
    // a pixel's centre within one pixel of a point on the segment, on both axes
    const auto stamp = [&](double x, double y) {
        // Marks the pixels px with x - 1.5 <= px <= x + 0.5, those whose centre px + 0.5 lies
        // within one pixel of x. Example: x = 3.2 gives ceil(1.7) = 2 to floor(3.7) = 3, centres
        // 2.5 and 3.5: two pixels wide.
        const int x0 = std::max(static_cast<int>(std::ceil(x - 1.5)), 0);
        const int x1 = std::min(static_cast<int>(std::floor(x + 0.5)), side - 1);
        const int y0 = std::max(static_cast<int>(std::ceil(y - 1.5)), 0);
        const int y1 = std::min(static_cast<int>(std::floor(y + 0.5)), side - 1);
        for (int py = y0; py <= y1; ++py)
            for (int px = x0; px <= x1; ++px)
                mask[static_cast<std::size_t>(py) * static_cast<std::size_t>(side) + static_cast<std::size_t>(px)] = 1;
    };
    for (const chart::GridSegment& s : r.boundary) {
        const double x1 = s.x1 * perCell, y1 = s.y1 * perCell, x2 = s.x2 * perCell, y2 = s.y2 * perCell;
        // At least two stamps per pixel along the longer axis, so consecutive stamps overlap and
        // the line has no holes. Example: a segment 10 pixels long gets 20 steps, 21 stamps.
        const int steps = std::max(1, static_cast<int>(std::ceil(2.0 * std::max(std::fabs(x2 - x1), std::fabs(y2 - y1)))));
        for (int k = 0; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            stamp(x1 + t * (x2 - x1), y1 + t * (y2 - y1));
        }
    }
}

void barMask(const Window& w, double stretch, int bar, int side, std::vector<char>& mask)
{
    // Maps window coordinates to pixels: the column counts from xLow at the left, the row from
    // yHigh at the top.
    const auto column = [&](double x) { return (x - w.xLow) / (w.xHigh - w.xLow) * side; };
    const auto row = [&](double y) { return (w.yHigh - y) / (w.yHigh - w.yLow) * side; };
    // The first splitting method's bar is centred 6 pixels right of the imaginary axis, the second
    // at 12, each 4 pixels wide.
    const double centre = column(0.0) + barSpacing * bar;
    const int x0 = std::max(static_cast<int>(std::lround(centre - barWidth / 2.0)), 0);
    const int x1 = std::min(x0 + barWidth, side);
    // The bar covers Im z from -stretch to +stretch, cut to the window's height, then clamped to
    // the picture's rows.
    const int y0 = std::max(static_cast<int>(std::lround(row(std::min(stretch, w.yHigh)))), 0);
    const int y1 = std::min(static_cast<int>(std::lround(row(std::max(-stretch, w.yLow)))), side);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)] = 1;
}

}  // namespace

RegionPicture regionPicture(const Regions& regions, int side)
{
    RegionPicture out;
    // A side of zero or less gives an empty picture with side 0.
    if (side <= 0)
        return out;
    out.side = side;
    const std::size_t n = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    std::vector<Pixel> picture(n);
    std::vector<char> mask(n);

    int filled = 0;
    for (const Region& r : regions.all())
        filled += r.kind == SchemeKind::RungeKutta;
    // The more Runge-Kutta regions there are, the fainter each one's fill: 2 regions give 0.2, 8
    // give 0.1. With none, the max with 1 keeps the division defined.
    const float fillAlpha = std::min(0.2f, 0.8f / static_cast<float>(std::max(filled, 1)));
    for (const Region& r : regions.all()) {
        std::fill(mask.begin(), mask.end(), 0);
        fillMask(r, side, mask);
        layOver(picture, mask, methodInfo(r.method).colour, fillAlpha);
    }
    for (const Region& r : regions.all()) {
        if (r.boundary.empty())
            continue;
        std::fill(mask.begin(), mask.end(), 0);
        outlineMask(r, side, mask);
        layOver(picture, mask, methodInfo(r.method).colour, outlineAlpha);
    }
    int bar = 0;
    for (const Region& r : regions.all()) {
        if (r.kind != SchemeKind::Splitting)
            continue;
        // The counter advances for every splitting method, even one with no stable stretch, so
        // each method's bar keeps the same place.
        ++bar;
        // A stretch of zero, a negative one or NaN draws no bar.
        if (!(r.stableImaginary > 0.0))
            continue;
        std::fill(mask.begin(), mask.end(), 0);
        barMask(regions.window(), r.stableImaginary, bar, side, mask);
        layOver(picture, mask, methodInfo(r.method).colour, outlineAlpha);
    }

    out.rgba.resize(4 * n);
    // Values are clamped to [0, 1] before rounding, so float drift past 1 cannot wrap around in
    // the byte.
    const auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (std::size_t i = 0; i < n; ++i) {
        out.rgba[4 * i] = byte(picture[i].r);
        out.rgba[4 * i + 1] = byte(picture[i].g);
        out.rgba[4 * i + 2] = byte(picture[i].b);
        out.rgba[4 * i + 3] = byte(picture[i].a);
    }
    return out;
}

}  // namespace stability
