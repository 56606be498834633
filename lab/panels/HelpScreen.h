#pragma once
#include "scene/OverlayItem.h"

#include <string>
#include <utility>
#include <vector>

class LabModel;

// The list of keys, over the middle of the window while the help setting shows it (key h): a line
// per row of the command table, its key and what it does. Not a panel: the mouse goes through it
// to what is below.
class HelpScreen : public OverlayItem {
public:
    explicit HelpScreen(const LabModel& model);

    void drawOverlay() override;

    // key, what it does: the command table's rows in order
    static std::vector<std::pair<std::string, std::string>> keys();

private:
    const LabModel& model;
};
