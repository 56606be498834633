#include "overlay/Graph2D.h"

#include "engine/shared/EngineState.h"
#include "engine/shared/Overlay.h"
#include "overlay/DisplayControl.h"
#include "scene/SceneManager.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

Graph2D::Graph2D(int x, int y, int width, int height)
    : x(x), y(y), width(width), height(height)
{
    control = new DisplayControl(this, x, y, width, height, 1);
    sceneManager->addControl(control);
}

Graph2D::~Graph2D()
{
    if (sceneManager)
        sceneManager->removeControl(control);
    delete control;
}

void Graph2D::setCapacity(int count, float gridScale)
{
    capacity = count;
    for (std::vector<double>& values : series)
        values.assign(static_cast<size_t>(std::max(count, 0)), 0.0);
    this->gridScale = gridScale;
}

void Graph2D::enableSeries()
{
    if (seriesCount <= 2)
        ++seriesCount;
}

int Graph2D::room(int s) const
{
    return std::min(capacity, static_cast<int>(series[s].size()));
}

void Graph2D::widenRange(double value)
{
    if (minValue > value)
        minValue = static_cast<float>(value);
    if (value > maxValue)
        maxValue = static_cast<float>(value);
}

void Graph2D::addSample(double value, int s)
{
    // An index outside the three series has nowhere to go.
    if (s < 0 || s > 2)
        return;
    std::vector<double>& values = series[s];
    const int window = room(s);
    if (seriesLength[s] < window) {
        values[seriesLength[s]] = value;
        ++seriesLength[s];
        if (s == 0)
            ++sampleCount;
    } else if (window > 1) {
        std::copy(values.begin() + 1, values.begin() + window, values.begin());
        values[window - 1] = value;
    } else if (window == 1) {
        values[0] = value;
    }
    widenRange(value);
}

int Graph2D::addSeries(const double* values, int count, float gridScale)
{
    if (seriesCount > 2) {
        std::printf("\n maksymalnie 3 wykresy\n");
        std::fflush(stdout);
        return seriesCount;
    }
    sampleCount = count;
    this->gridScale = gridScale;
    std::vector<double>& target = series[seriesCount];
    target.assign(values, values + std::max(count, 0));
    for (double value : target)
        widenRange(value);
    return ++seriesCount;
}

void Graph2D::draw() {}

std::string valueLabel(float value)
{
    // "%2.1f" of the largest float takes 41 characters, 42 with the sign.
    char text[64];
    std::snprintf(text, sizeof text, "%2.1f", value);
    return text;
}

void Graph2D::drawPanel(int, int width, int height)
{
    const int n = sampleCount;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float range = std::fabs(maxValue - minValue);
    const float pixelsPerUnit = h / range;
    const float strip = static_cast<float>(titleStripHeight);
    const float zeroY = std::fabs(maxValue) * pixelsPerUnit + strip;
    const float dx = w / static_cast<float>(n - 1);

    glPushMatrix();
        // The grid uses the colour the panel leaves current: white at 30 %.
        glBegin(GL_LINES);
            float gx = 0.0f;
            for (int k = 0; k < n; ++k) {
                glVertex2f(gx, strip + 1.0f);
                glVertex2f(gx, h + strip + 1.0f);
                gx += dx;
            }
        glEnd();

        // Horizontal lines 1 / (K gridScale) value units apart, from the zero line outwards.
        const float divisions = static_cast<float>(n > 0 ? n - 1 : 0) / (1.0f / range / gridScale);
        const float lineGap = h / divisions;
        const float spread = std::fabs(minValue) + std::fabs(maxValue);
        const float shareAbove = maxValue == 0.0f ? -1.0f : spread / std::fabs(maxValue);
        const float shareBelow = minValue == 0.0f ? -1.0f : spread / std::fabs(minValue);
        // An infinite sample would ask for endless lines; far fewer already fill any panel.
        const float maxLines = 65536.0f;
        const float linesBelow = std::min(divisions / shareBelow, maxLines);
        const float linesAbove = std::min(divisions / shareAbove, maxLines);
        if (linesBelow > 0.0f) {
            for (int k = 0; static_cast<float>(k) < linesBelow; ++k) {
                const float ly = zeroY + static_cast<float>(k) * lineGap;
                glBegin(GL_LINES);
                    glVertex2f(0.0f, ly);
                    glVertex2f(w, ly);
                glEnd();
            }
        }
        if (linesAbove > 0.0f) {
            for (int k = 0; static_cast<float>(k) < linesAbove; ++k) {
                const float ly = zeroY - static_cast<float>(k) * lineGap;
                glBegin(GL_LINES);
                    glVertex2f(0.0f, ly);
                    glVertex2f(w, ly);
                glEnd();
            }
        }

        glLineWidth(3.0f);
        glBegin(GL_LINES);
            glVertex2f(0.0f, zeroY);
            glVertex2f(w, zeroY);
        glEnd();

        glColor3f(0.0f, 0.0f, 0.0f);
        drawText(0.0f, zeroY + 10.0f, textFont, "0.0");
        // The lowest value's label stands on the plot area's bottom edge, which is also the
        // panel's clipping edge: a raster position exactly there is dropped or kept as rounding
        // goes. A quarter pixel up it is always kept, and its bitmap lands on the same pixels
        // (a bitmap starts at the whole pixel below its position).
        drawText(0.0f, h + strip - 0.25f, textFont, valueLabel(minValue).c_str());
        drawText(0.0f, strip + 10.0f, textFont, valueLabel(maxValue).c_str());

        // Series 0, 1 and 2 in blue, red and yellow.
        static const float seriesColours[3][3] = {{0, 0, 1}, {1, 0, 0}, {1, 1, 0}};
        glLineWidth(4.0f);
        glEnable(GL_BLEND);
        glEnable(GL_LINE_SMOOTH);
        for (int s = 0; s < seriesCount; ++s) {
            const float* colour = seriesColours[s];
            glColor4f(colour[0], colour[1], colour[2], 0.7f);
            // A series given a shorter run than the others stops where its values end.
            const int points = std::min(n, static_cast<int>(series[s].size()));
            glBegin(GL_LINE_STRIP);
                float px = 0.0f;
                for (int j = 0; j < points; ++j) {
                    glVertex2d(px, zeroY - series[s][j] * pixelsPerUnit);
                    px += dx;
                }
            glEnd();
        }
    glPopMatrix();
    glLineWidth(1.0f);
    glDisable(GL_BLEND);
    glDisable(GL_LINE_SMOOTH);
}
