/*
 * Draws the stability panel: a square plot of the complex plane with the regions' picture as a
 * texture, a grid with tick labels, and each shown method's pair of points, then text below it.
 * drawContent first updates the cached regions, then sizes the plot so the text fits. The text is
 * either a line per method with its largest stable step, or a compact flowed list of the methods
 * now outside their regions. drawRegions keeps one texture per GLUT window and uploads the picture
 * again only when the regions were remade or the side changed.
 */
#include "lab/panels/StabilityPanel.h"

#include "chart/Axis.h"
#include "chart/TickLabels.h"
#include "engine/shared/EngineState.h"
#include "lab/gl/LabText.h"
#include "lab/gl/PanelDrawing.h"
#include "lab/gl/PixelTexture.h"
#include "lab/model/LabModel.h"
#include "lab/present/RegionPicture.h"
#include "lab/present/TextFit.h"

#include <GL/freeglut.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// measures at text scale 1 (TextStyle::px)
constexpr float sidePadding = 10.0f;
// Room below the square for the real axis's tick labels, which sit at px(20) under the plot.
constexpr float belowPlot = 26.0f;  // the real axis's tick labels
// Smallest side the plot may shrink to before the full method list gives way to the compact one.
constexpr float smallestPlot = 120.0f;
constexpr unsigned outsideRed = 0xB00000;

// "1.56 s", "any h", "no h": a method's largest stable step for small swings.
std::string stableText(double h)
{
    // An infinite limit means every step is stable.
    if (std::isinf(h))
        return "any h";
    // Written as !(h > 0) so that zero, negative values and NaN all read "no h".
    if (!(h > 0.0))
        return "no h";
    // Two decimals below ten seconds, one above, e.g. 12.34 gives "12.3 s".
    return labtext::fixed(h, h < 10.0 ? 2 : 1) + " s";
}

// The plot of the window `w` in a square of `side` pixels from (left, top).
struct Plot {
    stability::Window w;
    float left, top, side;

    // Clamped to [0, 1] of the window, so a value beyond the window lands on the plot's edge
    // instead of outside it.
    float xOf(double x) const
    {
        const double u = std::clamp((x - w.xLow) / (w.xHigh - w.xLow), 0.0, 1.0);
        return left + static_cast<float>(u) * side;
    }
    // Screen y grows downward, so yHigh maps to the top: u is measured from yHigh.
    float yOf(double y) const
    {
        const double u = std::clamp((w.yHigh - y) / (w.yHigh - w.yLow), 0.0, 1.0);
        return top + static_cast<float>(u) * side;
    }
    // grid units of a region, `cells` across
    float xOfCell(double x) const { return left + static_cast<float>(x) * side / stability::Region::cells; }
    float yOfCell(double y) const { return top + static_cast<float>(y) * side / stability::Region::cells; }
};

void drawGrid(const TextStyle& style, const Plot& p)
{
    const chart::Axis xs = chart::linear(p.w.xLow, p.w.xHigh);
    // The imaginary axis reuses the real axis's tick step, so grid lines are equally spaced in
    // both directions.
    const chart::Axis ys = chart::linear(p.w.yLow, p.w.yHigh, xs.step);
    glLineWidth(1.0f);
    glColor4f(0.0f, 0.0f, 0.0f, 0.12f);
    for (double x : xs.ticks)
        paneldraw::line(p.xOf(x), p.top, p.xOf(x), p.top + p.side);
    for (double y : ys.ticks)
        paneldraw::line(p.left, p.yOf(y), p.left + p.side, p.yOf(y));
    // the axes of the plane
    glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
    // Both axes of the plane go through the clamped pixel of 0, so they run along the plot's edge
    // when 0 is outside the window.
    paneldraw::line(p.left, p.yOf(0.0), p.left + p.side, p.yOf(0.0));
    paneldraw::line(p.xOf(0.0), p.top, p.xOf(0.0), p.top + p.side);
    glColor3f(0.0f, 0.0f, 0.0f);
    glBegin(GL_LINE_LOOP);
        glVertex2f(p.left, p.top);
        glVertex2f(p.left + p.side, p.top);
        glVertex2f(p.left + p.side, p.top + p.side);
        glVertex2f(p.left, p.top + p.side);
    glEnd();

    // One text batch covers every tick label and both axis names below.
    const labtext::TextBatch batch;
    for (double x : xs.ticks) {
        const std::string text = chart::shortestPlain(x);
        const float tw = static_cast<float>(labtext::width(style.body, text));
        // Centred under its grid line, px(20) below the square.
        labtext::draw(p.xOf(x) - tw / 2.0f, p.top + p.side + style.px(20.0f), style.body, text);
    }
    for (double y : ys.ticks)
        labtext::drawRight(p.left - style.px(5.0f), p.yOf(y) + style.px(6.0f), style.body,
                           y == 0.0 ? std::string("0") : chart::shortestPlain(y) + "i");
    labtext::draw(p.left + style.px(4.0f), p.yOf(0.0) - style.px(5.0f), style.body, "Re z");
    labtext::draw(p.xOf(0.0) + style.px(4.0f), p.top + style.px(18.0f), style.body, "Im z");
}

// Each method's pair: the judged point filled and ringed in black, the other (on the positive real
// axis, growing as the motion does) hollow. Held at the plot's edge when beyond it.
void drawPoints(const Plot& p, const std::vector<stability::MethodPoint>& points)
{
    std::vector<paneldraw::ColouredRect> marks;
    for (const stability::MethodPoint& m : points) {
        if (m.stopped)
            continue;
        // The first point is always filled: a 10-pixel black square under a 7-pixel square in the
        // method's colour.
        const float x = p.xOf(m.z[0].real()), y = p.yOf(m.z[0].imag());
        marks.push_back({x - 5.0f, y - 5.0f, x + 5.0f, y + 5.0f, 0x000000, 0.9f});
        marks.push_back({x - 3.5f, y - 3.5f, x + 3.5f, y + 3.5f, methodInfo(m.method).colour, 1.0f});
        // A second point with real part exactly 0 lies on the imaginary axis and is filled like
        // the first.
        if (m.z[1].real() == 0.0) {
            const float x2 = p.xOf(m.z[1].real()), y2 = p.yOf(m.z[1].imag());
            marks.push_back({x2 - 5.0f, y2 - 5.0f, x2 + 5.0f, y2 + 5.0f, 0x000000, 0.9f});
            marks.push_back({x2 - 3.5f, y2 - 3.5f, x2 + 3.5f, y2 + 3.5f, methodInfo(m.method).colour, 1.0f});
        }
    }
    // All filled marks go out in one call, before any of the hollow rings.
    paneldraw::fillRects(marks);
    glLineWidth(2.0f);
    for (const stability::MethodPoint& m : points) {
        // Every other second point is drawn as a hollow 8-pixel ring in the method's colour.
        if (m.stopped || m.z[1].real() == 0.0)
            continue;
        const float x = p.xOf(m.z[1].real()), y = p.yOf(m.z[1].imag());
        paneldraw::colour(methodInfo(m.method).colour, 1.0f);
        glBegin(GL_LINE_LOOP);
            glVertex2f(x - 4.0f, y - 4.0f);
            glVertex2f(x + 4.0f, y - 4.0f);
            glVertex2f(x + 4.0f, y + 4.0f);
            glVertex2f(x - 4.0f, y + 4.0f);
        glEnd();
    }
    glLineWidth(1.0f);
}

}  // namespace

StabilityPanel::StabilityPanel(const LabModel& model) : model(model)
{
}

void StabilityPanel::drawRegions(float left, float top, int side, bool remade)
{
    // A texture belongs to its window's GL context, so a new window needs a new texture; resetting
    // pictureSide forces an upload below.
    if (texture == 0 || textureWindow != glutGetWindow()) {
        glGenTextures(1, &texture);
        textureWindow = glutGetWindow();
        pictureSide = 0;
    }
    // The picture is rebuilt only when the regions were remade this frame or the plot's side
    // changed, not every frame.
    if (remade || pictureSide != side) {
        const stability::RegionPicture picture = stability::regionPicture(made, side);
        uploadPixelTexture(texture, GL_RGBA, side, side, GL_RGBA, picture.rgba.data());
        pictureSide = side;
    }
    // state this draw changes, put back after it
    GLint blendSource = GL_SRC_ALPHA, blendDestination = GL_ONE_MINUS_SRC_ALPHA;
    // The current blend factors are read so that they can be restored once the square is drawn.
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSource);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDestination);
    const bool texturing = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;

    // the premultiplied picture, texel for pixel, over the panel
    glBindTexture(GL_TEXTURE_2D, texture);
    // Modulating by white (set below) leaves each texel unchanged.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // The picture holds premultiplied alpha, hence GL_ONE for the source.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const float right = left + static_cast<float>(side), bottom = top + static_cast<float>(side);
    drawTexturedRect(left, top, right, bottom);

    // Texturing is switched off again only if it was off before; the binding is always cleared.
    glBlendFunc(static_cast<GLenum>(blendSource), static_cast<GLenum>(blendDestination));
    if (!texturing)
        glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void StabilityPanel::drawContent(const PanelRect& strip, const PanelRect& body)
{
    const TextStyle style = labtext::style(windowWidth, windowHeight, model.view().textSize);
    const float line = static_cast<float>(style.line);
    paneldraw::fittedTitle(style, {"Stability regions in the plane of z = h lambda, lambda = ±sqrt((g/L) cos theta) (key S)",
                            "Stability regions, z = h lambda (key S)", "Stability (S)"},
                           strip.width);
    const Ensemble& runs = model.ensemble();
    const std::vector<Method> methods = model.shownMethods();
    const double h = model.settings().stepSize;
    // update reports whether the regions were made again, which tells drawRegions to upload a new
    // picture.
    const bool remade = made.update(methods, stability::windowNow(methods, runs, h));
    const std::vector<stability::MethodPoint> points = stability::pointsNow(made, runs, h);

    const float pad = style.px(sidePadding);
    const float below = style.px(belowPlot);
    const float width = static_cast<float>(body.width) - 2.0f * pad;
    const float top = static_cast<float>(body.top) + style.px(8.0f);
    const float bottom = static_cast<float>(body.bottom()) - style.px(6.0f);
    const std::string hLine = "h = " + chart::shortestPlain(h) + " s,  h sqrt(g/L) = " +
                              labtext::fixed(h * std::sqrt(runs.params().gravity / runs.params().length), 3);

    // Below the plot: a line per method with its largest stable step (and "outside" when it is)
    // where that leaves the plot most of its size, else the names of those outside only.
    const int labelRoom = labtext::width(style.body, "-28i") + style.whole(8.0f);
    const float widest = width - static_cast<float>(labelRoom);
    // Text rows for the full list: the h line, the heading and one row per method.
    const float listed = line * static_cast<float>(points.size() + 2);  // h, the heading, the methods
    const float largest = std::min(widest, bottom - top - below - 2.0f * line);
    const bool everyMethod =
        std::min(widest, bottom - top - below - listed) >= std::max(style.px(smallestPlot), 0.8f * largest);
    std::vector<std::string> outsideNames;
    for (const stability::MethodPoint& m : points)
        if (m.outside)
            outsideNames.push_back(methodInfo(m.method).title);
    std::vector<int> lineOf;
    int compactLines = 1;
    if (!everyMethod) {
        std::vector<int> widths = {labtext::width(style.body, "Outside now:")};
        for (size_t i = 0; i < outsideNames.size(); ++i)
            widths.push_back(labtext::width(style.body, outsideNames[i] + (i + 1 < outsideNames.size() ? "," : "")));
        // Flows the heading and names over at most 3 lines of the body's width; an entry given a
        // negative line is skipped when drawing.
        lineOf = textfit::flow(widths, static_cast<int>(width), 3, labtext::width(style.body, " "));
        // The line count is one more than the highest line index used.
        compactLines = 1 + *std::max_element(lineOf.begin(), lineOf.end());
    }
    // The compact text is the h line plus at least one line of names.
    const float textHeight = everyMethod ? listed : line * static_cast<float>(1 + std::max(compactLines, 1));
    // Rounded down to whole pixels, so the texture maps texel for pixel.
    const float side = std::floor(std::min(widest, bottom - top - below - textHeight));
    float y = top;
    // Below 40 pixels no plot is drawn and the text starts at the body's top.
    if (side >= 40.0f) {
        const Plot plot{made.window(), static_cast<float>(body.left) + pad + static_cast<float>(labelRoom), top,
                        side};
        drawRegions(plot.left, plot.top, static_cast<int>(side), remade);
        glEnable(GL_BLEND);
        drawGrid(style, plot);
        drawPoints(plot, points);
        y = top + side + below;
    }

    const labtext::TextBatch batch;  // the swatches sit beside the text
    const float left = static_cast<float>(body.left) + pad;
    const float right = static_cast<float>(body.right()) - pad;
    y += line - style.px(4.0f);
    glColor3f(0.0f, 0.0f, 0.0f);
    labtext::draw(left, y, style.body, hLine);
    y += line;
    if (everyMethod) {
        glColor3f(0.3f, 0.3f, 0.3f);
        labtext::drawRight(right, y, style.body, "stable h (small swings)");
        y += line;
        std::vector<paneldraw::ColouredRect> swatches;
        for (const stability::MethodPoint& m : points) {
            const MethodInfo& info = methodInfo(m.method);
            swatches.push_back({left, y - style.px(13.0f), left + style.px(14.0f), y + style.px(1.0f), info.colour, 1.0f});
            // "stopped" takes precedence over "outside".
            const std::string limit = m.stopped   ? std::string("stopped")
                                      : m.outside ? "outside: " + stableText(m.stableStep)
                                                  : stableText(m.stableStep);
            const int limitWidth = labtext::width(style.body, limit);
            const float nameRoom = right - left - style.px(30.0f) - static_cast<float>(limitWidth);
            // The full title is used if it fits beside the limit and swatch, otherwise the shorter
            // name.
            const std::string name = static_cast<float>(labtext::width(style.body, info.title)) <= nameRoom
                                         ? info.title
                                         : info.name;
            if (m.outside)
                paneldraw::colour(outsideRed);
            else
                glColor3f(0.0f, 0.0f, 0.0f);
            labtext::draw(left + style.px(22.0f), y, style.body, name);
            labtext::drawRight(right, y, style.body, limit);
            y += line;
        }
        // The swatches are filled after the text loop, in one call.
        paneldraw::fillRects(swatches);
        return;
    }
    // With the compact text and no method outside, a single line says so.
    if (outsideNames.empty()) {
        labtext::draw(left, y, style.body, "Inside their regions: all");
        return;
    }
    paneldraw::colour(outsideRed);
    std::vector<float> used(3, 0.0f);
    const float space = static_cast<float>(labtext::width(style.body, " "));
    for (size_t i = 0; i < lineOf.size(); ++i) {
        if (lineOf[i] < 0)
            continue;
        // Entry 0 is the heading and entry i is name i - 1. Every name but the last gets a comma,
        // because i < size holds for all i but the last.
        const std::string text = i == 0 ? std::string("Outside now:")
                                        : outsideNames[i - 1] + (i < outsideNames.size() ? "," : "");
        float& x = used[static_cast<size_t>(lineOf[i])];
        // A space goes before each entry except the first on its line; used[] tracks the width
        // already taken on each line.
        if (x > 0.0f)
            x += space;
        labtext::draw(left + x, y + line * static_cast<float>(lineOf[i]), style.body, text);
        x += static_cast<float>(labtext::width(style.body, text));
    }
}
