#pragma once
#include "scene/ControlObject.h"

#include <functional>
#include <string>

// Takes the PNG screenshot `i` asks for: registered as the last control, it reads the frame's
// back buffer once the scene and every panel are drawn (the frame-rate line, drawn after the
// panels, is not in it), and writes it to the requested file. Never grabbed: its hit area lies
// far outside the window.
class ScreenshotTaker : public ControlObject {
public:
    ScreenshotTaker();

    void draw() override;
    // The next frame is written to `path`; `done` hears the outcome (ok, error text).
    void request(const std::string& path, std::function<void(bool, const std::string&)> done);

private:
    std::string pending;
    std::function<void(bool, const std::string&)> whenDone;
};
