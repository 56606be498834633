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

std::vector<std::pair<std::string, std::string>> HelpScreen::keys()
{
    std::vector<std::pair<std::string, std::string>> list;
    for (const Command& c : commands())
        list.emplace_back(c.keyName, c.help);
    return list;
}

void HelpScreen::drawOverlay()
{
    if (!model.view().help)
        return;
    const auto list = keys();
    const float window[2] = {static_cast<float>(windowWidth), static_cast<float>(windowHeight)};

    // The first arrangement that fits the window: the large font in two or three columns, then
    // the small one in two to four.
    struct Arrangement {
        void* font;
        float line;
        size_t columns;
    };
    const Arrangement arrangements[] = {
        {labtext::large, labtext::lineHeight, 2}, {labtext::large, labtext::lineHeight, 3},
        {labtext::small, 16.0f, 2}, {labtext::small, 16.0f, 3}, {labtext::small, 16.0f, 4},
    };
    Arrangement use = arrangements[0];
    float keyWidth = 0.0f, columnWidth = 0.0f, boxWidth = 0.0f, boxHeight = 0.0f;
    size_t rows = 0;
    for (const Arrangement& a : arrangements) {
        use = a;
        float keys = 0.0f, texts = 0.0f;
        for (const auto& [key, text] : list) {
            keys = std::max(keys, static_cast<float>(labtext::width(a.font, key)));
            texts = std::max(texts, static_cast<float>(labtext::width(a.font, text)));
        }
        keyWidth = keys + 16.0f;
        columnWidth = keyWidth + texts + 24.0f;
        rows = (list.size() + a.columns - 1) / a.columns;
        boxWidth = columnWidth * static_cast<float>(a.columns) + 20.0f;
        boxHeight = static_cast<float>(rows) * a.line + 50.0f;
        if (boxWidth <= window[0] && boxHeight <= window[1])
            break;
    }
    const float left = std::max(0.0f, (window[0] - boxWidth) / 2.0f);
    const float top = std::max(0.0f, (window[1] - boxHeight) / 2.0f);

    glPushMatrix();
        beginOverlay();
        glLoadIdentity();
        // dark and opaque: nothing of the panels below shows through the text
        glDisable(GL_BLEND);
        glColor3f(0.05f, 0.05f, 0.1f);
        paneldraw::fillRect(left, top, left + boxWidth, top + boxHeight);
        glColor3f(1.0f, 1.0f, 1.0f);
        labtext::draw(left + 15.0f, top + 26.0f, labtext::large, "Keys of the pendulum lab");
        for (size_t i = 0; i < list.size(); ++i) {
            const size_t column = i / rows, row = i % rows;
            const float cx = left + 15.0f + columnWidth * static_cast<float>(column);
            const float cy = top + 26.0f + use.line * static_cast<float>(row + 1) + 8.0f;
            glColor3f(1.0f, 0.85f, 0.4f);
            labtext::draw(cx, cy, use.font, list[i].first);
            glColor3f(1.0f, 1.0f, 1.0f);
            labtext::draw(cx + keyWidth, cy, use.font, list[i].second);
        }
        endOverlay();
    glPopMatrix();
}
