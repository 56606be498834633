#pragma once
#include "scene/OverlayItem.h"

#include <functional>
#include <string>

// Takes the PNG screenshot `i` asks for: registered as the last overlay item, it reads the frame's
// back buffer once the scene, every panel and every other item are drawn (the frame-rate line,
// drawn after them, is not in it), and writes it to the requested file.
class ScreenshotTaker : public OverlayItem {
public:
    void drawOverlay() override;
    // The next frame is written to `path`; `done` hears the outcome (ok, error text).
    void request(const std::string& path, std::function<void(bool, const std::string&)> done);

private:
    std::string pending;
    std::function<void(bool, const std::string&)> whenDone;
};
