/*
 * Draws the list of keys while the view's help option is on, one entry per command with its key
 * name and help line, centred over the window. drawOverlay measures every entry in a fixed series
 * of faces and column counts and takes the first arrangement whose box fits the window. It then
 * fills an opaque dark box and lays the entries out column by column, keys in yellow and their
 * text in white.
 */
#include "lab/panels/HelpScreen.h"

#include "engine/shared/EngineState.h"
#include "engine/shared/Overlay.h"
#include "lab/gl/LabText.h"
#include "lab/gl/PanelDrawing.h"
#include "lab/model/Commands.h"
#include "lab/model/LabModel.h"

#include <GL/gl.h>
#include <algorithm>

HelpScreen::HelpScreen(const LabModel& model) : model(model)
{
}

// One pair per command, in the order commands() gives them.
std::vector<std::pair<std::string, std::string>> HelpScreen::keys()
{
    std::vector<std::pair<std::string, std::string>> list;
    for (const Command& c : commands())
        list.emplace_back(c.keyName, c.help);
    return list;
}

void HelpScreen::drawOverlay()
{
    // While help is off, nothing is measured or drawn.
    if (!model.view().help)
        return;
    const auto list = keys();
    const float window[2] = {static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
    const TextStyle style = labtext::style(windowWidth, windowHeight, model.view().textSize);

    // The first arrangement that fits the window: the body's face in two or three columns, then
    // the titles' smaller one in two to four; a narrow window's in one column.
    struct Arrangement {
        TextFace face;
        float line;
        size_t columns;
    };
    const auto bodyLine = static_cast<float>(style.line), smallLine = static_cast<float>(style.strip + 1);
    const Arrangement arrangements[] = {
        {style.body, bodyLine, 2}, {style.body, bodyLine, 3},
        {style.title, smallLine, 2}, {style.title, smallLine, 3}, {style.title, smallLine, 4},
        {style.body, bodyLine, 1}, {style.title, smallLine, 1},
    };
    // If no arrangement fits, the last one tried (the titles' face in one column) stays in use.
    Arrangement use = arrangements[0];
    float keyWidth = 0.0f, columnWidth = 0.0f, boxWidth = 0.0f, boxHeight = 0.0f;
    size_t rows = 0;
    for (const Arrangement& a : arrangements) {
        use = a;
        float keys = 0.0f, texts = 0.0f;
        for (const auto& [key, text] : list) {
            keys = std::max(keys, static_cast<float>(labtext::width(a.face, key)));
            texts = std::max(texts, static_cast<float>(labtext::width(a.face, text)));
        }
        // A column is the widest key plus 16 px, the widest help line and 24 px, all scaled by the
        // text style.
        keyWidth = keys + style.px(16.0f);
        columnWidth = keyWidth + texts + style.px(24.0f);
        // Ceiling division: 25 entries in 3 columns give 9 rows.
        rows = (list.size() + a.columns - 1) / a.columns;
        boxWidth = columnWidth * static_cast<float>(a.columns) + style.px(20.0f);
        // The extra 50 px holds the heading and the top and bottom margins.
        boxHeight = static_cast<float>(rows) * a.line + style.px(50.0f);
        if (boxWidth <= window[0] && boxHeight <= window[1])
            break;
    }
    // Centred, but clamped to the window's corner when the box is larger than the window.
    const float left = std::max(0.0f, (window[0] - boxWidth) / 2.0f);
    const float top = std::max(0.0f, (window[1] - boxHeight) / 2.0f);
    const float inset = style.px(15.0f), heading = style.px(26.0f);

    // The matrix push and pop keep the overlay's projection from leaking into later drawing.
    glPushMatrix();
        beginOverlay();
        glLoadIdentity();
        // dark and opaque: nothing of the panels below shows through the text
        glDisable(GL_BLEND);
        glColor3f(0.05f, 0.05f, 0.1f);
        paneldraw::fillRect(left, top, left + boxWidth, top + boxHeight);
        glColor3f(1.0f, 1.0f, 1.0f);
        labtext::draw(left + inset, top + heading, style.body, "Keys of the pendulum lab");
        for (size_t i = 0; i < list.size(); ++i) {
            // Column-major order: entries fill down the first column before starting the next.
            const size_t column = i / rows, row = i % rows;
            const float cx = left + inset + columnWidth * static_cast<float>(column);
            // row + 1 keeps the first entry a line below the heading.
            const float cy = top + heading + use.line * static_cast<float>(row + 1) + style.px(8.0f);
            glColor3f(1.0f, 0.85f, 0.4f);
            labtext::draw(cx, cy, use.face, list[i].first);
            glColor3f(1.0f, 1.0f, 1.0f);
            labtext::draw(cx + keyWidth, cy, use.face, list[i].second);
        }
        endOverlay();
    glPopMatrix();
}
