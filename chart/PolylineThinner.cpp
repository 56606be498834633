#include "chart/PolylineThinner.h"

#include <cmath>
#include <utility>

namespace chart {

namespace {

// The square of the distance of p from the segment a-b (from a when the segment has no length).
double squaredDistanceToSegment(const PixelPoint& p, const PixelPoint& a, const PixelPoint& b)
{
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    const double px = static_cast<double>(p.x) - a.x, py = static_cast<double>(p.y) - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = lengthSquared > 0.0 ? (px * dx + py * dy) / lengthSquared : 0.0;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    const double ex = px - t * dx, ey = py - t * dy;
    return ex * ex + ey * ey;
}

bool finite(const PixelPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

std::vector<std::size_t> thinPolyline(const std::vector<PixelPoint>& points, float tolerance)
{
    const std::size_t n = points.size();
    std::vector<bool> keep(n, false);
    if (n == 0)
        return {};
    keep[0] = keep[n - 1] = true;
    // a gap in the line: its own vertex and the ends of the line on either side stay
    for (std::size_t i = 0; i < n; ++i)
        if (!finite(points[i])) {
            keep[i] = true;
            if (i > 0)
                keep[i - 1] = true;
            if (i + 1 < n)
                keep[i + 1] = true;
        }

    // Stretches between two kept vertices, worked through without recursion: a long path must not
    // run the stack deep.
    std::vector<std::pair<std::size_t, std::size_t>> open;
    std::size_t from = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (keep[i]) {
            if (i - from > 1 && finite(points[from]) && finite(points[i]))
                open.emplace_back(from, i);
            from = i;
        }
    const double limit = static_cast<double>(tolerance) * tolerance;
    while (!open.empty()) {
        const auto [a, b] = open.back();
        open.pop_back();
        double farthest = -1.0;
        std::size_t at = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const double d = squaredDistanceToSegment(points[i], points[a], points[b]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest > limit) {
            keep[at] = true;
            if (at - a > 1)
                open.emplace_back(a, at);
            if (b - at > 1)
                open.emplace_back(at, b);
        }
    }

    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < n; ++i)
        if (keep[i])
            kept.push_back(i);
    return kept;
}

}  // namespace chart
