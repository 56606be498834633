#include "lab/panels/NumbersPanel.h"

#include "chart/TickLabels.h"
#include "lab/model/LabModel.h"
#include "lab/gl/LabText.h"
#include "lab/gl/PanelDrawing.h"
#include "lab/present/TableColumns.h"
#include "lab/present/TableNumbers.h"
#include "lab/present/TableRows.h"
#include "lab/present/PanelStyle.h"
#include "lab/gl/PatternLine.h"
#include "lab/present/TextFit.h"
#include "pendulum/Angles.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using chart::shortestPlain;
using tablenumbers::fixed;

constexpr int statusLines = 3;
constexpr float fullLine = labtext::lineHeight;
constexpr float headingGap = 4.0f;
constexpr float messageRoom = 30.0f;  // the message's line at the bottom, below the last row
constexpr float sidePadding = 10.0f;
constexpr float columnGap = 12.0f;

// Text lines above the message: the status lines, the headings and the rows.
int textLines(int rows)
{
    return statusLines + 1 + rows;
}

using tablecolumns::Column;
const auto& numberColumns = tablecolumns::columns;
constexpr int numberColumnCount = tablecolumns::count;

// Three significant digits, plainly: "0.1", "0.0123".
std::string significant(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", v);
    return text;
}

}  // namespace

NumbersPanel::NumbersPanel(const LabModel& model) : model(model)
{
}

int NumbersPanel::bodyHeight(int rows)
{
    return static_cast<int>(fullLine * static_cast<float>(textLines(rows)) + headingGap + messageRoom);
}

void NumbersPanel::drawContent(const PanelRect& strip, const PanelRect& body)
{
    const Ensemble& state = model.ensemble();
    const LabSettings& settings = model.settings();
    // nothing here overlaps the text: the swatches sit beside the names
    const labtext::TextBatch batch;
    paneldraw::fittedTitle({"Numbers (h: keys)", "Numbers"}, strip.width);
    const float top = static_cast<float>(body.top), bottom = static_cast<float>(body.bottom());
    const int available = body.width - 2 * static_cast<int>(sidePadding);
    // A window too low for every row narrows the lines down to what 18-point text needs.
    const int rows = static_cast<int>(model.shownMethods().size()) + (settings.truthShown ? 1 : 0);
    const float line = std::clamp((static_cast<float>(body.height) - headingGap - messageRoom) /
                                      static_cast<float>(textLines(rows)),
                                  19.0f, fullLine);

    // The status: pieces flowed onto three lines, a piece that finds no room left out whole.
    std::string realTime;
    if (model.paused())
        realTime = "paused";
    else if (model.pacing().slowed())
        realTime = "SLOWED to " + fixed(model.pacing().realTimeFactor(), 2) +
               "× real time: cannot draw faster";
    else
        realTime = fixed(model.pacing().realTimeFactor(), 2) + "× real time";
    const DormandPrince& adaptive = state.adaptiveSteps();
    const std::vector<std::string> pieces = {
        "t = " + fixed(state.time(), 2) + " s",
        "h = " + shortestPlain(settings.stepSize) + " s",
        "speed " + shortestPlain(settings.speed) + "×: " + realTime,
        "g = " + fixed(state.params().gravity, 2) + " m/s² (" + model.planet().name + ")",
        "L = " + fixed(state.params().length, 1) + " m",
        "amplitude " + fixed(model.startAmplitude().degrees, 0) + "°",
        state.usesReference()
            ? "friction " + fixed(state.params().damping, 2) + "/s" +
                  (settings.drive ? ", drive " + fixed(state.params().driveAmplitude, 2) + " cos(" +
                                        fixed(state.params().driveFrequency, 3) + " t)"
                                  : std::string()) +
                  ": against the reference (Dormand-Prince, tolerance 1e-12), no exact motion"
            : "exact period " + fixed(state.exactPeriod(), 4) + " s",
        "Dormand-Prince: tolerance " + chart::compactScientific(model.tolerance().relative, 1) +
            " [keys ( )]",
        std::to_string(adaptive.accepted()) + " steps accepted, " +
            std::to_string(adaptive.rejected()) + " rejected",
        "step now " + (adaptive.stepSize() > 0.0 ? significant(adaptive.stepSize())
                                                 : std::string("-")) + " s",
    };
    // the run, the model, the adaptive method: a line each where the width allows
    const std::vector<bool> startsLine = {true, false, false, true, false, false, false,
                                          true, false, false};
    std::vector<int> pieceWidths;
    pieceWidths.reserve(pieces.size());
    for (const std::string& p : pieces)
        pieceWidths.push_back(labtext::width(labtext::large, p));
    const int separator = labtext::width(labtext::large, "     ");
    const std::vector<int> lineOf =
        textfit::flow(pieceWidths, available, statusLines, separator, startsLine);
    glColor3f(0.0f, 0.0f, 0.0f);
    std::vector<float> used(statusLines, 0.0f);
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (lineOf[i] < 0)
            continue;
        float& x = used[static_cast<size_t>(lineOf[i])];
        if (x > 0.0f)
            x += static_cast<float>(separator);
        labtext::draw(sidePadding + x, top + line * static_cast<float>(lineOf[i] + 1),
                      labtext::large, pieces[i]);
        x += static_cast<float>(pieceWidths[i]);
    }
    float y = top + line * statusLines + line + headingGap;

    // Columns: the method's swatch and name, then as many columns of numbers as fit whole.
    std::vector<int> columnWidths;
    int nameWidth = labtext::width(labtext::large, "Exact motion");
    for (const MethodInfo& info : allMethods())
        nameWidth = std::max(nameWidth, labtext::width(labtext::large, info.title));
    columnWidths.push_back(32 + nameWidth);
    for (const Column& c : numberColumns)
        columnWidths.push_back(static_cast<int>(columnGap) +
                               std::max({labtext::width(labtext::large, c.heading),
                                         labtext::width(labtext::large, c.referenceHeading),
                                         labtext::width(labtext::large, c.widest)}));
    // On a narrow window the columns that tell the methods apart stay longest: the energy error,
    // the angle's error, the phase-space area and the period, then theta, omega and E.
    const std::vector<bool> kept =
        textfit::columnsKept(columnWidths, {4, 5, 7, 6, 1, 2, 3}, available);
    std::vector<int> shown;  // indices into numberColumns, left to right
    std::vector<float> rightEdge;
    float edge = sidePadding + static_cast<float>(columnWidths[0]);
    for (int c = 0; c < numberColumnCount; ++c)
        if (kept[static_cast<size_t>(c) + 1]) {
            edge += static_cast<float>(columnWidths[static_cast<size_t>(c) + 1]);
            rightEdge.push_back(edge);
            shown.push_back(c);
        }
    const int shownColumns = static_cast<int>(shown.size());

    glColor3f(0.25f, 0.25f, 0.25f);
    labtext::draw(sidePadding, y, labtext::large, "method");
    for (int c = 0; c < shownColumns; ++c)
        labtext::drawRight(rightEdge[static_cast<size_t>(c)], y, labtext::large,
                           tablecolumns::headingOf(numberColumns[shown[static_cast<size_t>(c)]],
                                                   state.usesReference()));
    y += line;

    // Rows above the message's line only: one that would reach it is left out whole. Each begins
    // with a sample of its line, as the legend's, before its name.
    const float lastRow = bottom - messageRoom + 8.0f;
    const PanelStyle style = panelStyle(model.view().theme);
    for (const tablerows::Row& r : tablerows::rows(model)) {
        if (y > lastRow)
            break;
        patternline::sample(8.0f, 28.0f, y - 6.0f,
                            patternline::pen(r.look.pattern, r.truth ? style.methodLine + 1.0f : style.methodLine,
                                             r.look.colour));
        glColor3f(0.0f, 0.0f, 0.0f);
        labtext::draw(32.0f, y, labtext::large, r.name);
        for (int c = 0; c < shownColumns; ++c)
            labtext::drawRight(rightEdge[static_cast<size_t>(c)], y, labtext::large,
                               r.cells[static_cast<size_t>(shown[static_cast<size_t>(c)])]);
        y += line;
    }

    // The message in the large font if it fits, else the small one.
    const std::string message = model.message();
    if (!message.empty()) {
        if (model.messageIsProblem())
            glColor3f(0.75f, 0.0f, 0.0f);
        else
            glColor3f(0.0f, 0.3f, 0.6f);
        void* font = labtext::width(labtext::large, message) <= available ? labtext::large
                                                                          : labtext::small;
        labtext::draw(sidePadding, bottom - 8.0f, font, message);
    }
}
