#pragma once
#include "scene/OverlayItem.h"

#include <string>
#include <utility>
#include <vector>

// The list of keys, over the middle of the window while `h` shows it. Not a panel: the mouse
// goes through it to what is below.
class HelpScreen : public OverlayItem {
public:
    void drawOverlay() override;

    bool shown = false;
    // key, what it does; in two columns
    static const std::vector<std::pair<std::string, std::string>>& keys();
};
