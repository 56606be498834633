/*
 * Keeps one process-wide list of help lines and draws them as stacked text rows, one row per line,
 * in the order they were added.
 */
#include "overlay/HelpOverlay.h"

#include "engine/shared/EngineState.h"
#include "engine/shared/Overlay.h"

#include <iostream>

HelpOverlay* HelpOverlay::create()
{
    // The static pointer is never deleted, so every caller gets the same object for the life of
    // the program.
    static HelpOverlay* overlay = nullptr;
    if (!overlay) {
        overlay = new HelpOverlay;
        std::cout << "Creating help" << std::endl;
    }
    return overlay;
}

void HelpOverlay::addLine(const std::string& line)
{
    lines.push_back(line);
}

void HelpOverlay::draw()
{
    if (!engineInstance)
        return;
    for (size_t i = 0; i < lines.size(); ++i)
        drawText(0.0f, 25.0f + 15.0f * static_cast<float>(i), textFont, lines[i].c_str());
}
