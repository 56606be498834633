#include "lab/gl/PatternLine.h"

#include "chart/LinePath.h"
#include "lab/gl/Colour.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

namespace patternline {

namespace {

using chart::PixelPoint;

chart::DashLengths scaledDashes(const Pen& pen)
{
    const DashLengths d = dashLengths(pen.pattern.dash);
    return {d.on * pen.lengths, d.off * pen.lengths, d.on2 * pen.lengths, d.off2 * pen.lengths};
}

void colour(const Pen& pen, float alpha)
{
    const Rgba c = unpackRgb(pen.rgb, alpha);
    glColor4f(c.r, c.g, c.b, c.a);
}

// Where a point lies between a and b, 0 to 1.
float shareAlong(const PixelPoint& a, const PixelPoint& b, const PixelPoint& p)
{
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    return length > 0.0f ? std::hypot(p.x - a.x, p.y - a.y) / length : 0.0f;
}

// The shape's triangles around (x, y), `half` its half-width: a circle as a twelve-sided polygon,
// a triangle pointing up (the panel's y grows downwards).
void shape(Mark mark, float x, float y, float half)
{
    switch (mark) {
    case Mark::none: return;
    case Mark::circle: {
        constexpr int sides = 12;
        for (int i = 0; i < sides; ++i) {
            const float a0 = 6.2831853f * static_cast<float>(i) / sides;
            const float a1 = 6.2831853f * static_cast<float>(i + 1) / sides;
            glVertex2f(x, y);
            glVertex2f(x + half * std::cos(a0), y + half * std::sin(a0));
            glVertex2f(x + half * std::cos(a1), y + half * std::sin(a1));
        }
        return;
    }
    case Mark::square:
        glVertex2f(x - half, y - half);
        glVertex2f(x + half, y - half);
        glVertex2f(x + half, y + half);
        glVertex2f(x - half, y - half);
        glVertex2f(x + half, y + half);
        glVertex2f(x - half, y + half);
        return;
    case Mark::triangle: {
        // as tall as wide, its middle on the line
        const float h = half * 1.15f;
        glVertex2f(x, y - h);
        glVertex2f(x + h, y + h * 0.8f);
        glVertex2f(x - h, y + h * 0.8f);
        return;
    }
    case Mark::diamond: {
        const float h = half * 1.3f;
        glVertex2f(x, y - h);
        glVertex2f(x + h, y);
        glVertex2f(x, y + h);
        glVertex2f(x, y - h);
        glVertex2f(x, y + h);
        glVertex2f(x - h, y);
        return;
    }
    }
}

struct PlacedMark {
    PixelPoint at;
    float alpha;
};

void drawMarks(const std::vector<PlacedMark>& placed, const Pen& pen)
{
    if (placed.empty())
        return;
    // marks grow half as fast as the line: a wide line's marks would crowd the plot
    const float half = markSize * (1.0f + pen.lengths) / 4.0f;
    const float rim = 1.0f;
    // the rims first, so that no rim covers a mark next to it
    glBegin(GL_TRIANGLES);
        for (const PlacedMark& m : placed) {
            glColor4f(1.0f, 1.0f, 1.0f, m.alpha);
            shape(pen.pattern.mark, m.at.x, m.at.y, half + rim);
        }
        for (const PlacedMark& m : placed) {
            colour(pen, m.alpha);
            shape(pen.pattern.mark, m.at.x, m.at.y, half);
        }
    glEnd();
}

// The line width back at 1 when a draw ends: the panels' frames, drawn after another panel's
// content, take the width that was left.
struct WidthRestored {
    ~WidthRestored() { glLineWidth(1.0f); }
};

}  // namespace

Pen pen(const LinePattern& pattern, float width, unsigned rgb, float alpha)
{
    return {pattern, width, width / 2.0f, rgb, alpha};
}

void draw(const std::vector<PixelPoint>& run, const Pen& pen, float& travelled)
{
    const WidthRestored restored;
    glLineWidth(pen.width);
    colour(pen, pen.alpha);
    const std::vector<std::vector<PixelPoint>> stretches = chart::dashes(run, scaledDashes(pen), travelled);
    if (pen.pattern.dash == Dash::solid) {
        for (const std::vector<PixelPoint>& s : stretches) {
            glBegin(GL_LINE_STRIP);
                for (const PixelPoint& p : s)
                    glVertex2f(p.x, p.y);
            glEnd();
        }
        return;
    }
    // every dash of the run in one draw
    glBegin(GL_LINES);
        for (const std::vector<PixelPoint>& s : stretches)
            for (size_t i = 1; i < s.size(); ++i) {
                glVertex2f(s[i - 1].x, s[i - 1].y);
                glVertex2f(s[i].x, s[i].y);
            }
    glEnd();
}

void draw(const std::vector<PixelPoint>& run, const std::vector<float>& alphas, const Pen& pen, float& travelled)
{
    const WidthRestored restored;
    glLineWidth(pen.width);
    const chart::DashLengths dashes = scaledDashes(pen);
    glBegin(GL_LINES);
        for (size_t i = 1; i < run.size() && i < alphas.size(); ++i) {
            const PixelPoint a = run[i - 1], b = run[i];
            for (const std::vector<PixelPoint>& s : chart::dashes({a, b}, dashes, travelled))
                for (size_t k = 1; k < s.size(); ++k) {
                    const float from = shareAlong(a, b, s[k - 1]), to = shareAlong(a, b, s[k]);
                    colour(pen, alphas[i - 1] + (alphas[i] - alphas[i - 1]) * from);
                    glVertex2f(s[k - 1].x, s[k - 1].y);
                    colour(pen, alphas[i - 1] + (alphas[i] - alphas[i - 1]) * to);
                    glVertex2f(s[k].x, s[k].y);
                }
        }
    glEnd();
}

void marks(const std::vector<PixelPoint>& run, const Pen& pen, float& travelled, const std::vector<float>* alphas)
{
    if (pen.pattern.mark == Mark::none) {
        for (size_t i = 1; i < run.size(); ++i)
            if (std::isfinite(run[i].x) && std::isfinite(run[i - 1].x))
                travelled += std::hypot(run[i].x - run[i - 1].x, run[i].y - run[i - 1].y);
        return;
    }
    const float spacing = markSpacing * pen.lengths;
    std::vector<PlacedMark> placed;
    if (!alphas) {
        for (const PixelPoint& p : chart::marksAlong(run, spacing, travelled))
            placed.push_back({p, pen.alpha});
    } else {
        for (size_t i = 1; i < run.size() && i < alphas->size(); ++i)
            for (const PixelPoint& p : chart::marksAlong({run[i - 1], run[i]}, spacing, travelled)) {
                const float share = shareAlong(run[i - 1], run[i], p);
                placed.push_back({p, (*alphas)[i - 1] + ((*alphas)[i] - (*alphas)[i - 1]) * share});
            }
    }
    drawMarks(placed, pen);
}

void sample(float x0, float x1, float y, const Pen& pen)
{
    // the pattern at its own lengths, however wide the line, so that a short sample shows its
    // rhythm; it starts with a whole dash at the left end
    Pen rhythm = pen;
    rhythm.lengths = 1.0f;
    float travelled = 0.0f;
    draw({{x0, y}, {x1, y}}, rhythm, travelled);
    drawMarks({{{(x0 + x1) / 2.0f, y}, pen.alpha}}, pen);
}

}  // namespace patternline
