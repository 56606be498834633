#include "lab/panels/NumbersPanel.h"

#include "chart/TickLabels.h"
#include "engine/shared/EngineState.h"
#include "lab/model/LabModel.h"
#include "lab/gl/LabText.h"
#include "lab/gl/PanelDrawing.h"
#include "lab/present/TableColumns.h"
#include "lab/present/TableNumbers.h"
#include "lab/present/TableRows.h"
#include "lab/present/TableCells.h"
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
using tablerows::statusLines;

// At scale 1 (see TextStyle).
constexpr float sidePadding = 10.0f;
constexpr float columnGap = 12.0f;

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

void NumbersPanel::scroll(int rows)
{
    firstRow = std::max(firstRow + rows, 0);
}

void NumbersPanel::drawContent(const PanelRect& strip, const PanelRect& body)
{
    const Ensemble& state = model.ensemble();
    const LabSettings& settings = model.settings();
    const TextStyle style = labtext::style(windowWidth, windowHeight, model.view().textSize);
    // nothing here overlaps the text: the swatches sit beside the names
    const labtext::TextBatch batch;
    paneldraw::fittedTitle(style, {"Numbers (h: keys)", "Numbers"}, strip.width);
    const float top = static_cast<float>(body.top), bottom = static_cast<float>(body.bottom());
    const float side = style.px(sidePadding);
    const int available = body.width - 2 * style.whole(sidePadding);
    // A body too low for every row closes the lines up a little, then scrolls the rows.
    const int rows = static_cast<int>(model.shownMethods().size()) + (settings.truthShown ? 1 : 0);
    const tablerows::Fit fit = tablerows::fit(style, body.height, rows, firstRow);
    firstRow = fit.first;
    const float line = fit.line;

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
        pieceWidths.push_back(labtext::width(style.body, p));
    const int separator = labtext::width(style.body, "     ");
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
        labtext::draw(side + x, top + line * static_cast<float>(lineOf[i] + 1), style.body, pieces[i]);
        x += static_cast<float>(pieceWidths[i]);
    }
    float y = top + line * statusLines + line + style.px(tablerows::headingGap);

    // Columns: the method's swatch and name, then as many columns of numbers as fit whole.
    std::vector<int> columnWidths;
    int nameWidth = labtext::width(style.body, "Exact motion");
    for (const MethodInfo& info : allMethods())
        nameWidth = std::max(nameWidth, labtext::width(style.body, info.title));
    columnWidths.push_back(style.whole(32.0f) + nameWidth);
    for (const Column& c : numberColumns)
        columnWidths.push_back(style.whole(columnGap) +
                               std::max({labtext::width(style.body, c.heading),
                                         labtext::width(style.body, c.referenceHeading),
                                         labtext::width(style.body, c.widest)}));
    // On a narrow window the columns that tell the methods apart stay longest: the energy error,
    // the angle's error, the phase-space area and the period, then theta, omega and E.
    const std::vector<bool> kept =
        textfit::columnsKept(columnWidths, {4, 5, 7, 6, 1, 2, 3}, available);
    std::vector<int> shown;  // indices into numberColumns, left to right
    std::vector<float> rightEdge;
    float edge = side + static_cast<float>(columnWidths[0]);
    for (int c = 0; c < numberColumnCount; ++c)
        if (kept[static_cast<size_t>(c) + 1]) {
            edge += static_cast<float>(columnWidths[static_cast<size_t>(c) + 1]);
            rightEdge.push_back(edge);
            shown.push_back(c);
        }
    const int shownColumns = static_cast<int>(shown.size());

    glColor3f(0.25f, 0.25f, 0.25f);
    labtext::draw(side, y, style.body, "method");
    for (int c = 0; c < shownColumns; ++c)
        labtext::drawRight(rightEdge[static_cast<size_t>(c)], y, style.body,
                           tablecolumns::headingOf(numberColumns[shown[static_cast<size_t>(c)]],
                                                   state.usesReference()));
    y += line;

    // The rows, a method's or the reference's each, in the order the methods are listed; each
    // begins with a sample of its line, as the legend's, before its name.
    const std::vector<tablecells::Row> all = tablecells::rows(model);
    const PanelStyle look = panelStyle(model.view().theme);
    const float sampleLeft = style.px(8.0f), sampleRight = style.px(28.0f), sampleRise = style.px(6.0f);
    for (int r = fit.first; r < fit.first + fit.shown && r < static_cast<int>(all.size()); ++r) {
        const tablecells::Row& row = all[static_cast<size_t>(r)];
        patternline::sample(sampleLeft, sampleRight, y - sampleRise,
                            patternline::pen(row.look.pattern, row.truth ? look.methodLine + 1.0f : look.methodLine,
                                             row.look.colour));
        glColor3f(0.0f, 0.0f, 0.0f);
        labtext::draw(style.px(32.0f), y, style.body, row.name);
        if (!row.stopped.empty()) {
            // the numbers of a run that blew up stopped meaning anything
            glColor3f(0.75f, 0.0f, 0.0f);
            labtext::draw(side + static_cast<float>(columnWidths[0] + style.whole(columnGap)), y, style.body,
                          row.stopped);
            y += line;
            continue;
        }
        for (int c = 0; c < shownColumns; ++c)
            labtext::drawRight(rightEdge[static_cast<size_t>(c)], y, style.body,
                               row.cells[static_cast<size_t>(shown[static_cast<size_t>(c)])]);
        y += line;
    }
    if (fit.countLine) {
        glColor3f(0.25f, 0.25f, 0.25f);
        labtext::draw(style.px(32.0f), y, style.body, tablerows::countText(fit));
    }

    // The message in the body's face if it fits, else the titles' smaller one.
    const std::string message = model.message();
    if (!message.empty()) {
        if (model.messageIsProblem())
            glColor3f(0.75f, 0.0f, 0.0f);
        else
            glColor3f(0.0f, 0.3f, 0.6f);
        const TextFace face = labtext::width(style.body, message) <= available ? style.body : style.title;
        labtext::draw(side, bottom - style.px(8.0f), face, message);
    }
}
