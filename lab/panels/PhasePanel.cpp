#include "lab/panels/PhasePanel.h"

#include "chart/PolylineThinner.h"
#include "chart/TickLabels.h"
#include "engine/shared/EngineState.h"
#include "lab/gl/Colour.h"
#include "lab/model/LabModel.h"
#include "lab/gl/LabText.h"
#include "lab/gl/PanelDrawing.h"
#include "lab/gl/PatternLine.h"
#include "lab/present/PanelStyle.h"
#include "lab/present/PhaseScale.h"
#include "pendulum/Angles.h"
#include "pendulum/MethodLooks.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int orbitPoints = 240;
constexpr size_t pathPoints = 600;  // at most this many points of each path's recent stretch
constexpr float pathTolerance = 0.25f;  // pixels a path's thinned line may stray from its samples
constexpr double periodsShown = 3.0;  // the recent stretch: this many exact periods
// in half-widths of the plot: farther points are held there (see xOf)
constexpr double far = 64.0;

}  // namespace

PhasePanel::PhasePanel(const LabModel& model) : model(model), runs(model.ensemble())
{
}

PhasePanel::Section PhasePanel::sectionShown() const
{
    if (!runs.section().driven())
        return Section::none;
    switch (model.view().section) {
    case SectionView::off: return Section::none;
    case SectionView::overPaths: return Section::overPaths;
    case SectionView::alone: return Section::alone;
    }
    return Section::none;
}

void PhasePanel::refreshOrbit()
{
    const double key[5] = {model.startAngleDegrees(), model.params().gravity, model.params().length,
                           model.params().damping, model.params().driveAmplitude};
    if (!orbitTheta.empty() && std::equal(key, key + 5, orbitFor))
        return;
    std::copy(key, key + 5, orbitFor);
    orbitTheta.clear();
    orbitOmega.clear();
    const double period = runs.exactPeriod();
    for (int i = 0; i <= orbitPoints; ++i) {
        const PendulumState s = runs.truthAt(period * i / orbitPoints);
        orbitTheta.push_back(s.angle);
        orbitOmega.push_back(s.angularVelocity);
    }
}

void PhasePanel::drawContent(const PanelRect& strip, const PanelRect& body)
{
    refreshOrbit();
    const TextStyle style = labtext::style(windowWidth, windowHeight, model.view().textSize);
    const Section section = sectionShown();
    const PanelStyle look = panelStyle(model.view().theme);
    {
        // What the portrait shows besides the paths: the section with the drive on, a cloud thinned
        // to keep its steps within the frame's budget (with the why); the longest wording that fits.
        const bool thinned = model.settings().cloud && runs.cloud().points() < AreaCloud::size;
        const std::string points = std::to_string(runs.cloud().points()) + " points";
        const std::string at = " at h = " + chart::shortestPlain(model.settings().stepSize) + " s, speed " +
                               chart::shortestPlain(model.settings().speed);
        const std::string dots = std::to_string(runs.section().periods()) + " drive periods";
        std::string longest = "Phase portrait: omega against theta", shorter = "Phase portrait",
                    shortest = "Phase portrait";
        if (section == Section::alone) {
            longest = "Poincaré section alone: a dot per drive period, " + dots + " (key P: off)";
            shorter = "Poincaré section, " + dots + " (P)";
            shortest = "Poincaré section (P)";
        } else if (section == Section::overPaths && thinned) {
            longest = "Phase portrait, Poincaré section (a dot per drive period, key P), cloud thinned to " + points + at;
            shorter = "Poincaré section (P), cloud of " + points;
        } else if (section == Section::overPaths) {
            longest = "Phase portrait with the Poincaré section: a dot per drive period (key P: alone)";
            shorter = "Phase portrait, Poincaré section (P)";
        } else if (thinned) {
            longest = "Phase portrait, cloud thinned to " + points + at;
            shorter = "Phase portrait, cloud of " + points;
        }
        paneldraw::fittedTitle(style, {longest.c_str(), shorter.c_str(), shortest.c_str()}, strip.width);
    }

    // room for the axes' labels above and below the plot, a label's line each
    const float left = static_cast<float>(body.left) + style.px(12.0f), right = static_cast<float>(body.right()) - style.px(12.0f);
    const float top = static_cast<float>(body.top) + style.px(30.0f), bottom = static_cast<float>(body.bottom()) - style.px(30.0f);
    if (right - left < 10.0f || bottom - top < 10.0f)
        return;

    // The recent stretch of each path: the last few exact periods of the record; the frame holds it.
    const Recording& samples = runs.recording();
    const phasescale::Stretch stretch = phasescale::recentStretch(model, periodsShown, pathPoints);
    const phasescale::Frame frame = phasescale::portraitFrame(model, orbitTheta, orbitOmega, stretch);
    const std::vector<Method> methods = model.shownMethods();
    const std::vector<MethodLook> looks = looksFor(methods);
    const bool paths = section != Section::alone;

    const float midX = (left + right) / 2.0f, midY = (top + bottom) / 2.0f;
    // Far outside the plot a coordinate is held at `far`, so that the clip planes never see a
    // number too large for a float.
    auto xOf = [&](double theta) {
        const double u = (wrapTheta(theta) - frame.centre) / frame.halfTheta;
        return static_cast<float>(midX + std::clamp(u, -far, far) * (right - left) / 2.0);
    };
    auto yOf = [&](double omega) {
        const double u = std::isfinite(omega) ? omega / frame.halfOmega : (omega > 0 ? far : -far);
        return static_cast<float>(midY - std::clamp(u, -far, far) * (bottom - top) / 2.0);
    };
    // A path is broken where it goes over the top and comes back in at the other edge.
    auto jumps = [](double thetaA, double thetaB) {
        return std::fabs(wrapTheta(thetaA) - wrapTheta(thetaB)) >
               pi;
    };

    // axes through the lowest point and omega = 0
    glLineWidth(1.0f);
    glColor4f(0.0f, 0.0f, 0.0f, look.axisAlpha);
    paneldraw::line(left, midY, right, midY);
    paneldraw::line(midX, top, midX, bottom);
    glColor3f(0.0f, 0.0f, 0.0f);
    const std::string omegaRange = "±" + labtext::fixed(frame.halfOmega, 2);
    const std::string omegaLabel = "omega (rad/s), " + omegaRange;
    labtext::draw(left, top - style.px(8.0f), style.body,
                  labtext::width(style.body, omegaLabel) <= right - left ? omegaLabel : omegaRange);
    const std::string range = labtext::fixed(frame.centre - frame.halfTheta, 2) + " to " +
                              labtext::fixed(frame.centre + frame.halfTheta, 2);
    const std::string thetaLabel = "theta (rad), " + range;
    labtext::drawRight(right, bottom + style.px(24.0f), style.body,
                       labtext::width(style.body, thetaLabel) <= right - left ? thetaLabel
                                                                              : range);

    // Everything below stays inside the plot: neither the labels nor the title strip are
    // crossed; the panel itself clips the sides.
    const GLdouble plotTop[4] = {0, 1, 0, -top};
    const GLdouble plotBottom[4] = {0, -1, 0, bottom};
    const GLenum topPlane = DisplayControl::contentPlane(0), bottomPlane = DisplayControl::contentPlane(1);
    glClipPlane(topPlane, plotTop);
    glClipPlane(bottomPlane, plotBottom);
    glEnable(topPlane);
    glEnable(bottomPlane);
    glEnable(GL_BLEND);

    // the separatrix, faintly: swinging inside it, going over the top outside
    glColor4f(0.0f, 0.0f, 0.0f, look.axisAlpha * 0.7f);
    for (double sign : {1.0, -1.0}) {
        glBegin(GL_LINE_STRIP);
            for (int i = 0; i <= orbitPoints; ++i) {
                const double theta = frame.centre - frame.halfTheta +
                                     2.0 * frame.halfTheta * i / orbitPoints;
                glVertex2f(xOf(theta), yOf(sign * phasescale::separatrixOmega(theta, model.params())));
            }
        glEnd();
    }

    if (paths && model.settings().truthShown) {
        glLineWidth(look.orbitLine);
        glColor4f(0.0f, 0.0f, 0.0f, 0.8f);
        glBegin(GL_LINE_STRIP);
            for (size_t i = 0; i < orbitTheta.size(); ++i) {
                // the reference's first stretch with the drive on may go over the top
                if (i > 0 && jumps(orbitTheta[i - 1], orbitTheta[i])) {
                    glEnd();
                    glBegin(GL_LINE_STRIP);
                }
                glVertex2f(xOf(orbitTheta[i]), yOf(orbitOmega[i]));
            }
        glEnd();
    }

    // Each path's recent stretch in its pattern, fading into the past: over a long run the whole
    // path would be joined by chords across the ring. Its vertices thinned to those that shape it
    // on screen; the pattern carried on across the breaks where it goes over the top.
    std::vector<chart::PixelPoint> run;
    std::vector<float> alphas;
    std::vector<paneldraw::ColouredRect> nowMarks;
    for (size_t mi = 0; paths && mi < methods.size(); ++mi) {
        const Method m = methods[mi];
        // a run that stopped (blew up) has no path to go on with
        if (runs.run(m).stopped())
            continue;
        const int k = m.index();
        const patternline::Pen pen = patternline::pen(looks[mi].pattern, look.methodLine, looks[mi].colour);
        // marks a share of the spacing apart from method to method, as in the chart
        float travelled = 0.0f;
        float marksTravelled = markSpacing * pen.lengths * static_cast<float>(mi) / static_cast<float>(methods.size());
        auto drawRun = [&] {
            std::vector<chart::PixelPoint> kept;
            std::vector<float> keptAlphas;
            for (size_t i : chart::thinPolyline(run, pathTolerance)) {
                kept.push_back(run[i]);
                keptAlphas.push_back(alphas[i]);
            }
            patternline::draw(kept, keptAlphas, pen, travelled);
            patternline::marks(kept, pen, marksTravelled, &keptAlphas);
            run.clear();
            alphas.clear();
        };
        double previous = stretch.count > 0 ? samples.state(stretch.begin, k).angle : 0.0;
        for (size_t i = stretch.begin; i < samples.size(); i += stretch.stride) {
            const PendulumState& s = samples.state(i, k);
            if (jumps(previous, s.angle))
                drawRun();
            previous = s.angle;
            const double age = stretch.count > 1 ? static_cast<double>(i - stretch.begin) / (stretch.count - 1) : 1.0;
            run.push_back({xOf(s.angle), yOf(s.angularVelocity)});
            alphas.push_back(static_cast<float>(look.oldestAlpha + (0.9 - look.oldestAlpha) * age));
        }
        const PendulumState& now = runs.state(m);
        if (!jumps(previous, now.angle)) {
            run.push_back({xOf(now.angle), yOf(now.angularVelocity)});
            alphas.push_back(0.9f);
        }
        drawRun();
        // where it is now, drawn over every path
        const float px = xOf(now.angle), py = yOf(now.angularVelocity), half = look.nowMark;
        nowMarks.push_back({px - half, py - half, px + half, py + half, looks[mi].colour, 0.9f});
    }
    paneldraw::fillRects(nowMarks);
    // Each shown method's cloud: the disk of start states as the method has carried it.
    // Thousands of points: composited in one batch (see DotBatch).
    if (paths && model.settings().cloud) {
        cloudDots.begin(static_cast<float>(body.left), top, static_cast<float>(body.right()), bottom);
        for (size_t mi = 0; mi < methods.size(); ++mi) {
            const Rgba c = unpackRgb(looks[mi].colour, 0.8f);
            const float rgba[4] = {c.r, c.g, c.b, c.a};
            for (const PendulumState& s : runs.cloud().states(methods[mi].index()))
                cloudDots.add(xOf(s.angle), yOf(s.angularVelocity), rgba);
        }
        cloudDots.end();
    }
    // The Poincaré section over everything else: a dot per drive period for each shown method and
    // the reference's, each on a white rim that parts it from the paths and the other dots.
    if (section != Section::none) {
        const float white[4] = {1.0f, 1.0f, 1.0f, 0.9f};
        for (bool rims : {true, false}) {
            sectionDots.begin(static_cast<float>(body.left), top, static_cast<float>(body.right()), bottom,
                              rims ? look.sectionDot + 2 : look.sectionDot);
            for (size_t mi = 0; mi < methods.size(); ++mi) {
                const Rgba c = unpackRgb(looks[mi].colour, 1.0f);
                const float rgba[4] = {c.r, c.g, c.b, c.a};
                for (const PendulumState& p : runs.section(methods[mi]))
                    sectionDots.add(xOf(p.angle), yOf(p.angularVelocity), rims ? white : rgba);
            }
            if (model.settings().truthShown) {
                const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
                for (const PendulumState& p : runs.truthSection())
                    sectionDots.add(xOf(p.angle), yOf(p.angularVelocity), rims ? white : black);
            }
            sectionDots.end();
        }
    }
    if (paths && model.settings().truthShown) {
        const PendulumState now = runs.truthState();
        const float px = xOf(now.angle), py = yOf(now.angularVelocity), half = look.nowMark + 2.0f;
        glColor3f(0.0f, 0.0f, 0.0f);
        glBegin(GL_LINE_LOOP);
            glVertex2f(px - half, py - half);
            glVertex2f(px + half, py - half);
            glVertex2f(px + half, py + half);
            glVertex2f(px - half, py + half);
        glEnd();
    }
    glDisable(topPlane);
    glDisable(bottomPlane);
    glLineWidth(1.0f);
}
