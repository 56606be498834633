/*
 * Saves a frame as a PNG file. request only stores the path and the callback; the next drawOverlay
 * reads the back buffer at the window's size and writes the file.
 */
#include "lab/scene/ScreenshotTaker.h"

#include "engine/shared/EngineState.h"
#include "lab/present/FileExport.h"
#include "output/PngWriter.h"

#include <GL/gl.h>
#include <utility>
#include <vector>

void ScreenshotTaker::request(const std::string& path,
                              std::function<void(bool, const std::string&)> done)
{
    pending = path;
    whenDone = std::move(done);
}

void ScreenshotTaker::drawOverlay()
{
    if (pending.empty())
        return;
    // Clearing pending makes each request produce exactly one file.
    const std::string path = std::move(pending);
    pending.clear();
    const int width = windowWidth, height = windowHeight;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // Rows are packed without padding so they fit a buffer of width × height × 3 bytes; a width of
    // 801 gives 2403-byte rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    const fileexport::Result result = fileexport::writeWhole(
        path, [&](std::FILE* out, std::string& error) {
            return writePng(out, width, height, pixels.data(), error);
        });
    if (whenDone)
        whenDone(result.ok, result.error);
}
