#include "chart/LinePath.h"

#include <cmath>

namespace chart {

namespace {

bool finite(const PixelPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

PixelPoint along(const PixelPoint& a, const PixelPoint& b, float share)
{
    return {a.x + (b.x - a.x) * share, a.y + (b.y - a.y) * share};
}

}  // namespace

std::vector<std::vector<PixelPoint>> dashes(const std::vector<PixelPoint>& line, const DashLengths& pattern,
                                            float& travelled)
{
    std::vector<std::vector<PixelPoint>> out;
    const float period = pattern[0] + pattern[1] + pattern[2] + pattern[3];
    if (!(period > 0.0f)) {
        // solid: the line as it is, broken only where a point is not a number
        std::vector<PixelPoint> run;
        for (size_t i = 0; i < line.size(); ++i) {
            if (!finite(line[i])) {
                if (run.size() >= 2)
                    out.push_back(std::move(run));
                run.clear();
                continue;
            }
            if (!run.empty())
                travelled += std::hypot(line[i].x - run.back().x, line[i].y - run.back().y);
            run.push_back(line[i]);
        }
        if (run.size() >= 2)
            out.push_back(std::move(run));
        return out;
    }

    // where in the pattern the line starts: the piece (0..3) and the distance into it
    float into = std::fmod(std::isfinite(travelled) && travelled > 0.0f ? travelled : 0.0f, period);
    int piece = 0;
    while (into >= pattern[static_cast<size_t>(piece)] && piece < 3) {
        into -= pattern[static_cast<size_t>(piece)];
        ++piece;
    }
    std::vector<PixelPoint> stretch;
    auto close = [&] {
        if (stretch.size() >= 2)
            out.push_back(stretch);
        stretch.clear();
    };
    for (size_t i = 1; i < line.size(); ++i) {
        const PixelPoint a = line[i - 1], b = line[i];
        if (!finite(a) || !finite(b)) {
            close();
            continue;
        }
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        float done = 0.0f;
        const bool on = piece % 2 == 0;
        if (on && stretch.empty())
            stretch.push_back(a);
        // each pass ends the segment or the present piece of the pattern
        while (done < length) {
            const float left = pattern[static_cast<size_t>(piece)] - into;
            const bool drawn = piece % 2 == 0;
            if (left > length - done) {
                into += length - done;
                done = length;
                if (drawn)
                    stretch.push_back(b);
                break;
            }
            done += left;
            const PixelPoint end = along(a, b, done / length);
            if (drawn) {
                stretch.push_back(end);
                close();
            } else {
                stretch.clear();
                stretch.push_back(end);
            }
            into = 0.0f;
            piece = (piece + 1) % 4;
            // a piece of no length (the second on and off of a plain dash) passes at once
            while (pattern[static_cast<size_t>(piece)] <= 0.0f)
                piece = (piece + 1) % 4;
            if (piece % 2 != 0)
                stretch.clear();
        }
        travelled += length;
    }
    close();
    return out;
}

std::vector<PixelPoint> marksAlong(const std::vector<PixelPoint>& line, float spacing, float& travelled)
{
    std::vector<PixelPoint> marks;
    if (!(spacing > 0.0f))
        return marks;
    for (size_t i = 1; i < line.size(); ++i) {
        const PixelPoint a = line[i - 1], b = line[i];
        if (!finite(a) || !finite(b))
            continue;
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // the next mark lies at spacing / 2 + k spacing from the start of everything drawn
        const float start = travelled;
        float next = std::ceil((start - spacing / 2.0f) / spacing) * spacing + spacing / 2.0f;
        if (next < start)
            next += spacing;
        for (; next < start + length; next += spacing)
            marks.push_back(along(a, b, (next - start) / length));
        travelled += length;
    }
    return marks;
}

}  // namespace chart
