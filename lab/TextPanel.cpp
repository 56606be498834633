/*
 * Draws the numbers panel. It writes two status lines from the LabState and the controller's
 * pacer, then the column headings, then one row for each shown method and one for the exact motion
 * when it is shown. The controller's message, when there is one, goes at the bottom. Every row is
 * laid out by the same lambda against the right edges in columns, and each line advances the
 * shared baseline y by one lineHeight.
 */
#include "lab/TextPanel.h"

#include "lab/LabController.h"
#include "lab/LabText.h"
#include "lab/PanelDrawing.h"

#include <GL/gl.h>
#include <cmath>
#include <string>

namespace {

using labtext::fixed;
using labtext::scientific;

// The first column's right edge is unused: its heading is left-aligned at x = 10 and the method
// names at x = 32.
struct Column {
    const char* heading;
    float right;  // right edge of the column, panel pixels
};
// method name, then the numbers right-aligned
const Column columns[] = {
    {"method", 0.0f},
    {"theta (rad)", 345.0f},
    {"omega (rad/s)", 475.0f},
    {"E (J)", 575.0f},
    {"dE/E0", 680.0f},
    {"theta - exact", 805.0f},
    {"period (s)", 920.0f},
};

// Puts '+' before positive values so that the signs line up; negatives keep the '-' from
// scientific, and zero gets no sign.
std::string signedScientific(double v)
{
    return (v > 0.0 ? "+" : "") + scientific(v, 2);
}

}  // namespace

TextPanel::TextPanel(const LabController& controller) : lab(controller)
{
}

void TextPanel::drawPanel(int, int, int height)
{
    const LabState& state = lab.state();
    paneldraw::title("Numbers (h: keys)");

    const float line = labtext::lineHeight;
    // The first baseline sits one line below the 15-pixel title strip.
    float y = 15.0f + line;
    glColor3f(0.0f, 0.0f, 0.0f);

    std::string pace;
    // Paused takes precedence over the pacer's state; when slowed, the factor shown is the one
    // actually reached.
    if (state.paused())
        pace = "paused";
    else if (lab.pacer().slowed())
        pace = "SLOWED to " + fixed(lab.pacer().realTimeFactor(), 2) +
               "× real time: cannot draw faster";
    else
        pace = fixed(lab.pacer().realTimeFactor(), 2) + "× real time";
    labtext::draw(10.0f, y, labtext::large,
                  "t = " + fixed(state.time(), 2) + " s     h = " +
                      labtext::plain(state.stepSize()) + " s     speed " +
                      labtext::plain(state.speed()) + "×: " + pace);
    y += line;
    labtext::draw(10.0f, y, labtext::large,
                  "g = " + fixed(state.params().gravity, 2) + " m/s² (" + state.planet().name +
                      ")     L = " + fixed(state.params().length, 1) + " m     amplitude " +
                      fixed(state.startAmplitude().degrees, 0) + "°     exact period " +
                      fixed(state.exactPeriod(), 4) + " s");
    y += line + 4.0f;

    glColor3f(0.25f, 0.25f, 0.25f);
    labtext::draw(10.0f, y, labtext::large, columns[0].heading);
    // Headings from column 1 on are right-aligned at the same edges as the numbers below them; 7
    // is the number of entries in columns.
    for (int c = 1; c < 7; ++c)
        labtext::drawRight(columns[c].right, y, labtext::large, columns[c].heading);
    y += line;

    // The lambda changes y through its reference capture, so the rows stack. swatchOutline draws
    // an outlined square instead of a filled one, which marks the exact motion's row.
    auto row = [&](unsigned colour, const char* name, const PendulumState& s, double error,
                   double thetaError, double period, bool swatchOutline) {
        paneldraw::colour(colour);
        if (swatchOutline) {
            glBegin(GL_LINE_LOOP);
                glVertex2f(10.0f, y - 13.0f);
                glVertex2f(24.0f, y - 13.0f);
                glVertex2f(24.0f, y + 1.0f);
                glVertex2f(10.0f, y + 1.0f);
            glEnd();
        } else {
            paneldraw::fillRect(10.0f, y - 13.0f, 24.0f, y + 1.0f);
        }
        glColor3f(0.0f, 0.0f, 0.0f);
        labtext::draw(32.0f, y, labtext::large, name);
        labtext::drawRight(columns[1].right, y, labtext::large, fixed(s.angle, 4));
        labtext::drawRight(columns[2].right, y, labtext::large, fixed(s.angularVelocity, 4));
        labtext::drawRight(columns[3].right, y, labtext::large, fixed(state.energy(s), 4));
        labtext::drawRight(columns[4].right, y, labtext::large, signedScientific(error));
        labtext::drawRight(columns[5].right, y, labtext::large, signedScientific(thetaError));
        // A period that is not positive is shown as '-'.
        labtext::drawRight(columns[6].right, y, labtext::large,
                           period > 0.0 ? fixed(period, 4) : "-");
        y += line;
    };

    const PendulumState exact = state.exactState();
    for (Method m : state.shownMethods()) {
        const PendulumState& s = state.state(m);
        row(methodInfo(m).colour, methodInfo(m).title, s, state.relativeError(s),
            s.angle - exact.angle, state.measuredPeriod(m), false);
    }
    if (state.exactShown())
        row(exactMotionColour, "Exact motion", exact, state.relativeError(exact), 0.0,
            state.exactPeriod(), true);

    const std::string message = lab.message();
    if (!message.empty()) {
        // Problems are drawn in dark red and other messages in blue. The baseline is fixed near
        // the panel's bottom, whatever number of rows was drawn above.
        if (lab.messageIsProblem())
            glColor3f(0.75f, 0.0f, 0.0f);
        else
            glColor3f(0.0f, 0.3f, 0.6f);
        labtext::draw(10.0f, static_cast<float>(height + 15) - 8.0f, labtext::large, message);
    }
}
