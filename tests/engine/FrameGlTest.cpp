#include "engine/Callbacks.h"
#include "engine/Engine.h"
#include "engine/shared/EngineState.h"
#include "overlay/HelpOverlay.h"
#include "scene/Camera.h"
#include "scene/SceneManager.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/GlTestEnv.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The frame as the engine draws it, on an empty scene with two help lines.
// An engine over the test's own window: the help text is drawn only once an engine exists.
class ExistingWindowEngine : public Engine {};

class Frame : public EngineStateTest {
protected:
    void SetUp() override
    {
        gltest::resetState();
        sceneManager = &manager;
        camera = &view;
        view.moveBackward(22.0f);
        helpOverlay = HelpOverlay::create();
        helpOverlay->lines = {"Mysz + lewy przycisk obroty", "s - stencil shadow (on/off)"};
        engineInstance = &engine;
        onReshape(gltest::windowSize, gltest::windowSize);
        showAxes = 1;
    }
    ExistingWindowEngine engine;
    SceneManager manager;
    Camera view;
};

GLint depth(GLenum which)
{
    GLint d = 0;
    glGetIntegerv(which, &d);
    return d;
}

TEST_F(Frame, MatrixStacksKeepTheirDepthOverManyFrames)
{
    const GLint projection = depth(GL_PROJECTION_STACK_DEPTH);
    const GLint modelview = depth(GL_MODELVIEW_STACK_DEPTH);
    for (int i = 0; i < 50; ++i) {
        onDisplay();
        if (i == 25)
            fpsText << "FPS: 12.00";  // with and without the frame-rate line
    }
    EXPECT_EQ(depth(GL_PROJECTION_STACK_DEPTH), projection);
    EXPECT_EQ(depth(GL_MODELVIEW_STACK_DEPTH), modelview);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Frame, TextLinesSitOnTheirBaselines)
{
    fpsText << "FPS: 30.00";
    const auto tokens = gltest::feedbackPolygons(onDisplay);
    // Every bitmap character is one feedback token at its raster position; the first character
    // of each line sits at x = 0.
    std::vector<float> lineStarts;
    for (const auto& token : tokens)
        if (token.size() == 1 && token[0].x == 0.0f)
            lineStarts.push_back(gltest::windowSize - token[0].y);
    EXPECT_EQ(lineStarts, (std::vector<float>{10.0f, 25.0f, 40.0f}))
        << "FPS line at 10, help lines at 25 and 40 pixels from the top";
}

TEST_F(Frame, NoFrameRateLineUntilTheFirstWindowCloses)
{
    helpOverlay->lines.clear();
    const auto tokens = gltest::feedbackPolygons(onDisplay);
    for (const auto& token : tokens)
        EXPECT_NE(token.size(), 1u) << "a character was drawn";
}

TEST_F(Frame, AxesLeaveTheSameStateWhetherShownOrNot)
{
    for (int shown : {1, 0}) {
        SCOPED_TRACE(shown);
        showAxes = shown;
        onDisplay();
        GLfloat width = 0;
        glGetFloatv(GL_LINE_WIDTH, &width);
        EXPECT_EQ(width, 1.0f);
        EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    }
}

TEST_F(Frame, CollapsedWindowKeepsAFiniteProjection)
{
    onReshape(gltest::windowSize, 0);
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    for (float v : m)
        EXPECT_TRUE(std::isfinite(v));
    while (glGetError() != GL_NO_ERROR) {
    }
    onDisplay();  // endOverlay rebuilds the perspective from the same size
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    for (float v : m)
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the overlay's projection";
}

}  // namespace
