/*
 * Draws the phase-portrait panel. refreshOrbit samples the exact motion over one period and keeps
 * it until the start angle, gravity or length changes. drawPanel scales the plot to that orbit's
 * extent and draws each shown method's recorded path, thinned by a stride and ending at its
 * current state, with a filled square at that state. When the exact motion is shown, its orbit and
 * an outlined square are drawn too. Clip planes 4 and 5 bound every path above and below, and both
 * are disabled again before returning.
 */
#include "lab/PhasePanel.h"

#include "lab/LabState.h"
#include "lab/LabText.h"
#include "lab/PanelDrawing.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

namespace {
constexpr int orbitPoints = 240;
constexpr size_t pathPoints = 400;  // at most this many points of each path are drawn
}

PhasePanel::PhasePanel(const LabState& state) : lab(state)
{
}

void PhasePanel::refreshOrbit()
{
    // The orbit depends only on these three values, so when they match orbitFor the cached samples
    // are reused. The empty check makes the first call compute the orbit whatever orbitFor holds.
    const double key[3] = {lab.startAngleDegrees(), lab.params().gravity, lab.params().length};
    if (!orbitTheta.empty() && std::equal(key, key + 3, orbitFor))
        return;
    std::copy(key, key + 3, orbitFor);
    orbitTheta.clear();
    orbitOmega.clear();
    const double period = lab.exactPeriod();
    // i runs from 0 to orbitPoints inclusive, so 241 samples are taken and the last one lands at t
    // = period.
    for (int i = 0; i <= orbitPoints; ++i) {
        const PendulumState s = lab.exactAt(period * i / orbitPoints);
        orbitTheta.push_back(s.angle);
        orbitOmega.push_back(s.angularVelocity);
    }
}

void PhasePanel::drawPanel(int, int width, int height)
{
    refreshOrbit();
    paneldraw::title("Phase portrait: omega against theta");

    const float left = 12.0f, right = static_cast<float>(width) - 12.0f;
    // Leaves 30 pixels below the 15-pixel title strip and 30 above the lower edge for the axis
    // labels. A panel too small for a 10-pixel plot draws only its title.
    const float top = 15.0f + 30.0f, bottom = static_cast<float>(height + 15) - 30.0f;
    if (right - left < 10.0f || bottom - top < 10.0f)
        return;

    // The exact orbit's extent, with a half again around it.
    const auto [tMin, tMax] = std::minmax_element(orbitTheta.begin(), orbitTheta.end());
    const double omegaMax = std::max(1e-9, *std::max_element(orbitOmega.begin(), orbitOmega.end(),
        [](double a, double b) { return std::fabs(a) < std::fabs(b); }));
    const double centre = (*tMin + *tMax) / 2.0;
    // Half the theta span, widened by half. For an orbit from -0.5 to 0.5 rad the centre is 0 and
    // halfTheta is 0.75, so the plot runs from -0.75 to 0.75. The 1e-9 floor keeps xOf from
    // dividing by zero when the orbit has no width.
    const double halfTheta = std::max(1e-9, (*tMax - *tMin) / 2.0) * 1.5;
    const double halfOmega = std::fabs(omegaMax) * 1.5;
    const float midX = (left + right) / 2.0f, midY = (top + bottom) / 2.0f;
    // Linear map: centre lands on midX, and centre ± halfTheta lands on the plot's left and right
    // edges.
    auto xOf = [&](double theta) {
        return static_cast<float>(midX + (theta - centre) / halfTheta * (right - left) / 2.0);
    };
    // Panel y grows downwards, so positive omega is drawn above midY, and ±halfOmega reaches the
    // top and bottom edges.
    auto yOf = [&](double omega) {
        return static_cast<float>(midY - omega / halfOmega * (bottom - top) / 2.0);
    };

    // axes through the rest position and omega = 0
    glLineWidth(1.0f);
    glColor4f(0.0f, 0.0f, 0.0f, 0.35f);
    paneldraw::line(left, midY, right, midY);
    paneldraw::line(xOf(centre), top, xOf(centre), bottom);
    glColor3f(0.0f, 0.0f, 0.0f);
    // The labels state the visible ranges: omega up to halfOmega, and theta from centre -
    // halfTheta to centre + halfTheta.
    labtext::draw(left, top - 8.0f, labtext::large,
                  "omega (rad/s), to " + labtext::fixed(halfOmega, 2));
    labtext::drawRight(right, bottom + 24.0f, labtext::large,
                       "theta (rad), " + labtext::fixed(centre - halfTheta, 2) + " to " +
                           labtext::fixed(centre + halfTheta, 2));

    // A path that leaves the plot (explicit Euler spirals outwards) is cut at its top and bottom
    // edges, so that it crosses neither the labels nor the title strip; the panel itself clips
    // the sides.
    const GLdouble plotTop[4] = {0, 1, 0, -top};
    const GLdouble plotBottom[4] = {0, -1, 0, bottom};
    glClipPlane(GL_CLIP_PLANE4, plotTop);
    glClipPlane(GL_CLIP_PLANE5, plotBottom);
    glEnable(GL_CLIP_PLANE4);
    glEnable(GL_CLIP_PLANE5);

    glEnable(GL_BLEND);
    if (lab.exactShown()) {
        glLineWidth(3.0f);
        glColor4f(0.0f, 0.0f, 0.0f, 0.8f);
        glBegin(GL_LINE_STRIP);
            for (size_t i = 0; i < orbitTheta.size(); ++i)
                glVertex2f(xOf(orbitTheta[i]), yOf(orbitOmega[i]));
        glEnd();
    }

    const std::vector<LabSample>& samples = lab.recording().samples();
    // Thinning by stride: with 1000 samples the stride is 1000 / 400 = 2, so every second sample
    // is drawn.
    const size_t stride = std::max<size_t>(1, samples.size() / pathPoints);
    glLineWidth(2.0f);
    for (Method m : lab.shownMethods()) {
        // k picks this method's entry in each sample's states array.
        const int k = LabState::index(m);
        paneldraw::colour(methodInfo(m).colour, 0.9f);
        glBegin(GL_LINE_STRIP);
            for (size_t i = 0; i < samples.size(); i += stride)
                glVertex2f(xOf(samples[i].states[k].angle),
                           yOf(samples[i].states[k].angularVelocity));
            // The current state closes the strip, because the recording's stride may have skipped
            // the latest steps.
            const PendulumState& now = lab.state(m);
            glVertex2f(xOf(now.angle), yOf(now.angularVelocity));
        glEnd();
        // where it is now
        const float px = xOf(lab.state(m).angle), py = yOf(lab.state(m).angularVelocity);
        paneldraw::fillRect(px - 4.0f, py - 4.0f, px + 4.0f, py + 4.0f);
    }
    if (lab.exactShown()) {
        const PendulumState now = lab.exactState();
        const float px = xOf(now.angle), py = yOf(now.angularVelocity);
        glColor3f(0.0f, 0.0f, 0.0f);
        glBegin(GL_LINE_LOOP);
            glVertex2f(px - 6.0f, py - 6.0f);
            glVertex2f(px + 6.0f, py - 6.0f);
            glVertex2f(px + 6.0f, py + 6.0f);
            glVertex2f(px - 6.0f, py + 6.0f);
        glEnd();
    }
    // The clip planes and line width are reset so that later drawing is neither clipped nor thick.
    glDisable(GL_CLIP_PLANE4);
    glDisable(GL_CLIP_PLANE5);
    glLineWidth(1.0f);
}
