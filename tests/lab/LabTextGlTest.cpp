#include "lab/gl/LabText.h"
#include "tests/support/GlTestEnv.h"

#include <gtest/gtest.h>
#include <vector>

// Wide enough for a long line of the large text.
int gltest::requestedWindowSize()
{
    return 1024;
}

namespace {

constexpr int side = 1024;

std::vector<unsigned char> topOfBackBuffer()
{
    std::vector<unsigned char> rgba(static_cast<size_t>(side) * 200 * 4);
    glReadPixels(0, side - 200, side, 200, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// Lines in both fonts and several colours, some crossing each other, on a grey ground, in window
// pixels from the top as the panels draw them.
void drawLines()
{
    gltest::resetState();
    gltest::pixelsFromTop(side);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor3f(0.5f, 0.5f, 0.5f);
    glBegin(GL_QUADS);
        glVertex2i(0, 0);
        glVertex2i(side, 0);
        glVertex2i(side, 200);
        glVertex2i(0, 200);
    glEnd();
    const TextStyle style = textStyle(labtext::font(), 1.0);
    const TextStyle projector = textStyle(labtext::font(), 1.5);
    glColor3f(0.0f, 0.0f, 0.0f);
    labtext::draw(10.0f, 30.0f, style.body, "t = 21.76 s     h = 0.02 s");
    glColor4f(0.75f, 0.0f, 0.0f, 0.6f);
    labtext::draw(14.3f, 36.6f, style.body, "Explicit Euler  +8.53e-1  1.749535588");
    glColor3f(1.0f, 1.0f, 1.0f);
    labtext::draw(5.0f, 12.0f, style.title, "Numbers (h: keys) g = 9.81 m/s² 45°");
    glColor3f(0.0f, 0.3f, 0.6f);
    labtext::drawRight(900.0f, 120.0f, style.body, "theta − exact ×2");
    glColor3f(0.2f, 0.2f, 0.2f);
    labtext::draw(300.0f, 170.0f, projector.body, "Runge-Kutta 4  -1.71e-9");
}

// A batch draws exactly the pixels the single draws do, in the same order (the crossing lines
// blend alike), and leaves the colour it found.
TEST(LabTextGl, ABatchDrawsWhatSingleDrawsDo)
{
    labtext::prepare();
    drawLines();
    const std::vector<unsigned char> single = topOfBackBuffer();

    {
        const labtext::TextBatch batch;
        drawLines();
        const std::vector<unsigned char> before = topOfBackBuffer();
        int grey = 0;
        for (size_t i = 0; i < before.size(); i += 4)
            grey += before[i] == 128 && before[i + 1] == 128 ? 1 : 0;
        EXPECT_EQ(grey, side * 200) << "the text waits for the batch's end";
        glColor3f(0.2f, 0.4f, 0.6f);
    }
    const std::vector<unsigned char> batched = topOfBackBuffer();

    int differ = 0, text = 0;
    for (size_t i = 0; i < single.size(); i += 4) {
        differ += single[i] != batched[i] || single[i + 1] != batched[i + 1] ||
                          single[i + 2] != batched[i + 2] ? 1 : 0;
        text += single[i] != single[i + 1] || single[i] != 128 ? 1 : 0;
    }
    EXPECT_GT(text, 1000) << "the lines show";
    EXPECT_EQ(differ, 0);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 0.4f);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
