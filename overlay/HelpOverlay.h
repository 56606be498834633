#pragma once
#include <string>
#include <vector>

// The help lines drawn under the frame-rate line, in the order they were added.
class HelpOverlay {
public:
    // The process's overlay, created (and announced) on the first call.
    static HelpOverlay* create();

    void addLine(const std::string& line);
    // Baselines at y = 25, 40, 55, ... in overlay coordinates; draws nothing before the engine
    // exists.
    void draw();

    std::vector<std::string> lines;

private:
    HelpOverlay() = default;
};
