#pragma once
#include "scene/ControlObject.h"

#include <string>
#include <utility>
#include <vector>

// The list of keys, over the middle of the window while `h` shows it. Not a panel one can grab:
// its hit area lies far outside the window, so the mouse goes through to what is below.
class HelpScreen : public ControlObject {
public:
    HelpScreen();

    void draw() override;

    bool shown = false;
    // key, what it does; in two columns
    static const std::vector<std::pair<std::string, std::string>>& keys();
};
